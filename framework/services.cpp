/*
 * Puts together the one object that serves all scenes: effects, music, dialogs and toast under a
 * single canvas. DonotDestroyOnLoad is added ahead of the rest, because their OnCreated methods
 * check whether the node is already being destroyed and then leave the static instances alone.
 * EnsureServices builds the object only while no such instance exists.
 */
#include "framework/services.h"

#include "art/art.h"
#include "engine/core/audio.h"
#include "framework/dialog_controller.h"
#include "framework/dialog_overlay.h"
#include "framework/dialog_templates.h"
#include "framework/donot_destroy_on_load.h"
#include "framework/music.h"
#include "framework/sound.h"
#include "framework/toast.h"
#include "framework/ui.h"

namespace klondike {
namespace {

void AddSound(engine::Node& root, const art::Sounds& sounds) {
  auto& source = root.Add<engine::AudioSource>();
  auto& sound = root.Add<Sound>();
  sound.audioSource = source.HandleAs<engine::AudioSource>();
  sound.buttonClips = {sounds.button};
  // Sound::Play uses the enum number as an index, so the clips must come in the order of
  // Sound::Others.
  sound.otherClips.assign(std::begin(sounds.others), std::end(sounds.others));
}

void AddMusic(engine::Node& root, const art::Sounds& sounds) {
  auto& source = root.Add<engine::AudioSource>();
  source.loop = true;
  auto& music = root.Add<Music>();
  // Set by hand because the root carries two audio sources by now, and a lookup by type could
  // return the one for the effects, which does not loop.
  music.audioSource = source.HandleAs<engine::AudioSource>();
  music.musicClips = {sounds.mainMusic};
}

void AddDialogs(engine::Node& root) {
  engine::Node& layer = ui::Fill(root, "Dialogs");
  auto& manager = layer.Add<DialogController>();
  // Each kind gets a slot, but only the two generic ones are filled here; GetDialog refuses
  // another kind until its template is put in.
  manager.baseDialogs.resize(kDialogTypeSlots);
  manager.baseDialogs[static_cast<int>(DialogType::Ok)] = OkDialogTemplate();
  manager.baseDialogs[static_cast<int>(DialogType::YesNo)] = YesNoDialogTemplate();
  // The manager's first child, so it is drawn under every dialog and is created after the
  // manager, which it follows from then on.
  engine::Node& dim = root.world().CreateNode("DialogOverlay", &layer);
  dim.visual = engine::Overlay{engine::Color{0.05f, 0.07f, 0.06f, 0.6f}};
  dim.Add<DialogOverlay>();
}

void AddToast(engine::Node& root) {
  engine::Node& holder = ui::Fill(root, "Toast");
  auto& toast = holder.Add<Toast>();
  engine::Node& layer = ui::Fill(holder, "ToastLayer");
  engine::Node& panel = ui::Box(layer, "Background", {0.5f, 0}, {0, 190}, {200, 72});
  engine::Panel look;
  look.fitRect = true;
  // Half of the panel's height of 72, which makes its ends fully round.
  look.radius = 36;
  look.color = ui::colors::kToast;
  panel.visual = look;
  engine::Node& text = ui::Text(panel, "Message", "", 30, ui::colors::kWhite, {0.5f, 0.5f}, {0, 0});
  toast.canvas = layer.handle();
  toast.backgroundTransform = panel.handle();
  toast.message = text.handle();
  auto& fade = holder.Add<FadeColor>();
  fade.image = panel.handle();
  fade.toast = toast.HandleAs<Toast>();
}

}  // namespace

engine::Template ServicesTemplate() {
  return [](engine::Node& root) {
    engine::World& world = root.world();
    world.MakeCanvas(root, kServicesSortingOrder);
    root.Add<DonotDestroyOnLoad>();
    const art::Sounds& sounds = art::RegisterSounds(world);
    AddSound(root, sounds);
    AddMusic(root, sounds);
    AddDialogs(root);
    AddToast(root);
  };
}

void EnsureServices(engine::World& world) {
  // A handle is tested rather than a flag, so if the object were ever destroyed, the next call
  // would build it again.
  if (DonotDestroyOnLoad::instance) return;
  world.Instantiate(ServicesTemplate(), nullptr, {0, 0, 0}, "Services");
}

}  // namespace klondike
