#include "race/wait_competitor.h"

#include "framework/cutils.h"
#include "framework/sound.h"

namespace klondike {
namespace {

constexpr float kDotPeriod = 0.6f;

}  // namespace

void WaitCompetitor::OnStart() {
  StartSequence(ShowDots());
}

void WaitCompetitor::OnCancelClick() {
  if (Sound* sound = Sound::instance.Get()) sound->PlayButton(Sound::Button::Default);
  Close();
}

std::string WaitCompetitor::GetPoint(int number) {
  switch (number) {
    case 0:
      return "";
    case 1:
      return ".";
    case 2:
      return "..";
    default:
      return "...";
  }
}

engine::Sequence WaitCompetitor::ShowDots() {
  while (true) {
    CExtension::SetText(messageText.Get(), MESSAGE + GetPoint(numberPoint));
    // Real time, as the search itself waits: the dots go on whatever the game's time does.
    co_await engine::WaitRealtime(kDotPeriod);
    numberPoint = (numberPoint + 1) % 4;
  }
}

}  // namespace klondike
