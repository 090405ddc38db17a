/*
 * Feeds presses, moves, releases and keys into a headless world and checks which node hears of
 * them and in what order. Scripted input is followed by a step where a test needs the world to
 * handle it before going on. A small recording behaviour logs the pointer callbacks, so a test can
 * compare the whole sequence. The same route is then used for buttons, option groups and the back
 * key.
 */
#include <gtest/gtest.h>

#include "engine/core/controls.h"
#include "engine/headless/harness.h"

using namespace engine;

namespace {

// Keeps the callbacks in order of arrival, and the last drag position in table units rather than
// pixels.
struct Grabbable : Behaviour {
  std::vector<std::string> events;
  Vec2 lastDrag;
  void OnPointerDown(const PointerEvent&) override { events.push_back("down"); }
  void OnDragStart(const PointerEvent&) override { events.push_back("start"); }
  void OnDrag(const PointerEvent& e) override {
    events.push_back("drag");
    lastDrag = e.table;
  }
  void OnDragEnd(const PointerEvent&) override { events.push_back("end"); }
  void OnTap(const PointerEvent&) override { events.push_back("tap"); }
};

struct InputTest : ::testing::Test {
  headless::Harness h;  // 720 x 1280 pixels: a 7.2 x 12.8 table, 100 pixels a unit
  // Without a parent the node becomes a root. The hit area is centred on the node and reaches half
  // a unit, or 50 pixels, to each side.
  Grabbable& Target(const std::string& name, Vec2 at, Node* parent = nullptr) {
    Node& n = h.world().CreateNode(name, parent);
    n.SetLocalPosition({at.x, at.y, 0});
    n.hit = HitArea{{1, 1}};
    return n.Add<Grabbable>();
  }
};

TEST_F(InputTest, SmallMovesStayATapAndLargerOnesBecomeADrag) {
  Grabbable& g = Target("card", {0, 0});
  h.Press({0, 0});
  h.Move({0.05f, 0});  // 5 px: under the 10-unit threshold
  // Lets the press and the small move be handled while the pointer is still down.
  h.Step();
  h.Release({0.05f, 0});
  h.Step();
  EXPECT_EQ(g.events, (std::vector<std::string>{"down", "tap"}));

  g.events.clear();
  h.Drag({0, 0}, {2, -1});
  EXPECT_EQ(g.events.front(), "down");
  EXPECT_EQ(g.events[1], "start");
  EXPECT_EQ(g.events.back(), "end");
  // A drag must not also count as a tap when it is released.
  EXPECT_EQ(std::count(g.events.begin(), g.events.end(), "tap"), 0);
  EXPECT_NEAR(g.lastDrag.x, 2, 1e-3);
  EXPECT_NEAR(g.lastDrag.y, -1, 1e-3);
}

TEST_F(InputTest, ThePressGoesToTheTopmostTargetInDrawingOrder) {
  // The areas overlap: this one spans x from -0.5 to 0.5 and the next from -0.2 to 0.8. A tap at
  // 0.1 lies in both, one at -0.4 in this one alone.
  Grabbable& below = Target("below", {0, 0});
  Grabbable& above = Target("above", {0.3f, 0});
  Node& ui = h.world().CreateNode("ui");
  ui.sortingOrder = 10;
  Grabbable& overlay = Target("panel", {3, 3}, &ui);
  h.world().CreateNode("ui-late-but-lower").sortingOrder = -5;

  h.Tap({0.1f, 0});
  EXPECT_TRUE(below.events.empty());
  EXPECT_EQ(above.events.back(), "tap");
  h.Tap({-0.4f, 0});
  EXPECT_EQ(below.events.back(), "tap");

  // A full-screen blocker above everything takes every press.
  h.world().FindRoot("ui")->hit = HitArea{{}, {}, false, true};
  // Cleared because the earlier tap is still in the log.
  above.events.clear();
  h.Tap({0.1f, 0});
  EXPECT_TRUE(above.events.empty());
  h.Tap({3, 3});
  EXPECT_EQ(overlay.events.back(), "tap") << "children of the blocker are above it";
}

TEST_F(InputTest, ReleasingOffTheTargetIsNoTapAndInactiveTargetsAreNotHit) {
  Grabbable& g = Target("card", {0, 0});
  h.Press({0, 0});
  h.Step();
  // 0.45 units are 45 pixels, and 8 more make 53, just past the edge at 50.
  h.ReleaseScreen(h.world().TableToScreen({0.45f, 0}) + Vec2{8, 0});  // off the edge
  h.Step();
  EXPECT_EQ(g.events, (std::vector<std::string>{"down"}));
  g.node().SetActive(false);
  h.Tap({0, 0});
  // Still the one "down" from before: the inactive node heard nothing of the second tap.
  EXPECT_EQ(g.events.size(), 1u);
}

TEST_F(InputTest, ButtonsAndOptionGroups) {
  Node& b = h.world().CreateNode("button");
  b.hit = HitArea{{1, 1}};
  int clicks = 0;
  b.Add<Button>().onClick = [&] { ++clicks; };
  h.Tap({0, 0});
  EXPECT_EQ(clicks, 1);

  Node& groupNode = h.world().CreateNode("group");
  auto& group = groupNode.Add<ToggleGroup>();
  std::vector<Toggle*> options;
  std::vector<std::string> changes;
  for (int i = 0; i < 3; ++i) {
    Node& n = h.world().CreateNode("option" + std::to_string(i), &groupNode);
    // Places the options at x -2, 0 and 2, far enough apart that their areas do not overlap.
    n.SetLocalPosition({2.f * i - 2, 3, 0});
    n.hit = HitArea{{1, 1}};
    Toggle& t = n.Add<Toggle>();
    // The starting state is set before the subscription, so it leaves no entry in `changes`.
    t.SetIsOn(i == 0);
    t.SetGroup(&group);
    t.onValueChanged.Subscribe(
        [&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
    options.push_back(&t);
  }
  h.Tap({2, 3});
  EXPECT_EQ(group.ActiveToggle(), options[2]);
  EXPECT_FALSE(options[0]->IsOn());
  // The old option reports off before the new one reports on.
  EXPECT_EQ(changes, (std::vector<std::string>{"0-", "2+"}));
  h.Tap({2, 3});
  EXPECT_TRUE(options[2]->IsOn()) << "an option group keeps one option on";
}

TEST_F(InputTest, TheBackKeyIsSeenForOneFrame) {
  h.Key(Key::Escape);
  h.Step();
  EXPECT_TRUE(h.world().input().BackPressed());
  // No key is sent before this step, so the flag has to clear by itself.
  h.Step();
  EXPECT_FALSE(h.world().input().BackPressed());
}

}  // namespace
