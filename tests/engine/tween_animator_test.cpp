/*
 * Checks the two sources of motion: tweens that carry a node across the table, and animator clips
 * that pose it in place. Distances and speeds are chosen so that durations are round numbers, and
 * the harness is stepped to a known fraction of them. Completion is seen through arrival callbacks
 * for tweens and through the return to "Idle" for animators.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/core/animator.h"
#include "engine/headless/harness.h"

using namespace engine;

namespace {

TEST(TweenTest, MoveLastsDistanceOverSpeedEasesOutAndArrivesOnce) {
  headless::Harness h;
  Node& n = h.world().CreateNode("card");
  int arrivals = 0;
  // 3 units at speed 15: 0.2 s.
  h.world().tweens().MoveTo(n, {3, 0, 0}, 15, [&] { ++arrivals; });
  h.Step(0.1f);
  // The eased fraction at half time is sin(pi / 4), about 0.707, which puts the card near 2.12 of
  // its 3 units.
  const float halfway = std::sin(0.5f * std::numbers::pi_v<float> / 2) * 3;
  EXPECT_NEAR(n.WorldPosition().x, halfway, 1e-4) << "sine ease-out: past the middle at half time";
  EXPECT_GT(n.WorldPosition().x, 1.5f);
  EXPECT_EQ(arrivals, 0);
  h.Step(0.1f);
  // Compared exactly: the last step lands on the target itself and not on a rounded point of the
  // curve.
  EXPECT_EQ(n.WorldPosition(), (Vec3{3, 0, 0}));
  EXPECT_EQ(arrivals, 1);
  h.RunFor(1);
  EXPECT_EQ(arrivals, 1);
  EXPECT_FALSE(h.world().tweens().IsMoving(n));
}

TEST(TweenTest, ANewMoveReplacesTheOldWhichNeverArrives) {
  headless::Harness h;
  Node& n = h.world().CreateNode("card");
  std::vector<std::string> arrived;
  h.world().tweens().MoveTo(n, {3, 0, 0}, 15, [&] { arrived.push_back("first"); });
  h.Step(0.1f);
  // Starts from where the first move had got to, about (2.12, 0), so the way is about 2.9 units
  // and takes under 0.2 s.
  h.world().tweens().MoveTo(n, {0, -2, 0}, 15, [&] { arrived.push_back("second"); });
  h.RunFor(1);
  EXPECT_EQ(arrived, (std::vector<std::string>{"second"}));
  EXPECT_EQ(n.WorldPosition(), (Vec3{0, -2, 0}));
}

TEST(TweenTest, FrozenTimeHoldsAMoveAndStopLeavesTheNodeWhereItIs) {
  headless::Harness h;
  Node& n = h.world().CreateNode("card");
  h.world().tweens().MoveTo(n, {3, 0, 0}, 15);
  h.Step(0.05f);
  const Vec3 at = n.WorldPosition();
  h.world().SetTimeScale(0);
  h.RunFor(1);
  EXPECT_EQ(n.WorldPosition(), at);
  h.world().SetTimeScale(1);
  // A quarter of the move's 0.2 s had passed; without Stop the rest would play now that time runs
  // again.
  h.world().tweens().Stop(n);
  h.RunFor(1);
  EXPECT_EQ(n.WorldPosition(), at);
}

TEST(TweenTest, AMoveFollowsTheTableEvenWhenTheNodeChangesParentMidway) {
  headless::Harness h;
  Node& layer = h.world().CreateNode("layer");
  layer.SetLocalPosition({10, 10, 0});
  layer.SetScale(2);
  Node& n = h.world().CreateNode("card");
  h.world().tweens().MoveTo(n, {4, 0, 0}, 10);
  h.Step(0.2f);
  n.SetParent(&layer);
  h.RunFor(1);
  EXPECT_NEAR(n.WorldPosition().x, 4, 1e-5);
  // World x = 4 under a layer at x = 10 with scale 2: (4 - 10) / 2 = -3.
  EXPECT_NEAR(n.LocalPosition().x, -3, 1e-5);
}

TEST(AnimatorTest, TriggerPlaysItsClipThenRestsInIdle) {
  headless::Harness h;
  Node& n = h.world().CreateNode("card");
  auto& anim = n.Add<Animator>();
  std::vector<float> poses;
  // The clip is a length in seconds and a pose function whose t runs from 0 to 1 over that length.
  anim.AddClip("shake", {0.1f, [&](Node& node, float t) {
                           poses.push_back(t);
                           node.animOffset = {t < 1 ? 5.f : 0.f, 0};
                         }});
  EXPECT_EQ(anim.CurrentState(), "Idle");
  anim.SetTrigger("shake");
  EXPECT_EQ(anim.CurrentState(), "shake");
  h.Step(0.05f);
  EXPECT_EQ(n.animOffset.x, 5);
  h.Step(0.05f);
  EXPECT_EQ(anim.CurrentState(), "Idle");
  EXPECT_EQ(poses.front(), 0);
  // The pose at exactly 1 has to be played: it is the one that puts the offset back to 0.
  EXPECT_EQ(poses.back(), 1);
  EXPECT_EQ(n.animOffset.x, 0);
}

TEST(AnimatorTest, InactiveOrDeactivatedAnimatorsLandOnTheLastPoseAndIdle) {
  headless::Harness h;
  Node& n = h.world().CreateNode("dialog");
  auto& anim = n.Add<Animator>();
  anim.AddClip("show", {0.3f, [](Node& node, float t) { node.animScale = {t, t}; }});
  anim.SetTrigger("show");
  h.Step(0.1f);
  // A third of the clip has played; deactivating jumps to its final pose instead of leaving the
  // dialog at a partial scale.
  n.SetActive(false);
  EXPECT_EQ(anim.CurrentState(), "Idle");
  EXPECT_EQ(n.animScale.x, 1);
  anim.SetTrigger("show");  // while inactive
  EXPECT_EQ(anim.CurrentState(), "Idle");
  EXPECT_EQ(n.animScale.x, 1);
}

TEST(AnimatorTest, RealTimeClipsRunUnderAFrozenGame) {
  headless::Harness h;
  Node& n = h.world().CreateNode("dialog");
  auto& anim = n.Add<Animator>();
  // Makes the clip advance on real time, so it finishes its 0.2 s while the time scale is zero.
  anim.useRealTime = true;
  anim.AddClip("show", {0.2f, [](Node& node, float t) { node.animScale = {t, t}; }});
  h.world().SetTimeScale(0);
  anim.SetTrigger("show");
  h.RunFor(0.5f);
  EXPECT_EQ(anim.CurrentState(), "Idle");
}

}  // namespace
