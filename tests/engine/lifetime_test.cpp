/*
 * Drives a headless world frame by frame and checks when nodes and behaviours come to life, change
 * parents, outlive a scene switch and disappear. Probes append their hooks to a log the test owns,
 * so one vector shows the order across several nodes. Destruction and a scene switch asked for
 * during a frame land at the end of that step, so the tests take handles first, call Step, and
 * then look at what is left.
 */
#include <gtest/gtest.h>

#include "engine/headless/harness.h"
#include "probe.h"

using namespace engine;

namespace {

TEST(LifetimeTest, DestroyIsDeferredToTheEndOfTheFrameAndHandlesThenReadEmpty) {
  headless::Harness h;
  std::vector<std::string> log;
  Node& parent = h.world().CreateNode("parent");
  Node& child = h.world().CreateNode("child", &parent);
  Probe& p = child.Add<Probe>();
  p.log = &log;
  p.tag = "child";
  Handle<Node> parentRef = parent.handle();
  // Taken while the nodes live: once the second Step has freed them, parent, child and p dangle,
  // and the handles are what can still be asked.
  Handle<Probe> probeRef = p.HandleAs<Probe>();
  h.Step();

  bool seenDuringFrame = false;
  Node& killer = h.world().CreateNode("killer");
  Probe& k = killer.Add<Probe>();
  k.onUpdate = [&] {
    if (!parentRef) return;
    h.world().Destroy(*parentRef);
    // Read straight after Destroy: the mark is set at once on the parent, while the child's probe
    // can still be reached.
    seenDuringFrame = probeRef && parentRef->IsDestroyed();
  };
  h.Step();  // the killer starts and destroys
  EXPECT_TRUE(seenDuringFrame) << "still there, marked, for the rest of the frame";
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(probeRef);
  EXPECT_EQ(probeRef.Get(), nullptr);
  EXPECT_EQ(log.back(), "child:destroyed");
  // The child goes down with its parent, and its disabled hook runs before its destroyed hook.
  EXPECT_EQ(log[log.size() - 2], "child:disabled");
}

TEST(LifetimeTest, HooksRunInOrderAndStartOrderPutsOneFirst) {
  headless::Harness h;
  std::vector<std::string> log;
  // Log and tag are set after Add, when a hook run by Add itself would find no log. That
  // "a:created" is recorded shows Instantiate holds the hooks back until the template has
  // returned.
  Template tmpl = [&](Node& root) {
    Node& inner = root.world().CreateNode("inner", &root);
    for (auto [node, tag] : {std::pair{&root, "a"}, {&inner, "b"}}) {
      Probe& p = node->Add<Probe>();
      p.log = &log;
      p.tag = tag;
    }
    inner.Get<Probe>()->startOrder = -1;  // runs its start before older objects
  };
  h.world().Instantiate(tmpl, nullptr, {1, 2, 0}, "thing");
  EXPECT_EQ(log, (std::vector<std::string>{"a:created", "b:created", "a:enabled", "b:enabled"}));
  log.clear();
  h.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"b:start", "a:start"}));
  EXPECT_EQ(h.world().FindRoot("thing")->WorldPosition(), (Vec3{1, 2, 0}));
}

TEST(LifetimeTest, ReparentingKeepsTheTablePositionAndLastChildIsDrawnLast) {
  headless::Harness h;
  Node& a = h.world().CreateNode("a");
  a.SetLocalPosition({1, 1, 0});
  a.SetScale(0.5f);
  Node& b = h.world().CreateNode("b");
  b.SetLocalPosition({-2, 3, 0});
  Node& first = h.world().CreateNode("first", &b);
  Node& second = h.world().CreateNode("second", &b);
  second.SetLocalPosition({1, 0, 0});
  second.SetParent(&a);
  EXPECT_EQ(second.WorldPosition(), (Vec3{-1, 3, 0}));
  // World (-1, 3) seen from a parent at (1, 1) with scale 0.5: (-1 - 1) / 0.5 = -4 and (3 - 1) /
  // 0.5 = 4.
  EXPECT_EQ(second.LocalPosition(), (Vec3{-4, 4, 0}));
  EXPECT_EQ(second.WorldScale().x, 1);
  first.SetParent(&a);
  first.SetParent(&b);
  // With second gone to a, b holds first and now third; moving first to the end leaves third at
  // index 0.
  Node& third = h.world().CreateNode("third", &b);
  first.SetAsLastSibling();
  EXPECT_EQ(b.LastChild(), &first);
  EXPECT_EQ(third.SiblingIndex(), 0);
}

struct SceneFixture : ::testing::Test {
  headless::Harness h;
  // Starts at a value that flag does not take, so "not built yet" differs from "built before flag
  // was set".
  int seenFlag = -1;
  int flag = 0;
  void SetUp() override {
    h.world().RegisterScene(0, [](World& w) { w.CreateNode("home"); });
    h.world().RegisterScene(1, [this](World& w) {
      w.CreateNode("table");
      seenFlag = flag;
    });
    h.world().LoadScene(0);
  }
};

TEST_F(SceneFixture, ASwitchTakesEffectAtTheEndOfTheStepAndKeepsThePersistentObject) {
  ASSERT_NE(h.world().FindRoot("home"), nullptr) << "the first scene loads at once";
  Node& services = h.world().CreateNode("services");
  h.world().MarkPersistent(services);
  Handle<Node> servicesRef = services.handle();
  int loaded = -1, left = -1;
  bool homeStillThere = false;
  h.world().onSceneLoaded.Subscribe([&](int index) { loaded = index; });
  h.world().onSceneLeaving.Subscribe([&](int index) {
    left = index;
    homeStillThere = h.world().FindRoot("home") != nullptr;
  });

  Node& button = h.world().CreateNode("button");
  Probe& p = button.Add<Probe>();
  p.onUpdate = [&] {
    h.world().LoadScene(1);
    flag = 7;  // set after the request: the new scene sees it
    EXPECT_NE(h.world().FindRoot("home"), nullptr);
  };
  h.Step();  // start
  h.Step();  // request and switch
  EXPECT_EQ(h.world().CurrentScene(), 1);
  EXPECT_EQ(seenFlag, 7);
  EXPECT_EQ(loaded, 1);
  EXPECT_EQ(left, 0);
  EXPECT_TRUE(homeStillThere) << "the leaving scene hears it before it goes";
  EXPECT_EQ(h.world().FindRoot("home"), nullptr);
  // Made by the test and not by the scene's builder, yet it leaves with the scene, because it was
  // not marked persistent.
  EXPECT_EQ(h.world().FindRoot("button"), nullptr);
  EXPECT_NE(h.world().FindRoot("table"), nullptr);
  EXPECT_TRUE(servicesRef);
}

TEST(LifetimeTest, AppPauseReachesEveryActiveBehaviour) {
  headless::Harness h;
  std::vector<std::string> log;
  for (const char* tag : {"on", "off"}) {
    Probe& p = h.world().CreateNode(tag).Add<Probe>();
    p.log = &log;
    p.tag = tag;
  }
  h.world().FindRoot("off")->SetActive(false);
  // Drops the created and enabled notes and the "off:disabled" from the line above, leaving just
  // the pause hooks.
  log.clear();
  h.Pause();
  h.Resume();
  EXPECT_EQ(log, (std::vector<std::string>{"on:pause", "on:resume"}));
}

}  // namespace
