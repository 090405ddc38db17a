// The option groups of the settings and theme dialogs open on the stored choice and store
// only what a confirm leaves selected; a stored number no option has selects nothing.
#include "screens/radio_group.h"

#include <string>
#include <vector>

#include "engine/core/node.h"
#include "tests/screens/settings_fixture.h"

namespace klondike::testing {
namespace {

struct Stored {
  const char* button;  // on the home screen
  const char* group;
  const char* key;
  std::vector<std::string> options;  // the options' buttons, in option order
};

const Stored kGroups[] = {
    {"Settings", "DrawMode", "draw_mode", {"DrawOne", "DrawThree"}},
    {"Theme", "Faces", "front_pref", {"Faces0", "Faces1", "Faces2"}},
    {"Theme", "Backs", "back_pref", {"Backs0", "Backs1", "Backs2", "Backs3"}},
    {"Theme", "Tables", "background_pref", {"Tables0", "Tables1", "Tables2", "Tables3"}},
};

using RadioGroupTest = SettingsTest;

TEST_F(RadioGroupTest, OpensOnTheStoredOptionAndAConfirmStoresItBackUnchanged) {
  for (const Stored& g : kGroups) {
    const int count = static_cast<int>(g.options.size());
    for (int stored : {0, 1, count - 1, count, 7, -1}) {
      SCOPED_TRACE(std::string(g.group) + " stored " + std::to_string(stored));
      prefs().SetInt(g.key, stored);
      Open(g.button);
      const bool exists = stored >= 0 && stored < count;
      EXPECT_EQ(Highlighted(g.group), exists ? stored : -1);
      EXPECT_EQ(Find(g.group)->Get<RadioGroup>()->GetSelectedIndex(), stored);
      Click("YesButton");
      EXPECT_EQ(Current(), nullptr);
      EXPECT_EQ(prefs().GetInt(g.key, -99), stored);
    }
  }
}

TEST_F(RadioGroupTest, ATapMovesTheHighlightAndStoresNothingUntilConfirmed) {
  for (const Stored& g : kGroups) {
    SCOPED_TRACE(g.group);
    prefs().SetInt(g.key, 9);  // no option: nothing highlighted to begin with
    Open(g.button);
    for (int option : {static_cast<int>(g.options.size()) - 1, 0, 1}) {
      Click(std::string(g.group) + "/" + g.options[option]);
      EXPECT_EQ(Highlighted(g.group), option);
      EXPECT_EQ(prefs().GetInt(g.key, -99), 9);
    }
    Click("YesButton");
    EXPECT_EQ(prefs().GetInt(g.key, -99), 1);
  }
}

}  // namespace
}  // namespace klondike::testing
