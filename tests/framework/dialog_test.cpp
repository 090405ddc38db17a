/*
 * Checks the dialog manager: how dialogs open, replace, stack over and close one another, and how
 * the dimming overlay follows them. The manager keeps the open dialogs in a list, with current
 * pointing at the top one, and announces openings and closings through events that the fixture
 * logs. Closing takes effect on that list at once, but nodes are freed at the end of a frame, so
 * tests Step before they look at handles, node counts or the overlay. The second half repeats this
 * with scenes whose controllers ask a question while they load or start.
 */
#include "framework/dialog_overlay.h"
#include "framework/dialog_templates.h"
#include "framework/ok_dialog.h"
#include "services_fixture.h"

using namespace klondike;

namespace {

struct DialogTest : ServicesTest {
  std::vector<std::string> events;
  void SetUp() override {
    ServicesTest::SetUp();
    dialogs().onDialogsOpened.Subscribe([this] { events.push_back("opened"); });
    dialogs().onDialogsClosed.Subscribe([this] { events.push_back("closed"); });
  }
  // Returns whatever is current after the call, which is the new dialog just when it was really
  // shown. Empty functions stand for buttons without an action.
  Dialog* Ask(DialogShow option, std::function<void()> yes = {}, std::function<void()> no = {}) {
    dialogs().ShowYesNoDialog("", "Question?", std::move(yes), std::move(no), option);
    return dialogs().current.Get();
  }
  Dialog* Tell(DialogShow option) {
    dialogs().ShowOkDialog("Title", "Message", {}, option);
    return dialogs().current.Get();
  }
  // The overlay's behaviour is found whether it is on or off; it is switched, not removed, so
  // tests can ask after the last dialog has gone.
  bool OverlayOn() { return h.world().FindBehaviour<DialogOverlay>()->IsOn(); }
  // Waits for pop-ins to end, as a player would before pressing anything.
  void Settle() { h.RunFor(0.5f); }
  void Back() {
    // The key press is acted on during the Step, which also frees the dialog it closes.
    h.Key(engine::Key::Escape);
    h.Step();
  }
  // A piece of the table under the middle of the screen, where the dialogs sit.
  engine::Node& TablePiece() {
    engine::Node& piece = h.world().CreateNode("card");
    piece.hit = engine::HitArea{{1, 1}};
    return piece;
  }
  // The piece sits at the table's origin, so a hit there means that neither a dialog nor the
  // overlay lies over it.
  bool TableTakesTouches(engine::Node& piece) {
    return h.world().HitTest(h.world().TableToScreen({0, 0})) == &piece;
  }
  // Two dialogs showing at once, the second over the first: opened over it, or opened in
  // place of a dialog that was stacked over it (which shows the first one again).
  std::pair<Dialog*, Dialog*> TwoVisible(bool replacingOverAHiddenOne) {
    Dialog* lower = Ask(DialogShow::REPLACE_CURRENT);
    Settle();
    Dialog* upper = nullptr;
    if (replacingOverAHiddenOne) {
      // Traced: the first dialog is hidden under this one. Replacing this one closes it, which
      // shows the first again, and the new dialog then opens on top. Two stay in the list, both
      // visible.
      Tell(DialogShow::STACK);
      Settle();
      upper = Ask(DialogShow::REPLACE_CURRENT);
    } else {
      upper = Tell(DialogShow::OVER_CURRENT);
    }
    Settle();
    EXPECT_TRUE(lower->node().ActiveInHierarchy() && upper->node().ActiveInHierarchy());
    EXPECT_EQ(dialogs().dialogs.size(), 2u);
    return {lower, upper};
  }
};

TEST_F(DialogTest, ReplacingTheCurrentDialogClosesItAndLeavesOneOnTheStack) {
  Dialog* first = Ask(DialogShow::REPLACE_CURRENT);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(dialogs().dialogs.size(), 1u);
  EXPECT_TRUE(first->IsShowing());
  EXPECT_EQ(first->anim->CurrentState(), "show");
  // Taken before the replacement, since the pointer first dangles after the next Step.
  engine::Handle<Dialog> firstRef = first->HandleAs<Dialog>();
  events.clear();
  Dialog* second = Tell(DialogShow::REPLACE_CURRENT);
  // The old dialog closes before the new one opens, and both happen inside the call, without a
  // Step.
  EXPECT_EQ(events, (std::vector<std::string>{"closed", "opened"}));
  EXPECT_EQ(dialogs().dialogs.size(), 1u);
  EXPECT_EQ(dialogs().current.Get(), second);
  h.Step();
  EXPECT_FALSE(firstRef) << "the replaced dialog is destroyed";
  // Still on after the change of dialogs, although a "closed" was announced in between.
  EXPECT_TRUE(OverlayOn());
}

TEST_F(DialogTest, StackingHidesTheCurrentAndClosingTheTopShowsItAgain) {
  Dialog* below = Ask(DialogShow::REPLACE_CURRENT);
  Settle();
  Dialog* top = Tell(DialogShow::STACK);
  // Hidden means the node is deactivated and no longer counts as showing, but the dialog keeps its
  // place in the list.
  EXPECT_FALSE(below->node().ActiveSelf());
  EXPECT_FALSE(below->IsShowing());
  EXPECT_EQ(dialogs().dialogs.size(), 2u);
  Settle();
  top->Close();
  EXPECT_EQ(dialogs().current.Get(), below);
  EXPECT_TRUE(below->node().ActiveSelf());
  EXPECT_TRUE(below->IsShowing());
  EXPECT_EQ(below->anim->CurrentState(), "show") << "the hidden dialog pops in again";
  EXPECT_EQ(dialogs().dialogs.size(), 1u);
}

TEST_F(DialogTest, ReplacingOverAHiddenDialogReshowsItAndOpensTheNewOneOnTop) {
  Dialog* hidden = Ask(DialogShow::REPLACE_CURRENT);
  Settle();
  Tell(DialogShow::STACK);
  Settle();
  Dialog* fresh = Ask(DialogShow::REPLACE_CURRENT);
  // The two are the formerly hidden one and the new one; the dialog that was stacked between them
  // has been closed.
  EXPECT_EQ(dialogs().dialogs.size(), 2u);
  EXPECT_EQ(dialogs().current.Get(), fresh);
  EXPECT_TRUE(hidden->node().ActiveSelf());
  EXPECT_TRUE(fresh->node().ActiveSelf());
}

TEST_F(DialogTest, TheNumericEntryPointShowsNothingWhileADialogIsOpen) {
  Dialog* open = Ask(DialogShow::REPLACE_CURRENT);
  // Counted before the call, because the refused dialog is built first and then destroyed; its
  // nodes leave the count at the end of the next frame.
  const std::size_t nodes = h.world().NodeCount();
  dialogs().ShowDialog(static_cast<int>(DialogType::Ok));
  EXPECT_EQ(dialogs().current.Get(), open);
  h.Step();
  EXPECT_EQ(h.world().NodeCount(), nodes) << "the new dialog was destroyed unshown";
  open->Close();
  // The same call succeeds straight after Close: the check looks at what is showing, not at nodes
  // still waiting to be freed.
  dialogs().ShowDialog(static_cast<int>(DialogType::Ok));
  EXPECT_TRUE(dialogs().IsDialogShowing(DialogType::Ok));
}

TEST_F(DialogTest, BackKeyClosesTheTopAndTheOverlayGoesOffWithTheLast) {
  Ask(DialogShow::REPLACE_CURRENT);
  h.Step();
  EXPECT_TRUE(OverlayOn());
  h.Key(engine::Key::Escape);
  h.Step();
  EXPECT_FALSE(dialogs().IsDialogShowing());
  EXPECT_FALSE(OverlayOn());
  EXPECT_TRUE(dialogs().dialogs.empty());
}

TEST_F(DialogTest, WithTwoDialogsShowingTheBackKeyClosesOnlyTheUpperOne) {
  engine::Node& piece = TablePiece();
  // Both ways of getting two visible dialogs must behave alike. The second pass also relies on the
  // first having left nothing open.
  for (const bool replacing : {false, true}) {
    auto [lower, upper] = TwoVisible(replacing);
    engine::Handle<Dialog> lowerRef = lower->HandleAs<Dialog>();
    engine::Handle<Dialog> upperRef = upper->HandleAs<Dialog>();
    Back();
    EXPECT_FALSE(upperRef) << replacing;
    ASSERT_TRUE(lowerRef) << replacing;
    EXPECT_EQ(dialogs().current.Get(), lower) << replacing;
    EXPECT_TRUE(lower->IsShowing()) << replacing;
    EXPECT_EQ(dialogs().dialogs.size(), 1u) << replacing;
    EXPECT_TRUE(OverlayOn()) << replacing;
    Settle();
    Back();
    EXPECT_FALSE(lowerRef) << replacing;
    EXPECT_FALSE(dialogs().IsDialogShowing()) << replacing;
    EXPECT_TRUE(dialogs().dialogs.empty()) << replacing;
    EXPECT_FALSE(OverlayOn()) << replacing;
    // An overlay that was left over would take this touch even with the list empty.
    EXPECT_TRUE(TableTakesTouches(piece)) << replacing;
  }
}

TEST_F(DialogTest, ClosingTheUpperDialogSkipsALowerOneThatIsAlreadyGone) {
  // The lower dialog closes itself (its own button) in the very frame the upper one closes,
  // so it is marked for destruction but not yet freed when the manager looks beneath.
  engine::Node& piece = TablePiece();
  auto [lower, upper] = TwoVisible(false);
  events.clear();
  // Closing the lower dialog leaves the upper one current, and no event has to come from it.
  lower->Close();
  upper->Close();
  EXPECT_FALSE(dialogs().IsDialogShowing());
  EXPECT_TRUE(dialogs().dialogs.empty());
  // Two dialogs closed but one event was sent: the manager found nothing alive beneath the upper
  // one, so it did not show the lower one again.
  EXPECT_EQ(events, (std::vector<std::string>{"closed"}));
  h.Step();
  EXPECT_FALSE(OverlayOn());
  EXPECT_TRUE(TableTakesTouches(piece));
}

TEST_F(DialogTest, ADialogDestroyedWithoutClosingCountsAsClosed) {
  engine::Node& piece = TablePiece();
  auto [lower, upper] = TwoVisible(false);
  // Goes past Close on purpose: the manager has to notice the destruction itself, take the dialog
  // off the list and make the one beneath current.
  h.world().Destroy(upper->node());
  h.Step();
  EXPECT_EQ(dialogs().current.Get(), lower);
  EXPECT_EQ(dialogs().dialogs.size(), 1u);
  EXPECT_TRUE(OverlayOn());
  h.world().Destroy(lower->node());
  h.Step();
  EXPECT_FALSE(dialogs().IsDialogShowing());
  EXPECT_TRUE(dialogs().dialogs.empty());
  EXPECT_FALSE(OverlayOn());
  EXPECT_TRUE(TableTakesTouches(piece));
}

TEST_F(DialogTest, ATemplateOfTheWrongKindLeavesNothingOnTheScreen) {
  // The slot for Ok dialogs now builds a Yes/No dialog, so what ShowOkDialog gets is not of the
  // type it asks for.
  dialogs().baseDialogs[static_cast<int>(DialogType::Ok)] = YesNoDialogTemplate();
  const std::size_t nodes = h.world().NodeCount();
  dialogs().ShowOkDialog("", "Hello", {}, DialogShow::REPLACE_CURRENT);
  h.Step();
  EXPECT_FALSE(dialogs().IsDialogShowing());
  EXPECT_FALSE(OverlayOn());
  // Equal again after a frame: what was built from the mismatched template has been destroyed, not
  // left hidden.
  EXPECT_EQ(h.world().NodeCount(), nodes);
}

TEST_F(DialogTest, ASceneLoadClosesEveryOpenDialog) {
  h.world().RegisterScene(1, [](engine::World& w) { w.CreateNode("table"); });
  // A scene is in place before the first dialog opens, so the loads inside the loop leave a
  // running scene.
  h.world().LoadScene(1);
  h.Step();
  int heard = 0;
  for (const bool stacked : {false, true}) {
    Dialog* first = Ask(DialogShow::REPLACE_CURRENT);
    Settle();
    // Handles, not pointers, because the scene load frees the dialogs and the last check asks
    // whether they are gone.
    std::vector<engine::Handle<Dialog>> open{first->HandleAs<Dialog>()};
    if (stacked) open.push_back(Tell(DialogShow::STACK)->HandleAs<Dialog>());
    heard = 0;
    for (auto& d : open) d->onDialogClosed.Subscribe([&](Dialog*) { ++heard; });
    events.clear();
    h.world().LoadScene(1);
    h.Step();
    EXPECT_FALSE(dialogs().IsDialogShowing()) << stacked;
    EXPECT_TRUE(dialogs().dialogs.empty()) << stacked;
    EXPECT_FALSE(OverlayOn()) << stacked;
    // One "closed" even with two dialogs in the list: the load does not bring the hidden one back
    // and close it in turn.
    EXPECT_EQ(events, (std::vector<std::string>{"closed"})) << stacked;
    EXPECT_EQ(heard, 1) << stacked << ": the showing one closes, a hidden one just goes";
    for (auto& d : open) EXPECT_FALSE(d) << stacked;
  }
}

TEST_F(DialogTest, KindQueriesAndCloseByKind) {
  Ask(DialogShow::REPLACE_CURRENT);
  EXPECT_TRUE(dialogs().IsDialogShowing(DialogType::YesNo));
  EXPECT_FALSE(dialogs().IsDialogShowing(DialogType::Ok));
  // Names a kind that is not the one showing, so the open Yes/No dialog stays.
  dialogs().CloseDialog(DialogType::Win);
  EXPECT_TRUE(dialogs().IsDialogShowing(DialogType::YesNo));
  dialogs().CloseDialog(DialogType::YesNo);
  EXPECT_FALSE(dialogs().IsDialogShowing());
  EXPECT_FALSE(dialogs().IsDialogShowing(DialogType::YesNo));
}

TEST_F(DialogTest, ButtonsRunTheirActionThenClickThenClose) {
  struct Case {
    const char* button;
    bool withActions;
    int yes, no, clicks;
  };
  // With and without actions: a button that has none still clicks once and closes its dialog.
  for (const Case& c : {Case{"YesButton", true, 1, 0, 1}, Case{"NoButton", true, 0, 1, 1},
                        Case{"YesButton", false, 0, 0, 1}, Case{"NoButton", false, 0, 0, 1}}) {
    int yes = 0, no = 0;
    // Forgets the clicks of the previous case, since the counts are compared per case.
    h.audio().Clear();
    Dialog* d = c.withActions ? Ask(
                                    DialogShow::REPLACE_CURRENT, [&] { ++yes; }, [&] { ++no; })
                              : Ask(DialogShow::REPLACE_CURRENT);
    Settle();
    engine::Node* button = d->node().Find(c.button);
    ASSERT_NE(button, nullptr);
    h.Tap(button->WorldPosition().xy());
    EXPECT_EQ(yes, c.yes) << c.button;
    EXPECT_EQ(no, c.no) << c.button;
    EXPECT_EQ(h.audio().Heard("Button"), c.clicks) << c.button;
    EXPECT_FALSE(dialogs().IsDialogShowing()) << c.button;
  }
}

TEST_F(DialogTest, OkButtonClicksTwiceAroundItsAction) {
  int ok = 0;
  dialogs().ShowOkDialog(
      "", "Can't connect", [&] { ++ok; }, DialogShow::REPLACE_CURRENT);
  Settle();
  h.Tap(dialogs().current->node().Find("OkButton")->WorldPosition().xy());
  EXPECT_EQ(ok, 1);
  // One click more than the Yes and No buttons make for the same tap.
  EXPECT_EQ(h.audio().Heard("Button"), 2);
}

TEST_F(DialogTest, AnActionThatOpensAnotherDialogReplacesItsOwn) {
  Dialog* first = Ask(DialogShow::REPLACE_CURRENT,
                      [&] { dialogs().ShowOkDialog("", "Next", {}, DialogShow::REPLACE_CURRENT); });
  Settle();
  // The cast holds because Ask creates a Yes/No dialog. Calling the handler directly leaves out
  // the tap and the hit test.
  static_cast<YesNoDialog*>(first)->OnYesClick();
  // The handler closes its dialog after running the action, and by then the action has put another
  // one in its place. That later close must leave the new dialog alone.
  EXPECT_TRUE(dialogs().IsDialogShowing(DialogType::Ok));
  EXPECT_EQ(dialogs().dialogs.size(), 1u);
  h.Step();
  // Asked again after the frame in which the replaced dialog is freed, because its destruction
  // must not take the new one off the list either.
  EXPECT_TRUE(dialogs().IsDialogShowing(DialogType::Ok));
}

TEST_F(DialogTest, ShowingDuringThePopInOnlyActivates) {
  Dialog* d = Ask(DialogShow::REPLACE_CURRENT);
  // Sets the flag by hand to get a dialog that is active and still playing "show" but does not
  // count as showing.
  d->isShowing = false;
  d->Show();  // still in "show": not available
  EXPECT_FALSE(d->IsShowing());
  // Holds the name of the clip that was still playing when Show was called.
  EXPECT_EQ(d->info, "show");
  d->Close();  // ignored while not showing
  h.Step();
  EXPECT_TRUE(d->node().ActiveSelf());
}

TEST_F(DialogTest, OverlayTakesTouchesMeantForTheTableWhileADialogIsOpen) {
  engine::Node& card = h.world().CreateNode("card");
  card.hit = engine::HitArea{{1, 1}};
  Ask(DialogShow::REPLACE_CURRENT);
  EXPECT_NE(h.world().HitTest(h.world().TableToScreen({0, 3})), &card);
  dialogs().CloseCurrentDialog();
  h.Step();
  EXPECT_EQ(h.world().HitTest(h.world().TableToScreen({0, 0})), &card);
}

}  // namespace

namespace {

// A scene's controller the way the game's are: it makes the services when it is created and
// asks its question when the scene starts (or, in scene 2, as soon as it is created).
struct Asks : engine::Behaviour {
  std::string question;
  // Set by the scene's builder after Add, so it works because OnCreated runs once the builder is
  // done.
  bool whenCreated = false;
  void OnCreated() override {
    // Comes before any question, as Ask goes through the controller instance that the services
    // provide.
    EnsureServices(world());
    if (whenCreated) Ask();
  }
  void OnStart() override {
    if (!whenCreated) Ask();
  }
  void Ask() {
    DialogController::instance->ShowYesNoDialog("", question, {}, {}, DialogShow::REPLACE_CURRENT);
  }
};

// Sets up no services itself; the controller in the first loaded scene does, as part of what is
// tested.
struct SceneQuestionTest : StoreTest {
  void SetUp() override {
    StoreTest::SetUp();
    for (int scene : {0, 1, 2})
      h.world().RegisterScene(scene, [scene](engine::World& w) {
        // The builder runs later, at each load, which is why scene is captured by value and the
        // nodes are made in here.
        engine::Node& table = w.CreateNode("table");
        table.hit = engine::HitArea{{1, 1}};
        Asks& controller = w.CreateNode("controller").Add<Asks>();
        // Filled in after Add. Scene 2 asks in OnCreated and still shows "Scene 2", so the hook
        // sees these values.
        controller.question = "Scene " + std::to_string(scene);
        controller.whenCreated = scene == 2;
      });
  }
  bool OverlayOn() { return h.world().FindBehaviour<DialogOverlay>()->IsOn(); }
  bool TableTakesTouches() {
    const engine::Node* hit = h.world().HitTest(h.world().TableToScreen({0, 0}));
    // The null check matters: with no hit and no table, two null pointers would compare equal and
    // count as a touch.
    return hit && hit == h.world().FindRoot("table");
  }
  std::string Asked() {
    Dialog* d = DialogController::instance->current.Get();
    // Empty text stands for no dialog, so a lost question fails the comparison instead of crashing
    // the test.
    return d ? d->message->As<engine::Label>()->text : "";
  }
};

TEST_F(SceneQuestionTest, AQuestionEverySceneAsksIsDimmedTheFirstScenesToo) {
  h.world().LoadScene(0);
  h.Step();
  EXPECT_EQ(Asked(), "Scene 0");
  EXPECT_TRUE(OverlayOn());
  EXPECT_FALSE(TableTakesTouches());

  // The next scene's question replaces the first scene's, which goes with its scene.
  engine::Handle<Dialog> first = DialogController::instance->current;
  h.world().LoadScene(1);
  // Two steps: the first makes the switch, the second runs the new controller's OnStart, which
  // asks the question.
  h.Step();
  h.Step();
  EXPECT_FALSE(first);
  EXPECT_EQ(Asked(), "Scene 1");
  EXPECT_EQ(DialogController::instance->dialogs.size(), 1u);
  EXPECT_TRUE(OverlayOn());
  EXPECT_FALSE(TableTakesTouches());

  // A question asked while the next scene is being made outlives the end of its loading.
  h.world().LoadScene(2);
  // One step is enough here, because the question comes from OnCreated during the switch itself.
  // The same switch closes scene 1's dialog, and that clean-up must spare the one just opened.
  h.Step();
  EXPECT_EQ(Asked(), "Scene 2");
  // Exactly one: scene 1's question has left the list and scene 2's is on it.
  EXPECT_EQ(DialogController::instance->dialogs.size(), 1u);
  EXPECT_TRUE(OverlayOn());
  EXPECT_FALSE(TableTakesTouches());
}

}  // namespace
