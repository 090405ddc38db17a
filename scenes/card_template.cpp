/*
 * Builds a card's node tree as a reusable template: a root that takes touches, with a front and a
 * back picture as its children. The pictures get no sprite here; the card receives both sprite
 * lists and handles to its two sides. The ghost variant runs the card template first and then
 * alters the result.
 */
#include "art/art.h"
#include "engine/core/animator.h"
#include "engine/core/node.h"
#include "scenes/game_scene_parts.h"
#include "table/card.h"

namespace klondike {
namespace {
constexpr float kGhostAlpha = 0.8f;
}  // namespace

engine::Template CardTemplate(const art::Sprites& sprites) {
  // Copied, so that the template, which runs later, needs nothing from `sprites` by then.
  const std::vector<engine::SpriteId> faces = sprites.cardImages;
  const std::vector<engine::SpriteId> backs = sprites.backImages;
  return [faces, backs](engine::Node& root) {
    engine::World& world = root.world();
    const engine::Vec2 size{art::kCardWidth, art::kCardHeight};
    root.hit = engine::HitArea{size};

    engine::Node& front = world.CreateNode("front", &root);
    engine::Image face;
    face.size = size;
    front.visual = face;
    front.SetActive(false);  // a new card lies face down
    engine::Node& back = world.CreateNode("back", &root);
    engine::Image backImage;
    backImage.size = size;
    back.visual = backImage;

    Card& card = root.Add<Card>();
    card.front = front.handle();
    card.back = back.handle();
    card.cardImages = faces;
    card.backImages = backs;
    art::AddCardClips(root.Add<engine::Animator>());
  };
}

engine::Template GhostCardTemplate(const art::Sprites& sprites, bool faceUp) {
  const engine::Template card = CardTemplate(sprites);
  return [card, faceUp](engine::Node& root) {
    card(root);
    root.hit.reset();
    for (const char* side : {"front", "back"})
      if (engine::Node* n = root.Find(side))
        if (auto* image = n->As<engine::Image>()) image->alpha = kGhostAlpha;
    // The card template leaves the back showing, so a face-up ghost swaps the sides and sets the
    // card's flag to match.
    if (faceUp) {
      root.Find("front")->SetActive(true);
      root.Find("back")->SetActive(false);
      root.Get<Card>()->showing = true;
    }
  };
}

}  // namespace klondike
