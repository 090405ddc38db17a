#pragma once

#include <atomic>
#include <cstdint>

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/sequence.h"
#include "engine/core/visual.h"
#include "engine/core/worker.h"
#include "solver/table.h"

namespace engine {
class Node;
}

namespace klondike {

// The status bar's mark of whether the deal being played can still be won, knowing every
// hidden card. Whenever the table changes the search for the table before is stopped and,
// once every card lies on a pile, one for the new table starts on a worker thread; the
// frame loop never waits for it. Shown only in the player's own game (not in a race or a
// replay) and while the "winnable_mark_pref" setting is on.
class WinnableWatch : public engine::Behaviour {
 public:
  enum class Mark { None = -1, Won = 0, CanWin = 1, Cannot = 2, Unknown = 3 };
  static constexpr const char* kPref = "winnable_mark_pref";
  // A search longer than this shows "not known yet" until it ends.
  static constexpr double kQuietSeconds = 0.3;
  // A search gives up after this long, or once it holds this much memory.
  static constexpr double kSearchSeconds = 10;
  static constexpr std::size_t kSearchBytes = std::size_t{256} << 20;

  engine::Handle<engine::Node> markNode;  // an image, shown while there is a mark
  engine::SpriteId marks[4];              // by Mark: won, can win, cannot, not known

  Mark shown() const { return shown_; }
  // The setting, default on.
  static bool Enabled(const engine::World& world);

  void OnUpdate() override;
  void OnDisabled() override;

 private:
  engine::Sequence CheckAtEndOfFrame();
  // Follows the table: starts a search for a new one, takes a search's result.
  void Check();
  // The table the mark is for, or an empty one while no mark is wanted.
  void Watch(const solver::Table* table);
  void Show(Mark mark);

  engine::Worker worker_;
  solver::Table watched_;
  bool watching_ = false;   // watched_ holds the table a search was started for
  bool searching_ = false;  // its result is still to come
  double searchStart_ = 0;
  Mark shown_ = Mark::None;
};

}  // namespace klondike
