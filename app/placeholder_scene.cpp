/*
 * Registers scene 0 as a function that builds one canvas with a green panel and a large title.
 */
#include "app/placeholder_scene.h"

namespace app {

void RegisterPlaceholderScene(engine::World& world) {
  world.RegisterScene(0, [](engine::World& w) {
    engine::Node& canvas = w.CreateCanvas("Placeholder");

    engine::Node& felt = w.CreateNode("Felt", &canvas);
    felt.rect = engine::RectLayout{};
    // Anchors on opposite corners with no extra size stretch the felt over the whole canvas.
    felt.rect->SetAnchors({0, 0}, {1, 1});
    felt.rect->sizeDelta = {0, 0};
    felt.visual = engine::Panel{.color = engine::Color::Rgb(24, 102, 56), .fitRect = true};

    engine::Node& title = w.CreateNode("Title", &canvas);
    title.visual =
        engine::Label{.text = "Klondike", .fontSize = 72, .color = {1, 1, 1, 0.9f}, .bold = true};
  });
}

}  // namespace app
