#pragma once

#include <deque>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"

namespace klondike {

// Short messages at the bottom of the screen, one at a time: each shows for its own time,
// then fades out for a second, then the next queued one starts.
class Toast : public engine::Behaviour {
 public:
  struct AToast {
    std::string msg;
    float time;
  };

  static engine::Handle<Toast> instance;

  engine::Handle<engine::Node> canvas;               // on exactly while a toast shows or fades
  engine::Handle<engine::Node> backgroundTransform;  // the panel; its width follows the text
  engine::Handle<engine::Node> message;              // the label
  std::string msg;
  bool isShowing = false;
  engine::Event<> onBeginShowing;
  engine::Event<> onBeginHiding;
  std::deque<AToast> queue;

  void ShowMessage(const std::string& text, float time);

  void OnCreated() override;

 private:
  void TryToShow();
  void Show(const AToast& toast);
  void SetText(const std::string& text);
  void Hide();
  void HidingComplete();
};

// Fades the toast's graphic in as it shows and out as it hides.
class FadeColor : public engine::Behaviour {
 public:
  static constexpr int INCREASE = 1;
  static constexpr int REDUCE = -1;

  engine::Handle<engine::Node> image;  // faded when present
  engine::Handle<engine::Node> text;   // faded otherwise
  float speed = 1.7f;
  engine::Handle<Toast> toast;
  int status = 0;

  void OnCreated() override;
  void OnUpdate() override;
  void OnDestroyed() override;

 private:
  void SetAlpha(float alpha);
  float alpha_ = 0;
  engine::Event<>::Token showToken_ = 0, hideToken_ = 0;
};

}  // namespace klondike
