// The how-to-play guide over the game table.
#include "screens/guide.h"

#include <set>
#include <string>

#include "art/art.h"
#include "engine/core/node.h"
#include "stats/status_bar.h"
#include "table/keyboard_play.h"
#include "tests/screens/settings_fixture.h"

namespace klondike::testing {
namespace {

// What each page says, word for word.
const char* const kPages[6] = {
    "The goal of Klondike is to create a stack of cards from low to high in each of the four "
    "foundation piles in the upper-left corner. Each pile can contain only one suit.",
    "In Klondike, aces are low and kings are high. The four foundation piles must begin with "
    "aces and end with kings.",
    "Below the foundation piles, you can move cards form one column to another. Cards in "
    "columns must be placed in descending order and must alternate between red and black. For "
    "example, you can put a red 4 on a black 5.",
    "You can also move sequential runs of cards between columns. Just click the deepest card in "
    "the run and drag them all to another column.",
    "If you ever here an empty column, you can place a king there or any sequential stack with a "
    "king at its head.",
    "If you get stuck, tap the deck in upper-right conner to draw more cards. If you exhaust the "
    "desk, you can deal it again by tapping the empty deck space.",
};

class GuideTest : public SettingsTest {
 protected:
  void SetUp() override {
    SettingsTest::SetUp();
    Play();
  }
  // A failed assertion here returns from this helper only; the calling test carries on and reports
  // its own failures as well.
  void OpenGuide() {
    Click("Menu/Help");
    ASSERT_TRUE(Visible("Guide"));
  }
  // The page the guide shows, read off the counter, checked against all that goes with it.
  void ExpectPage(int page) {
    // Pages count from 0 here and from 1 on the counter, so page 3 must read "4/6". The trace
    // names the page in a failure, since many calls come from loops.
    SCOPED_TRACE("page " + std::to_string(page + 1));
    EXPECT_EQ(Text("Guide/Index"), std::to_string(page + 1) + "/6");
    EXPECT_EQ(Text("Guide/Content"), kPages[page]);
    // Registering the sprites again must hand back the same ids the scene uses, or this comparison
    // fails for every page.
    EXPECT_EQ(Sprite("Guide/Image"), art::RegisterSprites(h.world()).guidePictures[page]);
    const engine::Rect shown = Find("Guide/Image")->LocalRect();
    EXPECT_FLOAT_EQ(shown.w, art::kGuidePictureWidth);
    EXPECT_FLOAT_EQ(shown.h, art::kGuidePictureHeight);
    EXPECT_EQ(Visible("Guide/Next"), page < 5);
    EXPECT_EQ(Visible("Guide/Previous"), page > 0);
  }
  // Gives the tests the guide itself, so a handler can be called while its button is hidden and
  // cannot be tapped.
  Guide& guide() { return *Find("Guide")->Get<Guide>(); }
  int Moves() { return game().statusBar->GetMove(); }
};

TEST_F(GuideTest, TheSixPagesInOrderWithTheirButtonsAndNoSound) {
  // Taken before the guide opens, so the final check covers the whole visit: one click for the
  // help button and none for the eleven presses inside, five on Next, five on Previous and one on
  // Close.
  const int clicks = Clicks();
  OpenGuide();
  EXPECT_EQ(Clicks(), clicks + 1) << "the help button clicks";
  ExpectPage(0);
  std::set<engine::SpriteId> pictures{Sprite("Guide/Image")};
  for (int page = 1; page < 6; ++page) {
    Click("Guide/Next");
    ExpectPage(page);
    pictures.insert(Sprite("Guide/Image"));
  }
  EXPECT_EQ(pictures.size(), 6u) << "every page has a picture of its own";
  // The Next button is hidden on the last page, so the handler is called directly; it must stay on
  // page 6 rather than run past the end of the texts and pictures.
  guide().OnNextClick();  // past the last page
  ExpectPage(5);
  for (int page = 4; page >= 0; --page) {
    Click("Guide/Previous");
    ExpectPage(page);
  }
  guide().OnPreviousClick();  // before the first
  ExpectPage(0);
  Click("Guide/Close");
  EXPECT_EQ(Clicks(), clicks + 1) << "the guide's own buttons make no sound";
}

TEST_F(GuideTest, F1OpensItAsHelpDoes) {
  const int clicks = Clicks();
  h.Key(engine::Key::F1);
  h.Step();
  EXPECT_TRUE(Visible("Guide"));
  ExpectPage(0);
  EXPECT_EQ(Clicks(), clicks + 1);
}

TEST_F(GuideTest, ClosingOnPageFourOpensOnPageOneAgain) {
  OpenGuide();
  // Three steps from the first page lead to index 3, the fourth page.
  for (int i = 0; i < 3; ++i) Click("Guide/Next");
  ExpectPage(3);
  Click("Guide/Close");
  EXPECT_FALSE(Visible("Guide"));
  OpenGuide();
  ExpectPage(0);
  // A second round, closed from another page, shows that the return to page one also works once
  // the guide has been reopened.
  Click("Guide/Next");
  Click("Guide/Close");
  OpenGuide();
  ExpectPage(0);
}

TEST_F(GuideTest, WhileOpenNeitherTouchesNorKeysReachTheTable) {
  OpenGuide();
  const std::size_t stock = game().stock->children.size();
  // The position is kept so the same spot can be tapped again after closing. That later tap draws
  // one card, which proves the spot was live and that only the open guide held back the first tap.
  const engine::Vec2 stockAt = game().stock->children.back()->Position().xy();
  h.Tap(stockAt);
  h.Drag(game().startStacks[6]->children.back()->Position().xy(), {0, 0});
  // These keys would bring up the keyboard play on the table if they got through, hence the check
  // that it is not shown.
  for (engine::Key key : {engine::Key::Right, engine::Key::Right, engine::Key::Enter}) {
    h.Key(key);
    h.Step();
  }
  Settle();
  EXPECT_EQ(game().stock->children.size(), stock);
  EXPECT_EQ(Moves(), 0);
  EXPECT_FALSE(h.world().FindBehaviour<KeyboardPlay>()->IsShown());
  Click("Guide/Close");
  h.Tap(stockAt);
  Settle();
  EXPECT_EQ(game().stock->children.size(), stock - 1);
}

TEST_F(GuideTest, TheBackKeyClosesTheGuideAloneAndThenPausesTheGame) {
  OpenGuide();
  Click("Guide/Next");
  Back();
  EXPECT_FALSE(Visible("Guide"));
  EXPECT_EQ(Current(), nullptr) << "no pause dialog behind the closing guide";
  // With the guide gone, the same key must now reach the game and bring up the pause.
  Back();
  EXPECT_TRUE(Showing(DialogType::Pause));
  Click("YesButton");
  OpenGuide();
  // The guide was left on its second page by the back key, not by its Close button, and must still
  // start over.
  ExpectPage(0);
}

}  // namespace
}  // namespace klondike::testing
