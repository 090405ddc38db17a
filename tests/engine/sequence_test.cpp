/*
 * Checks the coroutine sequences and delayed calls that a behaviour owns: when they resume, where
 * in the frame that happens, and what ends them early. The coroutines are free functions that get
 * the fixture as a parameter and write to its log, or count through pointers into the test body.
 * Each test hands one to a probe with StartSequence, advances the harness, and compares the log or
 * counters with the frame times. Sentinel and shared pointer counts show when a coroutine's frame
 * is released.
 */
#include <gtest/gtest.h>

#include <utility>

#include "engine/headless/harness.h"
#include "probe.h"

using namespace engine;

namespace {

// Flags its own destruction, to see a sequence's locals go when it is cancelled.
struct Sentinel {
  bool* gone;
  ~Sentinel() { *gone = true; }
};

struct SequenceTest : ::testing::Test {
  headless::Harness h;
  std::vector<std::string> log;
  Probe& MakeProbe(const std::string& name = "p") {
    Node& n = h.world().CreateNode(name);
    Probe& p = n.Add<Probe>();
    return p;
  }
  void Note(const std::string& s) { log.push_back(s); }
};

Sequence Script(SequenceTest* t) {
  t->Note("begin");
  co_await EndOfFrame();
  t->Note("end of frame");
  co_await Wait(0.05f);
  t->Note("after wait");
}

TEST_F(SequenceTest, StartRunsAtOnceThenWaitsAcrossFrames) {
  Probe& p = MakeProbe();
  // Runs the body up to its first co_await before returning, which is why "begin" is logged
  // without a Step.
  p.StartSequence(Script(this));
  EXPECT_EQ(log, (std::vector<std::string>{"begin"}));
  h.Step(0.02f);
  EXPECT_EQ(log.back(), "end of frame");
  h.Step(0.02f);  // t = 0.04 < 0.02 + 0.05
  h.Step(0.02f);  // t = 0.06
  EXPECT_EQ(log.back(), "end of frame");
  h.Step(0.02f);  // t = 0.08 >= 0.07
  EXPECT_EQ(log.back(), "after wait");
  EXPECT_EQ(p.RunningSequences(), 0);
}

// The text is taken by value so that it is stored in the coroutine's frame; a reference would
// dangle once the caller's temporary string is gone.
Sequence WaitThenNote(SequenceTest* t, float seconds, std::string what) {
  co_await Wait(seconds);
  t->Note(what);
}

TEST_F(SequenceTest, WaitsEndAtTheFirstFrameAtOrAfterTheirTimeAndNeverInTheirOwnFrame) {
  Probe& p = MakeProbe();
  h.Step(0.05f);  // started
  // Begun from a per-frame hook, the waits are already due when this frame's sequences run.
  bool begin = true;
  p.onUpdate = [&] {
    // The hook runs each frame, and exchange lets it through once, so the waits begin in a single
    // known frame.
    if (!std::exchange(begin, false)) return;
    p.StartSequence(WaitThenNote(this, 0.f, "zero"));
    p.StartSequence(WaitThenNote(this, 0.1f, "tenth"));
  };
  // Time goes from 0.05 to 0.10 here, so the two waits are due at 0.10 and 0.20. The first is due
  // at once, yet it has to sit out this frame.
  h.Step(0.05f);
  EXPECT_TRUE(log.empty()) << "a wait never ends in the frame it began";
  h.Step(0.05f);
  EXPECT_EQ(log, (std::vector<std::string>{"zero"}));
  h.Step(0.05f);  // exactly 0.1 after the frame it began: at the boundary counts
  EXPECT_EQ(log, (std::vector<std::string>{"zero", "tenth"}));
}

Sequence RecordFrames(SequenceTest* t, World* w) {
  for (int i = 0; i < 2; ++i) {
    // The second pass begins its wait during the end of frame 2 and must last until the end of
    // frame 3; resuming at once would log "eof 2" twice.
    co_await EndOfFrame();
    t->Note("eof " + std::to_string(w->time().frameCount));
  }
}

TEST_F(SequenceTest, EndOfFrameComesAfterUpdatesAndTweensOfTheSameFrame) {
  Probe& p = MakeProbe();
  p.onUpdate = [&] { Note("update " + std::to_string(h.world().time().frameCount)); };
  h.Step();  // start
  log.clear();
  p.StartSequence(RecordFrames(this, &h.world()));
  h.Step();
  h.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"update 2", "eof 2", "update 3", "eof 3"}));
}

// Loops for ever, so its local s can go just when the coroutine's frame is destroyed from outside.
// That makes gone a sign of cancellation and not of a normal end.
Sequence Guarded(bool* gone, int* steps) {
  Sentinel s{gone};
  for (;;) {
    co_await Wait(0.1f);
    ++*steps;
  }
}

TEST_F(SequenceTest, DestroyingTheOwnerMidWaitEndsTheSequenceAndFreesItsLocals) {
  Probe& p = MakeProbe();
  bool gone = false;
  int steps = 0;
  p.StartSequence(Guarded(&gone, &steps));
  h.RunFor(0.25f);
  // Each wait begins where the last one ended, so the resumptions fall near 0.1 and 0.2; the
  // third, near 0.3, lies past the 0.25 that was run.
  EXPECT_EQ(steps, 2);
  h.world().Destroy(p.node());
  EXPECT_TRUE(gone) << "the node is freed at the end of the frame, its sequences end at once";
  // p can still be read because its node is freed at the end of a frame and no Step has run since
  // Destroy. After the RunFor below it is gone.
  EXPECT_EQ(p.RunningSequences(), 0);
  h.RunFor(1);
  EXPECT_EQ(steps, 2);
}

TEST_F(SequenceTest, NothingOfANodeMarkedForDestructionRunsLaterInThatFrame) {
  // The node, or its parent, goes in a per-frame hook of the very frame in which its delayed
  // call and its sequence's wait are due: the node lives on to the end of the frame, but
  // neither may run.
  for (const bool parentGoes : {false, true}) {
    Node& parent = h.world().CreateNode("parent");
    Probe& owner = h.world().CreateNode("owner", &parent).Add<Probe>();
    Probe& other = MakeProbe("other");
    h.Step();  // started
    int calls = 0, steps = 0;
    bool gone = false;
    owner.Invoke(0.1f, [&] { ++calls; });
    owner.StartSequence(Guarded(&gone, &steps));
    const double due = h.world().time().time + 0.1;
    bool destroyed = false;
    other.onUpdate = [&] {
      // The small tolerance absorbs rounding in the added frame times, so the hook acts in the
      // very frame where the wait falls due and not one later. The flag keeps it from destroying a
      // node that has since been freed.
      if (destroyed || h.world().time().time + 1e-9 < due) return;
      destroyed = true;
      h.world().Destroy(parentGoes ? parent : owner.node());
    };
    h.RunFor(0.2f);
    EXPECT_EQ(calls, 0) << (parentGoes ? "parent" : "owner") << " destroyed";
    EXPECT_EQ(steps, 0) << (parentGoes ? "parent" : "owner") << " destroyed";
    EXPECT_TRUE(gone);
    // When the parent was the one destroyed, the owner went with it and the reference to parent no
    // longer names a live node.
    if (!parentGoes) h.world().Destroy(parent);
    // The update hook holds this pass's locals by reference, so the node has to be gone before the
    // pass ends.
    h.world().Destroy(other.node());
    h.Step();
  }
}

TEST_F(SequenceTest, DeactivatingTheOwnerOrAnAncestorStopsItsSequences) {
  Node& parent = h.world().CreateNode("parent");
  Node& child = h.world().CreateNode("child", &parent);
  Probe& p = child.Add<Probe>();
  bool gone = false;
  int steps = 0;
  p.StartSequence(Guarded(&gone, &steps));
  // Just the parent is switched off; the child's sequence ends because the child is no longer
  // active in the hierarchy.
  parent.SetActive(false);
  EXPECT_TRUE(gone);
  parent.SetActive(true);
  h.RunFor(1);
  // Switching the parent back on does not revive the cancelled sequence.
  EXPECT_EQ(steps, 0);
  EXPECT_EQ(p.StartSequence(Guarded(&gone, &steps)) != 0, true);
}

Sequence SelfStopping(Probe* p, int* after) {
  co_await Wait(0.01f);
  p->node().SetActive(false);  // cancels this very sequence: it must end at its next wait
  ++*after;
  co_await Wait(0.01f);
  ++*after;
}

TEST_F(SequenceTest, ASequenceThatDeactivatesItsOwnNodeEndsAtItsNextWait) {
  Probe& p = MakeProbe();
  int after = 0;
  p.StartSequence(SelfStopping(&p, &after));
  h.RunFor(0.2f);
  // One, not zero: the code between the deactivation and the next co_await still runs. One, not
  // two: that wait does not resume.
  EXPECT_EQ(after, 1);
}

TEST_F(SequenceTest, TimeScaleZeroFreezesGameTimeWaitsButNotRealTimeWaits) {
  Probe& p = MakeProbe();
  p.StartSequence(WaitThenNote(this, 0.1f, "game"));
  // The fixture comes in as a parameter, not a capture: parameters are copied into the coroutine's
  // frame, while captures would die with the temporary closure at the end of this statement.
  p.StartSequence([](SequenceTest* t) -> Sequence {
    co_await WaitRealtime(0.1f);
    t->Note("real");
  }(this));
  h.world().SetTimeScale(0);
  h.RunFor(1);
  EXPECT_EQ(log, (std::vector<std::string>{"real"}));
  h.world().SetTimeScale(1);
  // Game time stood still during the frozen second, so the full 0.1 was still owed.
  h.RunFor(0.2f);
  EXPECT_EQ(log, (std::vector<std::string>{"real", "game"}));
}

Sequence Inner(SequenceTest* t) {
  t->Note("inner begin");
  co_await Wait(0.1f);
  t->Note("inner end");
}

Sequence Outer(SequenceTest* t, bool* flag) {
  co_await Until([flag] { return *flag; });
  t->Note("flag");
  // Awaiting a sequence starts it in the same frame and resumes the outer one when it has
  // finished, hence "flag" and "inner begin" from a single Step.
  co_await Inner(t);
  t->Note("outer end");
}

TEST_F(SequenceTest, UntilAndNestedSequences) {
  Probe& p = MakeProbe();
  bool flag = false;
  p.StartSequence(Outer(this, &flag));
  h.Frames(3);
  EXPECT_TRUE(log.empty());
  flag = true;
  h.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"flag", "inner begin"}));
  h.RunFor(0.2f);
  EXPECT_EQ(log, (std::vector<std::string>{"flag", "inner begin", "inner end", "outer end"}));
}

TEST_F(SequenceTest, DelayedCallRunsOnceUnlessItsOwnerGoesFirst) {
  Probe& kept = MakeProbe("kept");
  Probe& dropped = MakeProbe("dropped");
  int calls = 0;
  kept.Invoke(0.5f, [&] { ++calls; });
  // Adding 100 tells the two calls apart: 1 means kept ran once, 2 that it ran twice, and 101 that
  // the dropped call ran too.
  dropped.Invoke(0.5f, [&] { calls += 100; });
  h.world().Destroy(dropped.node());
  h.RunFor(2);
  EXPECT_EQ(calls, 1);
}

Sequence HoldsAShare(std::shared_ptr<int> share, bool* flag) {
  // A closure with a non-trivial capture as a temporary inside co_await: some compilers
  // destroy such temporaries twice, which would release the share early.
  co_await Until([share, flag] { return *flag && *share == 1; });
  co_await Until([keep = std::string("held"), flag] { return keep == "held" && *flag; });
}

TEST_F(SequenceTest, TemporariesInsideAnAwaitAreDestroyedExactlyOnce) {
  Probe& p = MakeProbe();
  auto share = std::make_shared<int>(1);
  bool flag = false;
  p.StartSequence(HoldsAShare(share, &flag));
  h.Frames(2);
  // A share released early by the waiting closure would show here as 2.
  EXPECT_EQ(share.use_count(), 3) << "ours, the sequence's parameter, the waiting closure";
  flag = true;
  h.Frames(3);
  EXPECT_EQ(p.RunningSequences(), 0);
  // Back to one: the finished coroutine's frame has been freed, and its parameter and closures
  // with it.
  EXPECT_EQ(share.use_count(), 1);
}

TEST_F(SequenceTest, SequencesRefuseToStartOnAnInactiveObject) {
  Probe& p = MakeProbe();
  p.node().SetActive(false);
  EXPECT_EQ(p.StartSequence(Inner(this)), 0u);
  // Inner was called to make the argument, yet "inner begin" is missing: creating a Sequence runs
  // none of its body, and the refused start does not either.
  EXPECT_TRUE(log.empty());
}

}  // namespace
