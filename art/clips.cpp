// Animation clips for cards and dialogs, and the foundation landing effect.
#include <algorithm>
#include <cmath>

#include "art/art.h"
#include "engine/core/behaviour.h"
#include "engine/core/node.h"

namespace art {
namespace {

constexpr float kPi = 3.14159265f;
constexpr float kFlipSeconds = 0.24f;
constexpr float kShakeSeconds = 0.3f;

void ShowSide(engine::Node& card, bool faceUp) {
  if (auto* front = card.Find("front")) front->SetActive(faceUp);
  if (auto* back = card.Find("back")) back->SetActive(!faceUp);
}

// A turn about the card's upright axis: the first half narrows the side that was up to an
// edge, the second widens the other side. The card lifts a little while it is on edge.
engine::AnimationClip Flip(bool toFace) {
  engine::AnimationClip clip;
  clip.duration = kFlipSeconds;
  clip.apply = [toFace](engine::Node& card, float t) {
    t = std::clamp(t, 0.f, 1.f);
    if (t >= 1) {
      card.animScale = {1, 1};
      ShowSide(card, toFace);
      return;
    }
    const float width = std::abs(std::cos(t * kPi));
    const float lift = 1 + 0.08f * std::sin(t * kPi);
    card.animScale = {width * lift, lift};
    ShowSide(card, t < 0.5f ? !toFace : toFace);
  };
  return clip;
}

// How wide the card is in its parent's units, so the wobble is the same share of a card
// whatever units the pile lays its cards out in.
float CardWidthInParent(const engine::Node& card) {
  float width = kCardWidth;
  if (const auto* front = card.Find("front"))
    if (const auto* image = front->As<engine::Image>()) width = image->size.x;
  return width * card.Scale().x;
}

engine::AnimationClip Shake() {
  engine::AnimationClip clip;
  clip.duration = kShakeSeconds;
  clip.apply = [](engine::Node& card, float t) {
    t = std::clamp(t, 0.f, 1.f);
    // Three swings, dying away, ending exactly where the card began.
    const float amplitude = 0.07f * CardWidthInParent(card);
    card.animOffset = {t >= 1 ? 0.f : amplitude * std::sin(t * 6 * kPi) * (1 - t), 0};
  };
  return clip;
}

// easeOutBack: overshoots a little past 1 and settles.
float Overshoot(float t) {
  constexpr float c1 = 3.f, c3 = c1 + 1;  // peaks about 5 % over
  const float u = t - 1;
  return 1 + c3 * u * u * u + c1 * u * u;
}

// Lives on the landing effect's node: grows the sparkle, fades it and removes it.
class LandingSparkle : public engine::Behaviour {
 public:
  static constexpr float kSeconds = 0.6f;

  void OnStart() override {
    Pose(0);
    Invoke(kSeconds, [this] { world().Destroy(node()); });
  }
  void OnUpdate() override {
    elapsed_ += world().time().deltaTime;
    Pose(std::min(1.f, elapsed_ / kSeconds));
    world().KeepAwake();
  }

 private:
  void Pose(float t) {
    const float grow = 1 - (1 - t) * (1 - t);
    node().animScale = {0.55f + 0.65f * grow, 0.55f + 0.65f * grow};
    if (auto* image = node().As<engine::Image>()) {
      // Flares up at once, then fades out.
      image->alpha = t < 0.15f ? t / 0.15f : (1 - t) / 0.85f;
    }
  }
  float elapsed_ = 0;
};

}  // namespace

void AddCardClips(engine::Animator& animator) {
  animator.AddClip("show", Flip(true));
  animator.AddClip("turn_up", Flip(true));
  animator.AddClip("hide", Flip(false));
  animator.AddClip("turn_down", Flip(false));
  animator.AddClip("shake", Shake());
}

void AddDialogClips(engine::Animator& animator) {
  engine::AnimationClip pop;
  pop.duration = 0.25f;
  pop.apply = [](engine::Node& dialog, float t) {
    t = std::clamp(t, 0.f, 1.f);
    const float s = t >= 1 ? 1.f : 0.8f + 0.2f * Overshoot(t);
    dialog.animScale = {s, s};
  };
  animator.AddClip("show", pop);
}

engine::Template LandingEffect() {
  return [](engine::Node& root) {
    const Sprites& sprites = RegisterSprites(root.world());
    engine::Image image;
    image.sprite = sprites.landingEffect;
    // About one and a half cards across: the glow spills over the foundation's edges.
    image.size = {kCardHeight * 1.45f, kCardHeight * 1.45f};
    image.alpha = 0;
    root.visual = image;
    root.Add<LandingSparkle>();
  };
}

}  // namespace art
