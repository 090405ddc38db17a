/*
 * Builds canvas nodes with their layout, look and input in place. Box and Span create the child
 * and its rectangle; the other builders start from one of these or, like Picture and Clickable,
 * dress a node they are given. Nothing is kept between calls, and nodes are returned by reference
 * so that calls can be nested.
 */
#include "framework/ui.h"

#include "engine/core/controls.h"
#include "engine/core/world.h"

namespace klondike::ui {

engine::Node& Box(engine::Node& parent, const std::string& name, engine::Vec2 anchor,
                  engine::Vec2 position, engine::Vec2 size, engine::Vec2 pivot) {
  engine::Node& n = parent.world().CreateNode(name, &parent);
  n.rect = engine::RectLayout{};
  n.rect->SetAnchors(anchor, anchor);
  n.rect->pivot = pivot;
  n.rect->anchoredPosition = position;
  // With both anchors on one point the span between them is zero, so sizeDelta is the box's whole
  // size.
  n.rect->sizeDelta = size;
  return n;
}

engine::Node& Span(engine::Node& parent, const std::string& name, engine::Vec2 anchorMin,
                   engine::Vec2 anchorMax, engine::Vec2 sizeDelta) {
  engine::Node& n = parent.world().CreateNode(name, &parent);
  n.rect = engine::RectLayout{};
  n.rect->SetAnchors(anchorMin, anchorMax);
  n.rect->sizeDelta = sizeDelta;
  return n;
}

engine::Node& Fill(engine::Node& parent, const std::string& name) {
  return Span(parent, name, {0, 0}, {1, 1});
}

engine::Node& Text(engine::Node& parent, const std::string& name, const std::string& text,
                   float fontSize, engine::Color color, engine::Vec2 anchor, engine::Vec2 position,
                   float wrapWidth, bool bold) {
  // The height follows the font: size 34 with the default wrapWidth of 0 gives a box 0 wide and
  // 47.6 high.
  engine::Node& n = Box(parent, name, anchor, position, {wrapWidth, fontSize * 1.4f});
  engine::Label label;
  label.text = text;
  label.fontSize = fontSize;
  label.color = color;
  label.width = wrapWidth;
  label.bold = bold;
  n.visual = label;
  return n;
}

engine::Node& Picture(engine::Node& n, engine::SpriteId sprite) {
  engine::Image image;
  image.sprite = sprite;
  image.fitRect = true;
  n.visual = image;
  return n;
}

engine::Node& Clickable(engine::Node& n, std::function<void()> onClick) {
  n.hit = engine::HitArea{};
  n.hit->fitRect = true;
  n.Add<engine::Button>().onClick = std::move(onClick);
  return n;
}

engine::Node& TextButton(engine::Node& parent, const std::string& name, const std::string& text,
                         engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size,
                         engine::Color color, std::function<void()> onClick) {
  engine::Node& n = Box(parent, name, anchor, position, size);
  engine::Panel panel;
  panel.fitRect = true;
  // The look scales with the height: a button 100 high gets a corner radius of 30 and a label of
  // size 42.
  panel.radius = size.y * 0.3f;
  panel.color = color;
  n.visual = panel;
  Clickable(n, std::move(onClick));
  Text(n, "Label", text, size.y * 0.42f, colors::kWhite, {0.5f, 0.5f}, {0, 0}, 0, true);
  return n;
}

engine::Node& Sheet(engine::Node& parent, const std::string& name, engine::Vec2 size) {
  engine::Node& sheet = Box(parent, name, {0.5f, 0.5f}, {0, 0}, size);
  engine::Panel look;
  look.fitRect = true;
  look.radius = 28;
  look.color = colors::kPanel;
  look.borderWidth = 3;
  look.borderColor = engine::Color::Rgb(200, 190, 170);
  sheet.visual = look;
  // A hit area with no button on it: touches end at the sheet without triggering anything.
  sheet.hit = engine::HitArea{};
  sheet.hit->fitRect = true;
  return sheet;
}

engine::Toggle& Switch(engine::Node& parent, const std::string& name, const std::string& label,
                       engine::Vec2 position, float width, engine::SpriteId on,
                       engine::SpriteId off, std::function<void()> onChanged) {
  engine::Node& row = Box(parent, name, {0.5f, 0.5f}, position, {width, 80});
  engine::Node& caption = Text(row, "Label", label, 34, colors::kInk, {0, 0.5f}, {0, 0}, 0, true);
  caption.rect->pivot = {0, 0.5f};
  caption.As<engine::Label>()->pivot = {0, 0.5f};  // the text starts at the row's left edge
  // Anchor and pivot both sit at the right middle, so the knob's right edge meets the row's: in a
  // row 600 wide it covers 484 to 600.
  engine::Node& knob = Picture(Box(row, "Switch", {1, 0.5f}, {0, 0}, {116, 60}, {1, 0.5f}), off);
  knob.hit = engine::HitArea{};
  knob.hit->fitRect = true;
  engine::Node& shown = Picture(Fill(knob, "On"), on);
  auto& toggle = knob.Add<engine::Toggle>();
  // The toggle is given the "on" picture alone; the "off" one is the knob's own visual and stays
  // beneath.
  toggle.graphic = shown.handle();
  // The new value is not passed on, and an empty onChanged is accepted.
  toggle.onValueChanged.Subscribe([changed = std::move(onChanged)](bool) {
    if (changed) changed();
  });
  return toggle;
}

}  // namespace klondike::ui
