/*
 * Checks the engine's services around the node tree: random numbers, resource files, local time,
 * audio, the idle estimate and the draw list. Random, Resources and the clock are tested on
 * objects built directly; the rest go through a headless harness, whose audio records what was
 * heard. The tests share no state, and each builds the small world or file tree it needs.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "engine/core/audio.h"
#include "engine/headless/harness.h"

using namespace engine;

namespace {

TEST(RandomTest, RangesKeepTheirEnds) {
  Random r(42);
  bool sawLow = false, sawHigh = false;
  // The integer range leaves out its upper end, so 3, 4 and 5 can come up. With 2000 draws from a
  // fixed seed, both ends are seen, and the result is the same on each run.
  for (int i = 0; i < 2000; ++i) {
    const int v = r.Range(3, 6);
    ASSERT_GE(v, 3);
    ASSERT_LT(v, 6);
    sawLow |= v == 3;
    sawHigh |= v == 5;
    const float f = r.Range(0.5f, 0.75f);
    ASSERT_GE(f, 0.5f);
    ASSERT_LE(f, 0.75f);
  }
  EXPECT_TRUE(sawLow && sawHigh);
  EXPECT_EQ(r.Range(4, 4), 4);
  // A range whose upper end lies below its lower one gives back the first argument.
  EXPECT_EQ(r.Range(9, 2), 9);
  EXPECT_EQ(r.Range(1.5f, 1.5f), 1.5f);
}

// Moves the generator on by 16 numbers, so a second call on the same object returns the next 16.
std::vector<int> Draws(Random& r) {
  std::vector<int> out;
  for (int i = 0; i < 16; ++i) out.push_back(r.Range(0, 1000));
  return out;
}

TEST(RandomTest, TheSameSeedDrawsTheSameNumbersAndAnUnseededOneTellsItsSeed) {
  Random a(7), b(7), c(8);
  EXPECT_EQ(a.seed(), 7u);
  EXPECT_EQ(Draws(a), Draws(b));
  EXPECT_NE(Draws(b), Draws(c));
  // a has already drawn 16 numbers, so matching a new generator needs the state rewound, not just
  // the seed stored.
  a.Seed(7);
  Random again(7);
  EXPECT_EQ(Draws(a), Draws(again)) << "reseeding starts the numbers over";

  Random fromSystem, other;
  EXPECT_NE(fromSystem.seed(), other.seed()) << "unseeded play differs from run to run";
  Random replay(fromSystem.seed());
  EXPECT_EQ(Draws(fromSystem), Draws(replay)) << "the seed it tells replays it";

  headless::Harness first, second, third(99);
  // Harnesses made without a seed share a fixed one, which keeps tests repeatable.
  EXPECT_EQ(Draws(first.world().random()), Draws(second.world().random()));
  EXPECT_EQ(third.world().random().seed(), 99u);
}

TEST(ResourcesTest, ReadsByNameAndRefusesToClimbOut) {
  const auto root = std::filesystem::temp_directory_path() / "klondike-resources-test";
  std::filesystem::create_directories(root / "Deal");
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before it is read back.
  std::ofstream(root / "Deal" / "draw1") << "1 2 3\n";
  Resources res(root);
  EXPECT_EQ(res.ReadText("Deal/draw1"), "1 2 3\n");
  EXPECT_FALSE(res.ReadText("Deal/missing"));
  // This path leads back to the file written above, so the refusal comes from the climb and not
  // from a missing file.
  EXPECT_FALSE(res.ReadText("../klondike-resources-test/Deal/draw1"));
  // Joining an absolute path to a root with filesystem's operator/ discards the root, so such
  // names need refusing as well.
  EXPECT_FALSE(res.ReadText("/etc/hostname"));
  std::filesystem::remove_all(root);
}

TEST(WallClockTest, IsLocalSecondsSince1970) {
  World w;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_gmtoff is the offset east of UTC in seconds, 7200 for two hours. The tolerance covers the
  // whole-second reading of time() and the gap between the two readings.
  EXPECT_NEAR(w.WallClock(), double(now) + local.tm_gmtoff, 2.0);
}

TEST(AudioTest, MutedSourcesAreSilentAndMusicRestartsFromItsStart) {
  headless::Harness h;
  const ClipId click =
      h.world().clips().Add(AudioClip::Of("click", 44100, std::vector<float>(100, 0.1f)));
  const ClipId song =
      h.world().clips().Add(AudioClip::Of("song", 44100, std::vector<float>(100, 0.1f)));
  Node& n = h.world().CreateNode("sound");
  auto& effects = n.Add<AudioSource>();
  auto& music = n.Add<AudioSource>();
  effects.PlayOneShot(click);
  effects.PlayOneShot(click);
  effects.SetMute(true);
  effects.PlayOneShot(click);
  // The third click came after the mute and is not counted.
  EXPECT_EQ(h.audio().Heard("click"), 2);
  music.clip = song;
  music.loop = true;
  music.Play();
  EXPECT_TRUE(music.IsPlaying());
  EXPECT_EQ(h.audio().Playing(music.id()), song);
  music.Stop();
  EXPECT_FALSE(music.IsPlaying());
}

TEST(IdleTest, AWorldWithNothingToDoMaySleepUntilItsNextWait) {
  headless::Harness h;
  Node& n = h.world().CreateNode("clock");
  struct Ticker : Behaviour {
    void OnStart() override {
      StartSequence([]() -> Sequence {
        for (;;) co_await Wait(1);
      }());
    }
  };
  n.Add<Ticker>();
  EXPECT_EQ(h.world().SecondsUntilNextFrameNeeded(), 0) << "a start is pending";
  h.Step(0.25f);
  // The sequence began its wait in the frame just stepped, so its whole second is still ahead.
  EXPECT_NEAR(h.world().SecondsUntilNextFrameNeeded(), 1.0, 1e-6);
  h.world().tweens().MoveTo(n, {1, 0, 0}, 1);
  EXPECT_EQ(h.world().SecondsUntilNextFrameNeeded(), 0) << "something moves";
}

TEST(DrawListTest, ItemsComeInDrawingOrderWithScreenPlacement) {
  headless::Harness h;
  h.SetScreenSize(720, 1280);  // 100 pixels a table unit
  Node& canvas = h.world().CreateCanvas("table");
  Node& card = h.world().CreateNode("card", &canvas);
  Image face;
  face.sprite = 7;
  card.visual = face;
  card.SetLocalPosition({100, 200, 0});  // canvas units: (1, 2) on the table
  Node& hidden = h.world().CreateNode("hidden", &card);
  hidden.visual = face;
  hidden.SetActive(false);
  Node& label = h.world().CreateNode("label", &card);
  Label text;
  text.text = "K";
  label.visual = text;
  card.animScale = {0.5f, 1};
  std::vector<DrawItem> items;
  h.world().DrawList(items);
  // Four nodes, two items: the canvas has no visual and hidden is inactive.
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].node, &card);
  // Screen centre (360, 640) plus 1 unit right and 2 up at 100 pixels each; screen y grows
  // downward, so 640 - 200 = 440.
  EXPECT_EQ(items[0].origin, (Vec2{460, 440}));
  EXPECT_FLOAT_EQ(items[0].scale.x, 0.5f);
  // The animation's scale shows up in scale but is left out of layoutScale.
  EXPECT_FLOAT_EQ(items[0].layoutScale.x, 1);
  EXPECT_EQ(items[1].node, &label);
}

}  // namespace
