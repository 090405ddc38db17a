#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class World;
}

namespace klondike {

// Makes the deals: shuffled on the spot, or taken from the prepared lists of winnable
// deals, and records each one as the last deal so it can be dealt again. Every deal it
// hands out holds the 52 card indices once each: a damaged list or record falls back to
// a random deal, with a log line, instead of reaching the table.
class DealController {
 public:
  static inline const std::string LAST_DEAL_KEY = "last_deal_pref";
  static inline const std::string LAST_DEAL_WINNABLE_KEY = "last_deal_winnable_pref";
  static inline const std::string LAST_DEAL_DRAW3_KEY = "last_deal_draw3_pref";

  static std::vector<int> CreateRandomDeal(engine::World& world, bool draw3);
  // A random deal that is not recorded as the last deal.
  static std::vector<int> ShuffleDeal(engine::World& world);
  static std::vector<int> CreateWinnableDeal(engine::World& world, bool draw3);
  // A deal from the hard lists: winnable, but not by the game's own solution player (its
  // replay follows the solver's line). A winnable deal when the list cannot be read.
  static std::vector<int> CreateHardDeal(engine::World& world, bool draw3);
  static std::vector<int> GetLastDeal(engine::World& world);
  static bool IsWinnableLastDeal(engine::World& world);
  static bool IsDraw3LastMode(engine::World& world);
  static void LogWinnableDeal(engine::World& world, bool success);

  // True when the deal holds each of the 52 card indices exactly once.
  static bool IsCompleteDeal(const std::vector<int>& deal);
  // The deal a deal text holds; none, with `problem` saying why, when the text is not a
  // list of numbers or not the 52 cards once each. The reader of the deal lists and of the
  // last-deal record.
  static std::optional<std::vector<int>> ParseDeal(std::string_view text, std::string& problem);
  // Records a deal given from outside (shared, or from a report) as the last deal: not one
  // of the lists' winnable deals.
  static void RecordGivenDeal(engine::World& world, const std::vector<int>& deal, bool draw3) {
    RecordDeal(world, deal, false, draw3);
  }

 private:
  // A deal picked from the list (a resource path), never its last line; none, logged, when
  // the list is missing or empty or the line picked is no deal.
  static std::optional<std::vector<int>> DealFromList(engine::World& world,
                                                      const std::string& list);
  // A deal from the list, recorded as winnable; `instead`'s deal, said in the log, when the
  // list gives none.
  using DealMaker = std::vector<int> (*)(engine::World&, bool);
  static std::vector<int> ListedDealOr(engine::World& world, bool draw3, const std::string& list,
                                       const char* insteadName, DealMaker instead);
  static void RecordDeal(engine::World& world, const std::vector<int>& deal, bool winnable,
                         bool draw3);
};

}  // namespace klondike
