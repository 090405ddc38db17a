/*
 * Queues short messages and shows them one after another, with a second behaviour fading the
 * graphic. Show, Hide and HidingComplete form a cycle driven by Invoke delays, and its last step
 * starts the next queued message. Toast leaves alpha alone: it raises onBeginShowing and
 * onBeginHiding, which FadeColor turns into a per-frame fade.
 */
#include "framework/toast.h"

#include <algorithm>

#include "engine/core/node.h"
#include "engine/core/world.h"
#include "framework/cutils.h"

namespace klondike {

engine::Handle<Toast> Toast::instance;

namespace {
constexpr float kHidingSeconds = 1;
constexpr float kPanelPadding = 30;
}  // namespace

void Toast::OnCreated() {
  if (node().IsDestroyed()) return;
  instance = HandleAs<Toast>();
  if (auto* layer = canvas.Get()) layer->SetActive(false);
}

void Toast::ShowMessage(const std::string& text, float time) {
  queue.push_back({text, time});
  TryToShow();
}

void Toast::TryToShow() {
  if (queue.empty() || isShowing) return;
  // A copy, since pop_front destroys the element that front() refers to.
  const AToast next = queue.front();
  queue.pop_front();
  Show(next);
}

void Toast::Show(const AToast& toast) {
  SetText(toast.msg);
  if (auto* layer = canvas.Get()) layer->SetActive(true);
  Invoke(toast.time, [this] { Hide(); });
  isShowing = true;
  onBeginShowing.Raise();
}

void Toast::SetText(const std::string& text) {
  msg = text;
  engine::Node* label = message.Get();
  CExtension::SetText(label, text);
  engine::Node* panel = backgroundTransform.Get();
  if (!label || !panel || !panel->rect) return;
  if (const auto* l = label->As<engine::Label>())
    panel->rect->sizeDelta.x =
        world().textMetrics().Width(text, l->fontSize, l->bold) + kPanelPadding;
}

void Toast::Hide() {
  onBeginHiding.Raise();
  Invoke(kHidingSeconds, [this] { HidingComplete(); });
}

void Toast::HidingComplete() {
  if (auto* layer = canvas.Get()) layer->SetActive(false);
  // Cleared before TryToShow, which returns at once while it is set and would leave the queue
  // waiting.
  isShowing = false;
  TryToShow();
}

// --- FadeColor ---------------------------------------------------------------------------

void FadeColor::OnCreated() {
  Toast* t = toast.Get();
  if (!t) return;
  showToken_ = t->onBeginShowing.Subscribe([this] {
    SetAlpha(0);
    status = INCREASE;
  });
  hideToken_ = t->onBeginHiding.Subscribe([this] {
    SetAlpha(1);
    status = REDUCE;
  });
}

// The subscribed lambdas capture this, so they must not outlive the component.
void FadeColor::OnDestroyed() {
  if (Toast* t = toast.Get()) {
    t->onBeginShowing.Unsubscribe(showToken_);
    t->onBeginHiding.Unsubscribe(hideToken_);
  }
}

void FadeColor::OnUpdate() {
  if (status == 0) return;
  world().KeepAwake();
  // At the default speed of 1.7 a full fade takes about 0.6 s, within the second Hide leaves
  // before the canvas goes off.
  const float step = world().time().deltaTime * speed;
  if (status == INCREASE) {
    SetAlpha(alpha_ + step);
    if (alpha_ > 1) status = 0;
  } else {
    SetAlpha(alpha_ - step);
    if (alpha_ < 0) status = 0;
  }
}

void FadeColor::SetAlpha(float alpha) {
  // Stored unclamped: OnUpdate ends a fade only once this passes 1 or drops below 0.
  alpha_ = alpha;
  engine::Node* target = image ? image.Get() : text.Get();
  if (!target) return;
  // The panel fades together with what is drawn on it.
  const float shown = std::clamp(alpha, 0.f, 1.f);
  std::vector<engine::Node*> nodes{target};
  // Walks by index because push_back may reallocate the vector; appended children are visited in
  // turn, so the whole subtree fades.
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    std::visit(
        [shown](auto& v) {
          if constexpr (requires { v.alpha; }) v.alpha = shown;
        },
        nodes[i]->visual);
    for (auto& c : nodes[i]->children()) nodes.push_back(c.get());
  }
}

}  // namespace klondike
