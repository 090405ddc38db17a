// Deal lists and the record of the last deal. Every line of a list either reads as the 52
// cards once each or is refused with a reason; whatever text the record holds, GetLastDeal
// hands out a complete deal, and a complete deal exactly as recorded.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/world.h"
#include "engine/prefs/prefs.h"
#include "framework/cutils.h"
#include "fuzz/fuzz_support.h"
#include "table/deal_controller.h"

namespace {

using klondike::CUtils;
using klondike::DealController;

engine::World& TheWorld() {
  static engine::World* world = [] {
    fuzz::QuietLog();
    auto* w = new engine::World;
    engine::Prefs::Install(*w, std::make_shared<engine::Prefs>(fuzz::ScratchFolder("deal-fuzz")));
    return w;
  }();
  return *world;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  for (const std::string& line : CUtils::SeparateLines(CUtils::Trim(text))) {
    std::string problem;
    const auto deal = DealController::ParseDeal(line, problem);
    if (deal ? !DealController::IsCompleteDeal(*deal) : problem.empty())
      fuzz::Broken("a deal line is a complete deal or refused with a reason");
  }

  engine::World& world = TheWorld();
  world.prefs().SetString(DealController::LAST_DEAL_KEY, text);
  const std::vector<int> handedOut = DealController::GetLastDeal(world);
  if (!DealController::IsCompleteDeal(handedOut)) fuzz::Broken("the last deal is complete");
  std::string problem;
  if (const auto recorded = DealController::ParseDeal(text, problem);
      recorded && *recorded != handedOut)
    fuzz::Broken("a complete record is dealt as recorded");
  return 0;
}
