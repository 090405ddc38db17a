/*
 * Turns what is on screen into plain values a test can compare: switch states, highlighted
 * options, sprites and label texts. Each reader looks its node up again, so its answer belongs to
 * the current scene and frame. The actions wait before they return, so a test can read or tap
 * straight after them.
 */
#include "tests/screens/settings_fixture.h"

#include "engine/core/controls.h"
#include "engine/core/node.h"
#include "framework/music.h"
#include "scenes/scenes.h"
#include "screens/radio_group.h"

namespace klondike::testing {

void SettingsTest::SetUp() {
  // The base has to come first: it registers the scenes that OpenHome loads.
  ScreensTest::SetUp();
  OpenHome();
}

void SettingsTest::Open(const std::string& button) {
  Click(button);
  h.Frames(2);
}

bool SettingsTest::Visible(const std::string& path) {
  const engine::Node* n = Find(path);
  return n && n->ActiveInHierarchy();
}

bool SettingsTest::SwitchOn(const std::string& row) {
  const engine::Node* n = Find(row + "/Switch");
  const auto* toggle = n ? n->Get<engine::Toggle>() : nullptr;
  // A missing switch fails the test but goes on and reads as off; a fatal assertion cannot be used
  // in a function that returns a value.
  EXPECT_NE(toggle, nullptr) << row;
  return toggle && toggle->IsOn();
}

int SettingsTest::Highlighted(const std::string& path) {
  const engine::Node* n = Find(path);
  const RadioGroup* group = n ? n->Get<RadioGroup>() : nullptr;
  if (!group) {
    ADD_FAILURE() << "no option group at " << path;
    // Differs from -1 and -2, so a missing group is not mistaken for one with no highlight or
    // several.
    return -3;
  }
  // The first visible highlight sets its index, and a further one turns the result into -2 for
  // good. With 0 and 2 visible it goes -1, 0, -2.
  int shown = -1;
  for (std::size_t i = 0; i < group->highlights.size(); ++i)
    if (const engine::Node* h = group->highlights[i].Get(); h && h->ActiveInHierarchy())
      shown = shown == -1 ? static_cast<int>(i) : -2;
  return shown;
}

engine::SpriteId SettingsTest::Sprite(const std::string& path) {
  const engine::Node* n = Find(path);
  const auto* image = n ? n->As<engine::Image>() : nullptr;
  return image ? image->sprite : engine::kNoSprite;
}

std::string SettingsTest::Text(const std::string& path) {
  const engine::Node* n = Find(path);
  const auto* label = n ? n->As<engine::Label>() : nullptr;
  return label ? label->text : "<no label at " + path + ">";
}

bool SettingsTest::MusicPlaying() const {
  const Music* music = Music::instance.Get();
  return music && music->audioSource && music->audioSource->IsPlaying();
}

void SettingsTest::GoHome() {
  Click("Menu/Pause");
  h.Frames(2);
  // In the pause dialog this button leads home.
  Click("NoButton");
  h.Frames(2);
  ASSERT_EQ(h.world().CurrentScene(), kHomeScene);
}

int SettingsTest::CardsDrawn() {
  Settle();
  const std::size_t before = game().shownUpStock->children.size();
  const auto& stock = game().stock->children;
  if (stock.empty()) {
    ADD_FAILURE() << "the stock is empty";
    return -1;
  }
  // The last child is the top card of the stock.
  h.Tap(stock.back()->Position().xy());
  Settle();
  return static_cast<int>(game().shownUpStock->children.size() - before);
}

}  // namespace klondike::testing
