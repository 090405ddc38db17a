#include "solver/prospect.h"

#include "solver/card.h"

namespace klondike::solver {
namespace {

// Per suit, the cards from the ace up to the first one `cards` lacks.
Cards FromTheAce(Cards cards) {
  Cards run = 0;
  for (int suit = 0; suit < 4; ++suit) {
    const Cards field = cards >> (13 * suit) & cards_detail::kRanks;
    run |= (field & ~(field + 1)) << (13 * suit);
  }
  return run;
}

}  // namespace

bool MayBeWon(const Position& p) {
  const Cards founded = p.FoundationCards(), tops = p.FoundationTops();
  const Cards talon = p.TalonCards();
  // The card under each column card, the cards that lie on one, the columns' bottom cards.
  signed char under[kCardCount];
  Cards resting = 0, bottoms = 0, exposed = 0;
  bool empty = false;  // might a column be empty, for a king to move into
  for (int c = 0; c < Position::kColumns; ++c) {
    for (int i = 1; i < p.Size(c); ++i) {
      under[p.CardAt(c, i)] = static_cast<signed char>(p.CardAt(c, i - 1));
      resting |= Bit(p.CardAt(c, i));
    }
    if (p.Size(c) > 0) {
      exposed |= Bit(p.Top(c));
      bottoms |= Bit(p.CardAt(c, 0));
    } else {
      empty = true;
    }
  }
  const Cards faceUp = kAllCards & ~p.FaceDownCards() & ~talon & ~founded;

  Cards home = founded, placed = 0, down = 0, left = 0;
  for (;;) {
    // Each suit goes up as far as its next cards lie in the talon or on top of a column.
    const Cards newHome = FromTheAce(home | talon | exposed) & ~home;
    home |= newHome;
    if (home == kAllCards) return true;
    const Cards reachable = exposed | (talon & placed) | (founded & down);
    const Cards parentOk = FittingOn(reachable) | (empty ? kKings : 0);
    const Cards nextUp = ((home << 1) & ~kAces) | kAces;  // the one before is home
    const Cards free = faceUp | exposed;
    const Cards mayLeave = free & ((exposed & nextUp) | parentOk);
    const Cards newPlaced = talon & parentOk & ~placed;
    const Cards topOk = tops | ((down >> 1) & ~kKings);  // nothing over it on its foundation
    const Cards newDown = founded & topOk & parentOk & ~down;
    const Cards newLeft = resting & mayLeave & ~left;
    // A column empties when its bottom card leaves, a king only for its foundation: else it
    // leaves one empty column for another.
    const bool newEmpty = !empty && (bottoms & free & ((exposed & nextUp) | (parentOk & ~kKings)));
    if (!(newHome | newPlaced | newDown | newLeft) && !newEmpty) break;
    placed |= newPlaced;
    down |= newDown;
    left |= newLeft;
    empty |= newEmpty;
    // The cards under those that leave come to the top, and may leave at once themselves,
    // by what is known already.
    for (Cards leaving = newLeft; leaving;) {
      Cards uncovered = 0;
      for (Cards rest = leaving; rest; rest &= rest - 1) uncovered |= Bit(under[__builtin_ctzll(rest)]);
      exposed |= uncovered;
      leaving = uncovered & resting & ((uncovered & nextUp) | parentOk) & ~left;
      left |= leaving;
    }
  }
  return false;
}

}  // namespace klondike::solver
