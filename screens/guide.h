#pragma once

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/visual.h"

namespace engine {
class Node;
}

namespace klondike {

// The how-to-play panel of the game scene: six pages of a picture and a text, a page
// counter, next and previous buttons where there is a page to go to, and a close button.
// Not a dialog: the menu's help button shows its node, closing hides it again.
class Guide : public engine::Behaviour {
 public:
  static constexpr int kPages = 6;

  // A page's picture and the size it is shown at, in canvas units.
  struct Picture {
    engine::SpriteId sprite = engine::kNoSprite;
    engine::Vec2 size;
  };

  engine::Handle<engine::Node> nextBtn;
  engine::Handle<engine::Node> prevBtn;
  std::vector<std::string> contents;  // the page texts, filled when the guide is created
  engine::Handle<engine::Node> image;
  engine::Handle<engine::Node> content;
  engine::Handle<engine::Node> indexText;
  std::vector<Picture> guideImages;  // by page
  int index = 0;

  void OnCreated() override;
  void OnStart() override;
  void UpdateContent();
  void OnNextClick();
  void OnPreviousClick();
  void OnCloseClick();
};

}  // namespace klondike
