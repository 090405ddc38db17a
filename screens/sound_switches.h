#pragma once

namespace engine {
class Toggle;
}

// The music and sound switches of the pause and settings dialogs.
namespace klondike::sound_switches {

// Sets the switches from the players' settings, without a click: opening is not a change.
void Show(engine::Toggle* music, engine::Toggle* sound);
// What a switch says; a dialog without the switch leaves what is stored.
bool MusicOn(const engine::Toggle* music);
bool SoundOn(const engine::Toggle* sound);
// Stores both settings: the music starts or stops, the effects mute or unmute, at once.
void Store(bool musicOn, bool soundOn);

}  // namespace klondike::sound_switches
