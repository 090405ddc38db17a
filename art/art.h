#pragma once

// Everything the player sees and hears that is not text: card faces and backs, table
// backgrounds, the table's furniture and icons, the animation clips and the synthesized
// sounds and music. Pictures are painters (drawn at the exact pixel size they are shown),
// sounds are made in code; nothing is loaded from files.

#include <vector>

#include "engine/core/animator.h"
#include "engine/core/audio.h"
#include "engine/core/visual.h"
#include "engine/core/world.h"

namespace art {

inline constexpr int kFaceThemes = 3;  // 0 classic two-colour, 1 large index, 2 four-colour
inline constexpr int kBackThemes = 4;
inline constexpr int kBackgrounds = 4;
inline constexpr float kCardWidth = 80, kCardHeight = 110;  // a card at scale 1, in canvas units
// The hint marker's size around a card at scale 1: the card plus an even glowing margin.
inline constexpr float kHintMarkerWidth = kCardWidth * 1.15f;
inline constexpr float kHintMarkerHeight = kCardHeight + kCardWidth * 0.15f;
inline constexpr int kGuidePages = 6;
// A how-to-play picture's own size, in canvas units.
inline constexpr float kGuidePictureWidth = 560, kGuidePictureHeight = 280;

struct Sprites {
  // kFaceThemes blocks of 52: the face of card i in theme t is at t * 52 + i.
  std::vector<engine::SpriteId> cardImages;
  std::vector<engine::SpriteId> backImages;   // one per back theme ("back_pref")
  std::vector<engine::SpriteId> backgrounds;  // one per table background, full-screen
  engine::SpriteId emptyColumn;               // outline of an empty tableau slot
  // Empty foundation outlines showing their suit, in suit order: Spade, Club, Diamond, Heart.
  engine::SpriteId foundation[4];
  engine::SpriteId stockRecycle;   // the empty stock's recycle mark
  engine::SpriteId counterBadge;   // round badge behind the stock's card counter
  engine::SpriteId landingEffect;  // sparkle/glow used by LandingEffect()
  // Glow around a hinted card: show it kHintMarkerWidth x kHintMarkerHeight (times the card's
  // scale), centred on the card (ghost cards use the faces with alpha).
  engine::SpriteId hintMarker;
  // Whether the deal can still be won: won 0, it can 1, it cannot 2, not known yet 3.
  engine::SpriteId winnableMarks[4];
  // The keyboard's focus, and a run picked up by keyboard: shown like the hint marker.
  engine::SpriteId focusFrame, heldFrame;
  engine::SpriteId headerStrip, statusStrip;  // the header strip background and the status strip
  engine::SpriteId menuIcons[6];      // HINT 0, NEW 1, UNDO 2, PAUSE 3, AUTO (solution) 4, HELP 5
  engine::SpriteId solutionIcons[3];  // STOP 0, PLAY 1, PAUSE 2
  engine::SpriteId progressTrack, progressFillPlayer, progressFillCompetitor;  // race bar
  engine::SpriteId toastPanel, dialogPanel, button, buttonPressed, switchOn, switchOff, radioOn,
      radioOff;
  engine::SpriteId homeEmblem;  // the four aces fanned above the home screen's title
  engine::SpriteId
      homeIcons[6];  // PLAY 0, SETTINGS 1, LEADERBOARD 2, THEME 3, MULTIPLAYER 4, RATE 5
  std::vector<engine::SpriteId> tableSwatches;  // the theme dialog's tile of each background
  engine::SpriteId guidePictures[kGuidePages];  // by guide page
};
// Registers every picture once per world (calling it again returns the same table).
const Sprites& RegisterSprites(engine::World& world);

struct Sounds {
  // DealCard 0, Win 1, MoveError 2, Ace 3, Flip 4, Place 5, MoveCard 6, Draw 7
  engine::ClipId others[8];
  engine::ClipId button;     // the button click
  engine::ClipId mainMusic;  // the main music loop
};
// Synthesizes and registers every clip once per world (names "DealCard", ..., "Button",
// "MainMusic"). The samples are made once per program and shared by the worlds' banks.
const Sounds& RegisterSounds(engine::World& world);
// Starts making the samples on other threads, so they are ready (or nearly) when the first
// scene registers them; RegisterSounds waits for what is left. A program calls it first
// thing; without it RegisterSounds makes them when first asked.
void PrepareSounds();

// Animation clips. A card node has two child nodes named "front" and "back" (each with an
// Image); the clips pose the card node (animScale/animOffset) and switch which child is
// active. "show"/"turn_up" end with the face visible, "hide"/"turn_down" with the back;
// "shake" is a short horizontal wobble that ends where it began. A flip is a real turn: the
// card narrows to an edge, changes side and widens back.
void AddCardClips(engine::Animator& animator);
// A dialog's quick "show" pop-in (from ~0.8 with a little overshoot to 1); set useRealTime on
// the animator so it plays over a paused game.
void AddDialogClips(engine::Animator& animator);
// The foundation landing effect: a short sparkle (about 0.6 s of game time) that destroys its
// own node when done. Instantiate it at the top level of the table canvas at the foundation's
// position; it is sized in canvas units, about one and a half cards across.
engine::Template LandingEffect();

}  // namespace art
