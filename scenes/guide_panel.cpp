// The how-to-play panel over the game table: a page's picture and text, the page counter,
// the buttons to turn the pages and to close.
#include <string>

#include "art/art.h"
#include "engine/core/controls.h"
#include "engine/core/node.h"
#include "framework/ui.h"
#include "scenes/game_scene_parts.h"
#include "screens/guide.h"

namespace klondike {
namespace {

constexpr engine::Vec2 kPanelSize{640, 700};
constexpr engine::Vec2 kPageButton{180, 76};

// A guide button: plain, since the guide's buttons make no sound.
engine::Node& GuideButton(engine::Node& panel, const std::string& name, const std::string& text,
                          engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size,
                          engine::Color color, engine::Handle<Guide> guide,
                          void (Guide::*action)()) {
  return ui::TextButton(panel, name, text, anchor, position, size, color, [guide, action] {
    if (Guide* g = guide.Get()) (g->*action)();
  });
}

}  // namespace

engine::Node& BuildGuide(engine::Node& canvas, const art::Sprites& sprites) {
  engine::Node& root = ui::Fill(canvas, "Guide");
  root.visual = engine::Overlay{engine::Color{0.03f, 0.06f, 0.04f, 0.62f}};
  // While it is open, no touch reaches the table or the bars beneath.
  root.hit = engine::HitArea{};
  root.hit->fullScreen = true;
  auto& guide = root.Add<Guide>();
  const auto handle = guide.HandleAs<Guide>();

  engine::Node& panel = ui::Sheet(root, "Panel", kPanelSize);

  ui::Text(panel, "Title", "How to play", 38, ui::colors::kInk, {0.5f, 1}, {0, -50}, 0, true);
  engine::Node& picture =
      ui::Picture(ui::Box(panel, "Image", {0.5f, 1}, {0, -100 - art::kGuidePictureHeight / 2},
                          {art::kGuidePictureWidth, art::kGuidePictureHeight}),
                  engine::kNoSprite);
  guide.image = picture.handle();
  engine::Node& text =
      ui::Text(panel, "Content", "", 26, ui::colors::kInk, {0.5f, 1}, {0, -396}, kPanelSize.x - 70);
  // The text hangs from the top of its box, so a longer page grows downwards.
  text.rect->pivot = {0.5f, 1};
  auto* label = text.As<engine::Label>();
  label->pivot = {0.5f, 1};
  label->align = engine::TextAlign::Left;
  guide.content = text.handle();
  guide.indexText =
      ui::Text(panel, "Index", "", 30, ui::colors::kInk, {0.5f, 0}, {0, 54}, 0, true).handle();
  for (int page = 0; page < art::kGuidePages; ++page)
    guide.guideImages.push_back(
        {sprites.guidePictures[page], {art::kGuidePictureWidth, art::kGuidePictureHeight}});

  guide.prevBtn = GuideButton(panel, "Previous", "Back", {0.5f, 0}, {-200, 54}, kPageButton,
                              ui::colors::kNeutral, handle, &Guide::OnPreviousClick)
                      .handle();
  guide.nextBtn = GuideButton(panel, "Next", "Next", {0.5f, 0}, {200, 54}, kPageButton,
                              ui::colors::kConfirm, handle, &Guide::OnNextClick)
                      .handle();
  GuideButton(panel, "Close", "\u00d7", {1, 1}, {-46, -46}, {64, 64}, ui::colors::kCancel, handle,
              &Guide::OnCloseClick);
  root.SetActive(false);
  return root;
}

}  // namespace klondike
