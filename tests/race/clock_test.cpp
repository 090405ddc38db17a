// The race clock: what it shows, and how it counts.
#include <gtest/gtest.h>

#include "engine/core/node.h"
#include "engine/headless/harness.h"
#include "race/clock_text_rise.h"

namespace klondike::testing {
namespace {

TEST(RaceClock, ShowsMinutesAndSecondsAndHoursOnlyWhenAskedTo) {
  struct Case {
    int seconds;
    bool showHour, showSecond;
    const char* shown;
  };
  const Case cases[] = {
      {0, false, true, "00:00"},       {59, false, true, "00:59"},
      {60, false, true, "01:00"},      {75, false, true, "01:15"},
      {3600, false, true, "00:00"},    {3725, false, true, "02:05"},  // whole hours dropped
      {3725, true, true, "01:02:05"},  {3725, true, false, "01:02"},
      {90000, true, true, "01:00:00"},  // a day on, hours start again
  };
  engine::headless::Harness h;
  ClockTextRise& clock = h.world().CreateNode("clock").Add<ClockTextRise>();
  for (const Case& c : cases) {
    clock.timeValue = c.seconds;
    clock.showHour = c.showHour;
    clock.showSecond = c.showSecond;
    EXPECT_EQ(clock.FormatText(), c.shown) << c.seconds;
  }
}

TEST(RaceClock, CountsOnceASecondWhileItRuns) {
  engine::headless::Harness h;
  engine::Node& n = h.world().CreateNode("clock");
  n.visual = engine::Label{};
  ClockTextRise& clock = n.Add<ClockTextRise>();
  h.Step();
  auto shown = [&] { return n.As<engine::Label>()->text; };
  EXPECT_EQ(shown(), "00:00");
  clock.Run();
  clock.Run();  // a second start does not make it go twice as fast
  h.RunFor(2.5f);
  EXPECT_EQ(clock.timeValue, 2);
  EXPECT_EQ(shown(), "00:02");
  clock.Stop();
  h.RunFor(2);
  // The second under way when it stopped is still counted, but no longer shown.
  EXPECT_EQ(clock.timeValue, 3);
  EXPECT_EQ(shown(), "00:02");
}

}  // namespace
}  // namespace klondike::testing
