/*
 * Plays the clips that the art code gives a card, a dialog and a landing effect in a headless
 * world, stepping frames and reading the animated scale, offset and active children along the way.
 * The card tests share a fixture, while the dialog and effect tests build their own harness. The
 * loops that wait for a clip stop after 60 steps, so a clip that never ends fails an expectation
 * instead of hanging the run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "art/art.h"
#include "engine/core/animator.h"
#include "engine/headless/harness.h"

namespace {

using engine::Node;

// A card as the table builds one: a node with "front" and "back" children and an animator.
class ArtClipsTest : public ::testing::Test {
 protected:
  ArtClipsTest() {
    engine::Image face;
    face.size = {art::kCardWidth, art::kCardHeight};
    h_.world().CreateNode("front", &card_).visual = face;
    h_.world().CreateNode("back", &card_).visual = engine::Image{};
    card_.SetScale(0.9f);
    art::AddCardClips(anim_);
  }

  // A side counts as up only while the other is hidden, so a card showing both children, or
  // neither, satisfies neither helper.
  bool FrontUp() const {
    return card_.Find("front")->ActiveSelf() && !card_.Find("back")->ActiveSelf();
  }
  bool BackUp() const {
    return !card_.Find("front")->ActiveSelf() && card_.Find("back")->ActiveSelf();
  }

  // Members initialise in this order: the world must exist before the card node, and the node
  // before its animator.
  engine::headless::Harness h_;
  Node& card_ = h_.world().CreateNode("card");
  engine::Animator& anim_ = card_.Add<engine::Animator>();
};

TEST_F(ArtClipsTest, TurningIsARealTurnThatEndsOnTheRightSide) {
  struct Case {
    const char* trigger;
    bool faceUp;
  } cases[] = {
      {"turn_up", true}, {"turn_down", false}, {"show", true}, {"hide", false}, {"turn_up", true}};
  // All cases run on one card, so each starts from the side the previous one left: "show" has to
  // turn a card that "turn_down" put face down.
  for (const Case& c : cases) {
    anim_.SetTrigger(c.trigger);
    float narrowest = 1;
    bool switched = false;
    bool wasFaceUp = card_.Find("front")->ActiveSelf();
    for (int frame = 0; frame < 60 && anim_.IsPlaying(); ++frame) {
      h_.Step();
      narrowest = std::min(narrowest, card_.animScale.x);
      // The side changes only once the card is (nearly) on its edge.
      if (card_.Find("front")->ActiveSelf() != wasFaceUp) {
        switched = true;
        EXPECT_LT(card_.animScale.x, 0.5f) << c.trigger;
        wasFaceUp = !wasFaceUp;
      }
    }
    EXPECT_FALSE(anim_.IsPlaying()) << c.trigger << " runs about a quarter second";
    EXPECT_LT(narrowest, 0.2f) << c.trigger << " narrows to an edge";
    EXPECT_EQ(anim_.CurrentState(), engine::Animator::kIdle);
    EXPECT_EQ(card_.animScale, (engine::Vec2{1, 1})) << c.trigger;
    EXPECT_TRUE(c.faceUp ? FrontUp() : BackUp()) << c.trigger;
    // With no switch seen, the card must have been on the wanted side from the start; otherwise
    // the turn skipped its edge.
    EXPECT_TRUE(switched || c.faceUp == wasFaceUp);
  }
}

TEST_F(ArtClipsTest, ATurnOnAHiddenCardJumpsToItsEnd) {
  // An inactive animator finishes a clip at once; the card must still show the right side.
  card_.SetActive(false);
  // No frame is stepped in this test, so the trigger call alone has to swap the sides.
  anim_.SetTrigger("turn_up");
  EXPECT_TRUE(FrontUp());
  anim_.SetTrigger("turn_down");
  EXPECT_TRUE(BackUp());
  EXPECT_EQ(card_.animScale, (engine::Vec2{1, 1}));
}

TEST_F(ArtClipsTest, ShakeWobblesSidewaysAndEndsWhereItBegan) {
  anim_.SetTrigger("shake");
  float widest = 0;
  int sideChanges = 0;
  float last = 0;
  for (int frame = 0; frame < 60 && anim_.IsPlaying(); ++frame) {
    h_.Step();
    EXPECT_EQ(card_.animOffset.y, 0.f);
    widest = std::max(widest, std::abs(card_.animOffset.x));
    // The product is negative only when the offset lies opposite the last non-zero one. Offsets 3,
    // 0, -2 count as one change: the zero leaves last at 3, and -2 * 3 is below zero.
    if (card_.animOffset.x * last < 0) ++sideChanges;
    if (card_.animOffset.x != 0) last = card_.animOffset.x;
  }
  EXPECT_FALSE(anim_.IsPlaying());
  EXPECT_EQ(card_.animOffset, (engine::Vec2{0, 0}));
  EXPECT_GE(sideChanges, 2) << "a wobble, not a single push";
  // Visible but small: a few percent of the card's width in its parent's units.
  const float cardWidth = art::kCardWidth * card_.Scale().x;
  // The fixture scales the card by 0.9, so the bounds come to 0.018 and 0.135 of art::kCardWidth.
  EXPECT_GT(widest, 0.02f * cardWidth);
  EXPECT_LT(widest, 0.15f * cardWidth);
}

TEST(ArtDialogClipsTest, ShowPopsInWithALittleOvershootOnRealTime) {
  engine::headless::Harness h;
  Node& dialog = h.world().CreateNode("dialog");
  auto& anim = dialog.Add<engine::Animator>();
  anim.useRealTime = true;
  art::AddDialogClips(anim);
  h.world().SetTimeScale(0);  // a paused game
  anim.SetTrigger("show");
  // Read before any step: the trigger itself must already apply the clip's first pose.
  EXPECT_NEAR(dialog.animScale.x, 0.8f, 0.05f);
  float largest = 0;
  h.Step();
  const float early = dialog.animScale.x;
  for (int frame = 0; frame < 60 && anim.IsPlaying(); ++frame) {
    h.Step();
    largest = std::max(largest, dialog.animScale.x);
  }
  EXPECT_GT(early, 0.8f) << "plays while game time stands still";
  EXPECT_FALSE(anim.IsPlaying());
  EXPECT_GT(largest, 1.01f);
  EXPECT_LT(largest, 1.12f);
  EXPECT_EQ(dialog.animScale, (engine::Vec2{1, 1}));
  EXPECT_EQ(anim.CurrentState(), engine::Animator::kIdle);
}

TEST(ArtLandingEffectTest, ShowsASparkleAndRemovesItselfWithinASecond) {
  engine::headless::Harness h;
  Node& canvas = h.world().CreateCanvas("table");
  const art::Sprites& sprites = art::RegisterSprites(h.world());
  Node& effect = h.world().Instantiate(art::LandingEffect(), &canvas, {120, -80, 0}, "effect");
  // The effect destroys its own node, so later checks go through the handle, which turns false
  // then, and not through the reference.
  engine::Handle<Node> handle = effect.handle();
  ASSERT_NE(effect.As<engine::Image>(), nullptr);
  EXPECT_EQ(effect.As<engine::Image>()->sprite, sprites.landingEffect);
  h.RunFor(0.1f);
  // Fatal on failure, because the next lines dereference the handle.
  ASSERT_TRUE(handle);
  EXPECT_GT(handle->As<engine::Image>()->alpha, 0.3f) << "visible while it plays";
  EXPECT_EQ(handle->LocalPosition(), (engine::Vec3{120, -80, 0}));
  h.RunFor(0.9f);
  EXPECT_FALSE(handle) << "gone within a second";
  // Two landings, two effects, each removing itself.
  h.world().Instantiate(art::LandingEffect(), &canvas, {0, 0, 0}, "a");
  h.world().Instantiate(art::LandingEffect(), &canvas, {0, 0, 0}, "b");
  EXPECT_EQ(canvas.children().size(), 2u);
  h.RunFor(1.5f);
  EXPECT_TRUE(canvas.children().empty());
}

}  // namespace
