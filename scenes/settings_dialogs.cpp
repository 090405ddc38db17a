// The settings and theme dialogs: their switches and option groups, each option showing what
// it chooses.
#include "scenes/settings_dialogs.h"

#include <string>
#include <vector>

#include "art/art.h"
#include "engine/core/controls.h"
#include "engine/core/node.h"
#include "framework/dialog_templates.h"
#include "framework/ui.h"
#include "screens/radio_group.h"
#include "screens/settings_dialog.h"
#include "screens/theme_dialog.h"

namespace klondike {
namespace {

constexpr engine::Color kHighlight = engine::Color::Rgb(232, 170, 40);
constexpr float kCaptionSize = 26;

// The card every face theme is shown by: a diamond, whose colour and index tell the three
// apart at a glance.
constexpr int kSampleCard = 2 * 13 + 6;  // the seven of diamonds

// Makes `option` a tappable option of `group` with number `index`.
void Option(engine::Node& option, RadioGroup& group, int index) {
  // The click holds a handle, not a reference, so a tap that comes after the group has gone does
  // nothing.
  ui::Clickable(option, [g = group.HandleAs<RadioGroup>(), index] {
    if (RadioGroup* radio = g.Get()) radio->OnItemClick(index);
  });
}

// A row of pictures, one option each, with a gold frame around the chosen one.
RadioGroup& PictureGroup(engine::Node& panel, const std::string& name, const std::string& caption,
                         float top, const std::vector<engine::SpriteId>& pictures,
                         engine::Vec2 size, float spacing, const char* key) {
  ui::Text(panel, name + "Caption", caption, kCaptionSize, ui::colors::kInk, {0.5f, 1}, {0, top}, 0,
           true);
  // The row's centre lies 38 plus half a picture below the caption: with top -106 and pictures 94
  // high, that is -106 - 38 - 47 = -191.
  engine::Node& row = ui::Box(panel, name, {0.5f, 1}, {0, top - 38 - size.y / 2},
                              {spacing * pictures.size(), size.y + 16});
  auto& group = row.Add<RadioGroup>();
  group.preferenceKey = key;
  // Centres the options on the row: four pictures 140 apart would stand at -210, -70, 70 and 210.
  // With no pictures the unsigned size() - 1 wraps, but the loop then never uses the value.
  const float first = -spacing * (pictures.size() - 1) / 2.f;
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    engine::Node& option = ui::Picture(
        ui::Box(row, name + std::to_string(i), {0.5f, 0.5f}, {first + spacing * i, 0}, size),
        pictures[i]);
    Option(option, group, static_cast<int>(i));
    engine::Node& frame =
        ui::Box(option, "Highlight", {0.5f, 0.5f}, {0, 0}, size + engine::Vec2{14, 14});
    // The fill is fully transparent so the picture shows through, and only the border is seen. The
    // frame reaches 7 units past the picture on each side.
    engine::Panel ring;
    ring.fitRect = true;
    ring.radius = 12;
    ring.color = engine::Color{0, 0, 0, 0};
    ring.borderWidth = 5;
    ring.borderColor = kHighlight;
    frame.visual = ring;
    // Pushed in the loop's order, so a highlight's position in the list equals the index its
    // option passes to OnItemClick.
    group.highlights.push_back(frame.handle());
  }
  return group;
}

// One line of the draw-mode choice: a radio ring, filled while chosen, and its text.
engine::Node& RadioRow(engine::Node& parent, const std::string& name, const std::string& text,
                       float y, const art::Sprites& sprites) {
  engine::Node& row = ui::Box(parent, name, {0.5f, 0.5f}, {0, y}, {420, 70});
  // SettingsDialogTemplate finds the filled ring by the path "Radio/Highlight" and uses the result
  // unchecked, so these two names must change together with that path.
  engine::Node& ring =
      ui::Picture(ui::Box(row, "Radio", {0, 0.5f}, {24, 0}, {48, 48}), sprites.radioOff);
  ui::Picture(ui::Fill(ring, "Highlight"), sprites.radioOn);
  engine::Node& label = ui::Text(row, "Label", text, 32, ui::colors::kInk, {0, 0.5f}, {68, 0});
  // With the pivot at the left edge the text starts at x 68 whatever its length, and the rows line
  // up.
  label.As<engine::Label>()->pivot = {0, 0.5f};
  return row;
}

}  // namespace

engine::Template SettingsDialogTemplate(const art::Sprites& sprites) {
  // The sprites are captured by value, because the template runs later, when the caller's
  // reference may no longer be valid.
  return [sprites](engine::Node& root) {
    auto& dialog = root.Add<SettingsDialog>();
    engine::Node& panel = TitledFrame(root, dialog, {600, 640}, "Settings");
    const auto d = dialog.HandleAs<SettingsDialog>();
    auto changed = [d] {
      if (SettingsDialog* settings = d.Get()) settings->OnTongleChanged();
    };
    // Captures by reference, which is enough because it is called only while the dialog is being
    // built. The switches keep `changed`, which holds just the dialog's handle.
    auto row = [&](const char* name, const char* text, float y) {
      return ui::Switch(panel, name, text, {0, y}, 440, sprites.switchOn, sprites.switchOff,
                        changed)
          .HandleAs<engine::Toggle>();
    };
    dialog.music = row("Music", "Music", 200);
    dialog.sound = row("Sound", "Sound", 125);
    dialog.winnableMark = row("WinnableMark", "Winnable mark", 50);
    engine::Node& modes = ui::Box(panel, "DrawMode", {0.5f, 0.5f}, {0, -90}, {440, 160});
    ui::Text(modes, "Caption", "Draw from the stock", kCaptionSize, ui::colors::kInk, {0.5f, 1},
             {0, 0}, 0, true);
    auto& group = modes.Add<RadioGroup>();
    group.preferenceKey = "draw_mode";
    const char* texts[2] = {"One card at a time", "Three cards at a time"};
    // Option 0 is one card and option 1 is three; the rows sit at y 10 and -54. Reordering the
    // texts would change what each index means.
    for (int i = 0; i < 2; ++i) {
      engine::Node& row =
          RadioRow(modes, i == 0 ? "DrawOne" : "DrawThree", texts[i], 10 - 64.f * i, sprites);
      Option(row, group, i);
      group.highlights.push_back(row.Find("Radio/Highlight")->handle());
    }
    dialog.drawMode = group.HandleAs<RadioGroup>();
    AddYesNoButtons(panel, dialog, "OK", "Cancel");
  };
}

engine::Template ThemeDialogTemplate(const art::Sprites& sprites) {
  return [sprites](engine::Node& root) {
    auto& dialog = root.Add<ThemeDialog>();
    engine::Node& panel = TitledFrame(root, dialog, {660, 700}, "Theme");
    const engine::Vec2 card{68, 94};
    std::vector<engine::SpriteId> faces;
    // The card images run 52 to a theme, so the sample, card 32 of its theme, is image 32 for
    // theme 0 and image 84 for theme 1.
    for (int t = 0; t < art::kFaceThemes; ++t)
      faces.push_back(sprites.cardImages[t * 52 + kSampleCard]);
    dialog.front = PictureGroup(panel, "Faces", "Cards", -106, faces, card, 150, "front_pref")
                       .HandleAs<RadioGroup>();
    dialog.back =
        PictureGroup(panel, "Backs", "Backs", -276, sprites.backImages, card, 140, "back_pref")
            .HandleAs<RadioGroup>();
    // BackgroundChanger reads "background_pref" as an index into sprites.backgrounds, so the
    // swatches have to follow the same order.
    dialog.background = PictureGroup(panel, "Tables", "Table", -446, sprites.tableSwatches,
                                     {100, 64}, 140, "background_pref")
                            .HandleAs<RadioGroup>();
    AddYesNoButtons(panel, dialog, "OK", "Cancel");
  };
}

}  // namespace klondike
