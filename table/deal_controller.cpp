/*
 * Produces deals as lists of 52 card indices and keeps the latest one in the preferences, with its
 * winnable and draw-three flags. A listed deal goes from DealFromList through ParseDeal to
 * ListedDealOr, which records it or hands over to a fallback maker. The fallbacks run from hard to
 * winnable to random, and the random maker reads no list, so the chain ends. Deals read from a
 * list or from the record pass the same check before use.
 */
#include "table/deal_controller.h"

#include <numeric>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs.h"
#include "framework/cutils.h"
#include "table/const.h"
#include "table/plugin_extension.h"

namespace klondike {

bool DealController::IsCompleteDeal(const std::vector<int>& deal) {
  if (deal.size() != static_cast<std::size_t>(Const::NUM_OF_CARDS)) return false;
  std::vector<bool> seen(Const::NUM_OF_CARDS, false);
  for (int index : deal) {
    // The range test comes before seen[index], which would otherwise be read out of bounds.
    if (index < 0 || index >= Const::NUM_OF_CARDS || seen[index]) return false;
    seen[index] = true;
  }
  // Exactly 52 values, all in 0 to 51 and none repeated, leave no card missing, so no second pass
  // is needed.
  return true;
}

// Sets `problem` only on failure; callers put it in their log lines.
std::optional<std::vector<int>> DealController::ParseDeal(std::string_view text,
                                                          std::string& problem) {
  std::vector<int> deal;
  try {
    deal = CUtils::BuildListFromString<int>(text, ' ');
  } catch (const FormatError& e) {
    problem = std::string("malformed (") + e.what() + ")";
    return std::nullopt;
  }
  if (!IsCompleteDeal(deal)) {
    problem = "not 52 distinct cards";
    return std::nullopt;
  }
  return deal;
}

// The three keys describe one deal and are written together, so the flags read later belong to the
// deal stored beside them.
void DealController::RecordDeal(engine::World& world, const std::vector<int>& deal, bool winnable,
                                bool draw3) {
  engine::Prefs& prefs = world.prefs();
  prefs.SetString(LAST_DEAL_KEY, CUtils::BuildStringFromCollection(deal, ' '));
  prefs.SetInt(LAST_DEAL_WINNABLE_KEY, winnable ? 1 : 0);
  prefs.SetInt(LAST_DEAL_DRAW3_KEY, draw3 ? 1 : 0);
  // On disk within a second: a crash must not bring back the deal before this one.
  prefs.SaveSoon();
}

// Starts from 0 to 51 in order, so shuffling can only rearrange a complete deal.
std::vector<int> DealController::ShuffleDeal(engine::World& world) {
  std::vector<int> deal(Const::NUM_OF_CARDS);
  std::iota(deal.begin(), deal.end(), 0);
  PluginExtension::Shuffle(deal, world.random());
  return deal;
}

std::vector<int> DealController::CreateRandomDeal(engine::World& world, bool draw3) {
  std::vector<int> deal = ShuffleDeal(world);
  RecordDeal(world, deal, false, draw3);
  return deal;
}

std::optional<std::vector<int>> DealController::DealFromList(engine::World& world,
                                                             const std::string& list) {
  const auto text = CUtils::ReadFileContent(world, list);
  if (!text) {
    engine::Log::Warn("deals: no deal list ", list);
    return std::nullopt;
  }
  const auto lines = CUtils::SeparateLines(CUtils::Trim(*text));
  if (lines.empty()) {
    engine::Log::Warn("deals: deal list ", list, " is empty");
    return std::nullopt;
  }
  // The upper bound is exclusive, so the list's last line is never picked.
  const int i = world.random().Range(0, static_cast<int>(lines.size()) - 1);
  std::string problem;
  auto deal = ParseDeal(lines[i], problem);
  if (!deal) engine::Log::Warn("deals: line ", i + 1, " of ", list, " is ", problem);
  return deal;
}

// Any failure in DealFromList ends here as a usable deal, so callers need no error path.
std::vector<int> DealController::ListedDealOr(engine::World& world, bool draw3,
                                              const std::string& list, const char* insteadName,
                                              DealMaker instead) {
  const auto deal = DealFromList(world, list);
  if (!deal) {
    engine::Log::Warn("deals: dealing ", insteadName, " instead");
    // The fallback maker records its own deal. Returning here keeps RecordDeal below from marking
    // a random deal as winnable.
    return instead(world, draw3);
  }
  RecordDeal(world, *deal, true, draw3);
  return *deal;
}

std::vector<int> DealController::CreateWinnableDeal(engine::World& world, bool draw3) {
  return ListedDealOr(world, draw3, draw3 ? "Deal/draw3" : "Deal/draw1", "a random deal",
                      CreateRandomDeal);
}

std::vector<int> DealController::CreateHardDeal(engine::World& world, bool draw3) {
  return ListedDealOr(world, draw3, draw3 ? "Deal/hard3" : "Deal/hard1", "a winnable deal",
                      CreateWinnableDeal);
}

// Reading can also write: without a usable record this deals a random game and records it as not
// winnable and draw-one, so both flags may differ after the call.
std::vector<int> DealController::GetLastDeal(engine::World& world) {
  engine::Prefs& prefs = world.prefs();
  const std::string text = prefs.GetString(LAST_DEAL_KEY);
  if (!prefs.HasKey(LAST_DEAL_KEY) || text.empty()) return CreateRandomDeal(world, false);
  std::string problem;
  const auto deal = ParseDeal(text, problem);
  if (!deal) {
    engine::Log::Warn("deals: the last deal is ", problem, "; dealing a random deal");
    return CreateRandomDeal(world, false);
  }
  return *deal;
}

// A missing flag counts as winnable; only a stored value other than 1 gives false.
bool DealController::IsWinnableLastDeal(engine::World& world) {
  engine::Prefs& prefs = world.prefs();
  return !prefs.HasKey(LAST_DEAL_WINNABLE_KEY) || prefs.GetInt(LAST_DEAL_WINNABLE_KEY) == 1;
}

bool DealController::IsDraw3LastMode(engine::World& world) {
  return world.prefs().GetInt(LAST_DEAL_DRAW3_KEY, 0) == 1;
}

// Takes the deal from the record, not from the table, so it must run before another deal is
// recorded.
void DealController::LogWinnableDeal(engine::World& world, bool success) {
  const std::vector<int> deal = GetLastDeal(world);
  std::string line = success ? "SUCCESS: " : "FAIL: ";
  for (int index : deal) line += std::to_string(index) + " ";
  engine::Log::Info(CUtils::Trim(line));
}

}  // namespace klondike
