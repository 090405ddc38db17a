/*
 * Checks the app services that the fixture creates in a fresh world: their clips, their survival
 * across scene loads, and what happens to delayed work when its owner goes away. The services are
 * reached through static instance handles, which read as empty once the object behind them is
 * destroyed.
 */
#include "framework/dialog_overlay.h"
#include "framework/donot_destroy_on_load.h"
#include "framework/music.h"
#include "framework/sound.h"
#include "framework/timer.h"
#include "framework/toast.h"
#include "services_fixture.h"

using namespace klondike;

namespace {

TEST_F(ServicesTest, EveryEffectTheButtonAndTheMusicHaveAClip) {
  Sound& sound = *Sound::instance;
  ASSERT_EQ(sound.otherClips.size(), 8u);
  for (engine::ClipId id : sound.otherClips) EXPECT_NE(h.world().clips().Get(id), nullptr);
  ASSERT_EQ(sound.buttonClips.size(), 1u);
  EXPECT_NE(h.world().clips().Get(sound.buttonClips[0]), nullptr);
  ASSERT_EQ(Music::instance->musicClips.size(), 1u);
  EXPECT_TRUE(Music::instance->audioSource->loop);
}

TEST_F(ServicesTest, TheServicesSurviveSceneChangesAndASecondCopyRemovesItself) {
  h.world().RegisterScene(0, [](engine::World& w) { w.CreateNode("home"); });
  h.world().RegisterScene(1, [](engine::World& w) { w.CreateNode("table"); });
  // Copied before the scene load, so the later comparison also notices an instance that was
  // replaced rather than kept.
  engine::Handle<DonotDestroyOnLoad> first = DonotDestroyOnLoad::instance;
  h.world().LoadScene(1);
  h.Step();
  EXPECT_TRUE(first);
  EXPECT_TRUE(Toast::instance);
  EXPECT_TRUE(DialogController::instance);

  h.world().Instantiate(ServicesTemplate(), nullptr, {0, 0, 0}, "Services copy");
  // The copy is looked up only after this step, which gives it a frame to remove itself.
  h.Step();
  EXPECT_EQ(h.world().FindRoot("Services copy"), nullptr);
  EXPECT_EQ(DonotDestroyOnLoad::instance, first);
  EXPECT_EQ(Sound::instance->node().name, "Services");
}

TEST_F(ServicesTest, ANewSceneTurnsTheOverlayOff) {
  h.world().RegisterScene(1, [](engine::World& w) { w.CreateNode("table"); });
  dialogs().ShowOkDialog("", "Hello", {}, DialogShow::REPLACE_CURRENT);
  // Must hold first, or the overlay being off after the load would prove nothing.
  ASSERT_TRUE(h.world().FindBehaviour<DialogOverlay>()->IsOn());
  h.world().LoadScene(1);
  h.Step();
  EXPECT_FALSE(h.world().FindBehaviour<DialogOverlay>()->IsOn());
}

TEST_F(ServicesTest, DelayedTasksAndToastsWhoseOwnerIsGoneNeverRun) {
  engine::Node& owner = h.world().CreateNode("hint");
  auto& b = owner.Add<engine::Behaviour>();
  int ran = 0;
  Timer::Schedule(b, 0.5f, [&] { ++ran; });
  EXPECT_EQ(Timer::behaviour.Get(), &b);
  h.world().Destroy(owner);
  h.RunFor(1);
  EXPECT_EQ(ran, 0);
  // The handle follows the last behaviour that scheduled a task, and empties with it.
  EXPECT_FALSE(Timer::behaviour);

  engine::Node& other = h.world().CreateNode("other");
  auto& kept = other.Add<engine::Behaviour>();
  Timer::Schedule(kept, 0.5f, [&] { ++ran; });
  other.SetActive(false);
  h.RunFor(1);
  EXPECT_EQ(ran, 0) << "deactivating the owner cancels its tasks too";

  // A toast fading out while the whole services object is destroyed.
  Toast::instance->ShowMessage("bye", 0.2f);
  // The message stays 0.2 s, so at 0.5 s the toast is 0.3 s into its fade when the services go.
  h.RunFor(0.5f);
  h.world().Destroy(*h.world().FindRoot("Services"));
  h.RunFor(2);
  EXPECT_FALSE(Toast::instance);
}

}  // namespace
