#include "solver/steps.h"

#include <algorithm>

#include "solver/card.h"

namespace klondike::solver {
namespace {

// How much the search likes a kind of step. Turning a face-down card up is what wins a deal;
// the column with the most cards still hidden comes first.
constexpr int kTurnsUp = 1000;
constexpr int kToFoundation = 600;
constexpr int kFromTalonToFoundation = 550;
constexpr int kFromTalon = 500;
constexpr int kEmpties = 300;
constexpr int kFreesForFoundation = 250;
constexpr int kFreesForCard = 100;
constexpr int kFromFoundation = 0;

// Each talon card that draws and recycles alone can bring to the waste's top, nearest first,
// with the waste size that does it. They go round a fixed cycle of waste sizes, each once.
template <typename Visit>
void ForEachTalonCard(const Position& p, Visit visit) {
  std::uint64_t seen = 0;
  for (int waste = p.WasteSize(); !(seen >> waste & 1); waste = p.NextWasteSize(waste)) {
    seen |= Bit(waste);
    if (waste > 0) visit(waste, p.TalonCard(waste - 1));
  }
}

// What moves could bring somewhere from a position, as sets of cards: the face-up cards of
// the columns, the talon cards that draws and recycles can bring to the waste's top, and
// the foundations' cards.
class Reach {
 public:
  explicit Reach(const Position& p) {
    // A king with nothing under it has nowhere better to go than its foundation.
    for (int c = 0; c < Position::kColumns; ++c)
      if (p.Size(c) > 0 && p.Down(c) == 0 && RankOf(p.CardAt(c, 0)) == kKing)
        settledKings_ |= Bit(p.CardAt(c, 0));
    Cards talon = p.TalonCards();
    if (p.DrawCount() != 1) {
      talon = 0;
      ForEachTalonCard(p, [&](int, int card) { talon |= Bit(card); });
    }
    const Cards faceUp = kAllCards & ~p.FaceDownCards() & ~p.TalonCards() & ~p.FoundationCards();
    movable_ = faceUp | talon | p.FoundationTops();
    visible_ = ~p.FaceDownCards();
  }

  // Can the card be moved by the very next move?
  bool Movable(int card) const { return movable_ & Bit(card); }
  // Could the card be moved soon, if not next: is it anywhere but face down?
  bool Visible(int card) const { return visible_ & Bit(card); }
  // Could a card be laid on this one soon?
  bool CanHold(int card) const { return FittingOn(Bit(card)) & visible_; }
  // Could this card be laid on one soon?
  bool CanLie(int card) const { return HoldingOne(Bit(card)) & visible_; }
  // Could a king move into an empty column soon? Not one that has a column to itself already.
  bool KingVisible() const { return kKings & visible_ & ~settledKings_; }

 private:
  Cards movable_ = 0, visible_ = 0, settledKings_ = 0;
};

}  // namespace

void Apply(Position& p, const Step& step) {
  switch (step.kind) {
    case Step::Kind::Talon:
      p.DrawTo(step.from);
      if (step.to < kFirstColumn)
        p.WasteToFoundation();
      else
        p.WasteToColumn(step.to - kFirstColumn);
      return;
    case Step::Kind::Column:
      if (step.to < kFirstColumn)
        p.ColumnToFoundation(step.from);
      else
        p.ColumnToColumn(step.from, step.start, step.to - kFirstColumn);
      return;
    case Step::Kind::Foundation:
      p.FoundationToColumn(step.from, step.to - kFirstColumn);
      return;
  }
}

bool Write(Position& p, const Step& step, std::vector<Move>& line) {
  auto play = [&](const Move& move) {
    line.push_back(move);
    return p.Play(move);
  };
  switch (step.kind) {
    case Step::Kind::Talon: {
      // Draws and recycles go round a cycle of waste sizes: the card may not be on it.
      std::uint64_t seen = 0;
      while (p.WasteSize() != step.from) {
        if (seen >> p.WasteSize() & 1) return false;
        seen |= std::uint64_t{1} << p.WasteSize();
        const Move move = p.StockSize() == 0 ? Move{kWaste, kStock, p.WasteSize()}
                                             : Move{kStock, kWaste,
                                                    p.NextWasteSize(p.WasteSize()) - p.WasteSize()};
        if (!play(move)) return false;
      }
      return play({kWaste, step.to, 1});
    }
    case Step::Kind::Column:
      return play({kFirstColumn + step.from, step.to, p.Size(step.from) - step.start});
    case Step::Kind::Foundation:
      return play({kFirstFoundation + step.from, step.to, 1});
  }
  return false;
}

// A card of rank r (the ace 0) is safe on its foundation once both suits of its other
// colour have reached r - 1, and so has the other suit of its own colour. Then each card
// that could be laid on it can go to its own foundation whenever it is free, and has no
// card left to hold, every one of those being on a foundation: so it never needs to lie on
// this card, and any winning line can be played without ever moving this card again. Playing
// it now costs nothing, and taking it back off its foundation is never needed.
bool SafeOnFoundation(const Position& p, int card) {
  const int rank = RankOf(card), suit = SuitOf(card);
  const int other = suit < 2 ? 2 : 0;
  return p.Height(other) + 1 >= rank && p.Height(other + 1) + 1 >= rank &&
         p.Height(suit ^ 1) + 1 >= rank;
}

bool FindSafeStep(const Position& p, Step& step) {
  // Only the next card of a suit can go up: four candidates, wherever they lie.
  const Cards faceUp = ~p.FaceDownCards() & ~p.TalonCards();
  for (int suit = 0; suit < 4; ++suit) {
    if (p.Height(suit) == 13) continue;
    const int card = suit * 13 + p.Height(suit);
    if (!SafeOnFoundation(p, card)) continue;
    if (faceUp & Bit(card))
      for (int c = 0; c < Position::kColumns; ++c)
        if (p.Top(c) == card) {
          step = {Step::Kind::Column, static_cast<std::uint8_t>(c),
                  static_cast<std::uint8_t>(p.Size(c) - 1), static_cast<std::uint8_t>(suit)};
          return true;
        }
    // Drawing one, every talon card can be brought to the waste's top at any time, so taking
    // one out leaves the others as reachable as they were. Drawing three it changes the
    // groups the rest are drawn in, which the search has to weigh.
    if (p.DrawCount() == 1 && p.InTalon(card)) {
      int i = 0;
      while (p.TalonCard(i) != card) ++i;
      step = {Step::Kind::Talon, static_cast<std::uint8_t>(i + 1), 0,
              static_cast<std::uint8_t>(suit)};
      return true;
    }
  }
  return false;
}

// Can the card after this one of its suit follow it onto the foundation soon?
bool Follows(const Reach& reach, int card) {
  return RankOf(card) != kKing && reach.Visible(card + 1);
}
// Can the face-up card `under`, once `card` has left it, be used soon: go to its own
// foundation, or take the other card of `card`'s rank and colour?
bool Serves(const Position& p, const Reach& reach, int card, int under) {
  const int below = under - 1;  // the one `under` goes on, on its foundation
  return p.Accepts(SuitOf(under), under) || reach.Visible(below) || reach.Visible(Twin(card));
}

Origin OriginOf(const Position& p, const Step& step) {
  switch (step.kind) {
    case Step::Kind::Talon:
      return {p.TalonCard(step.from - 1), kWaste};
    case Step::Kind::Column:
      return {p.CardAt(step.from, step.start), kFirstColumn + step.from};
    case Step::Kind::Foundation:
      return {step.from * 13 + p.Height(step.from) - 1, kFirstFoundation + step.from};
  }
  return {};
}

Use UseOwed(const Position& p, const Step& step) {
  if (step.kind == Step::Kind::Column && step.to >= kFirstColumn && step.start > p.Down(step.from))
    return {p.CardAt(step.from, step.start - 1), true};
  if (step.kind == Step::Kind::Talon && step.to >= kFirstColumn && p.DrawCount() == 1)
    return {p.TalonCard(step.from - 1), false};
  if (step.kind == Step::Kind::Foundation) return {OriginOf(p, step).card, false, true};
  return {};
}

// Some moves matter only for what they let later moves do, and a winning line can always
// put such a move off until just before the first move that needs it, with whatever that
// move needs made first. So the search makes one only when the move that needs it could
// come ("could": the card that move takes is not face down):
// - a run moved off a face-up card: that card can go to its foundation, or the other card
//   of the run's bottom rank and colour can move onto it at once (and the next step must
//   do one of those, see UseOwed);
// - a column emptied: a king could move in;
// - a card put on its foundation from a column, leaving a face-up card, or drawing one from
//   the talon: the next card of its suit could follow, or the card left could be used;
// - drawing one, a talon card laid on a column (any talon card can be had at any time): a
//   card could be laid on it (and the next step must lay one);
// - a card taken back off a foundation: a card could be laid on it, or the card under it
//   could come off too (and the next step must do one of those).
void ListSteps(const Position& p, const Origin& arrival, const Use& owed, Scope scope,
               std::vector<Step>& steps) {
  steps.clear();
  const Reach reach(p);
  int firstEmpty = -1;
  for (int c = 0; c < Position::kColumns && firstEmpty < 0; ++c)
    if (p.Size(c) == 0) firstEmpty = c;
  // With a use owed, only the steps that make it: a card laid on the owed card's column,
  // the owed card home, or the card under it on its foundation taken back too.
  //
  // One move may need several steps made only for it (two kings taken back, say, and a
  // queen from under one laid on the other), and only the last of them can come just
  // before it. So, searching every step, a card taken back may also be followed by another
  // card taken back, and a talon card laid down by a card taken back. A run moved off a
  // face-up card can always be the last: it is made only when its use can follow at once,
  // and nothing the others do needs it. So it follows a card taken back only when its use
  // is the card under that one coming down too, onto the card the run leaves: the run's
  // bottom card is that card's twin. A talon card laid down can always come before the
  // others: drawing one, it stays within reach until then.
  int owedColumn = -1;
  for (int c = 0; owed.card >= 0 && owedColumn < 0; ++c)
    if (p.Top(c) == owed.card) owedColumn = c;
  const bool chains = owedColumn >= 0 && scope == Scope::Every && !owed.orHome;
  auto makesUse = [&](const Step& step) {
    return owedColumn < 0 || step.to == kFirstColumn + owedColumn ||
           (owed.orHome && step.kind == Step::Kind::Column && step.from == owedColumn &&
            step.to < kFirstColumn) ||
           (owed.orBelow && step.kind == Step::Kind::Foundation &&
            step.from == SuitOf(owed.card)) ||
           (chains && (step.kind == Step::Kind::Foundation ||
                       (owed.orBelow && RankOf(owed.card) > 0 && step.kind == Step::Kind::Column &&
                        Twin(p.CardAt(step.from, step.start)) == owed.card - 1 &&
                        UseOwed(p, step).card >= 0)));
  };
  auto add = [&](Step::Kind kind, int from, int start, int to, int score) {
    const Step step{kind, static_cast<std::uint8_t>(from), static_cast<std::uint8_t>(start),
                    static_cast<std::uint8_t>(to), static_cast<std::int16_t>(score)};
    if (!makesUse(step)) return;
    if (to == arrival.pile && OriginOf(p, step).card == arrival.card) return;
    steps.push_back(step);
  };

  // Each column's top card and its rank, and the columns whose top card has a rank, by the
  // top card's colour (red 1), as bits.
  int tops[Position::kColumns], topRanks[Position::kColumns];
  std::uint8_t holders[2][kKing + 2] = {};
  for (int c = 0; c < Position::kColumns; ++c) {
    tops[c] = p.Top(c);
    topRanks[c] = tops[c] < 0 ? -1 : RankOf(tops[c]);
    if (tops[c] >= 0) holders[IsRed(tops[c])][topRanks[c]] |= 1u << c;
  }
  // The columns steps from a column or the talon may go to: with a use owed, the owed
  // card's, unless a run moved off a face-up card may follow in a chain.
  const unsigned all = (1u << Position::kColumns) - 1;
  const unsigned owedColumns = owedColumn >= 0 ? 1u << owedColumn : all;
  const unsigned open = chains && owed.orBelow ? all : owedColumns;
  // The columns a card from the talon or a foundation could be laid on.
  auto columnsFor = [&](int card) -> unsigned {
    const unsigned empty = RankOf(card) == kKing && firstEmpty >= 0 ? 1u << firstEmpty : 0;
    return holders[!IsRed(card)][RankOf(card) + 1] | empty;
  };
  for (int from = 0; from < Position::kColumns; ++from) {
    const int size = p.Size(from), down = p.Down(from);
    if (size == 0) continue;
    const int top = tops[from];
    if (p.Accepts(SuitOf(top), top)) {
      if (size - 1 == down && down > 0)
        add(Step::Kind::Column, from, size - 1, SuitOf(top), kTurnsUp + 10 * down);
      else if (Follows(reach, top) ||
               (size == 1 ? reach.KingVisible() : Serves(p, reach, top, p.CardAt(from, size - 2))))
        add(Step::Kind::Column, from, size - 1, SuitOf(top), kToFoundation);
    }
    const int bottom = p.CardAt(from, down);
    const int bottomRank = RankOf(bottom);
    // The columns some card of the run fits on; ranks fall by one up the run, so only one
    // of its cards can fit each. Every empty column is as good as another, and a king with
    // nothing under it stays.
    unsigned targets = 0;
    for (int i = down; i < size; ++i) {
      const int card = p.CardAt(from, i);
      targets |= holders[!IsRed(card)][RankOf(card) + 1];
    }
    if (firstEmpty >= 0 && down > 0 && bottomRank == kKing) targets |= 1u << firstEmpty;
    for (targets &= open & ~(1u << from); targets; targets &= targets - 1) {
      const int to = __builtin_ctz(targets);
      const int start = tops[to] < 0 ? down : down + bottomRank - (topRanks[to] - 1);
      if (start == down && down > 0) {
        add(Step::Kind::Column, from, start, kFirstColumn + to, kTurnsUp + 10 * down);
      } else if (start == 0) {
        if (reach.KingVisible()) add(Step::Kind::Column, from, start, kFirstColumn + to, kEmpties);
      } else if (scope == Scope::Every) {
        const int under = p.CardAt(from, start - 1);
        if (p.Accepts(SuitOf(under), under))
          add(Step::Kind::Column, from, start, kFirstColumn + to, kFreesForFoundation);
        else if (reach.Movable(Twin(p.CardAt(from, start))))
          add(Step::Kind::Column, from, start, kFirstColumn + to, kFreesForCard);
      }
    }
  }

  const bool drawOne = p.DrawCount() == 1;
  ForEachTalonCard(p, [&](int waste, int card) {
    if (p.Accepts(SuitOf(card), card) && (!drawOne || Follows(reach, card)))
      add(Step::Kind::Talon, waste, 0, SuitOf(card), kFromTalonToFoundation);
    if (drawOne && !reach.CanHold(card)) return;
    for (unsigned to = columnsFor(card) & owedColumns; to; to &= to - 1)
      add(Step::Kind::Talon, waste, 0, kFirstColumn + __builtin_ctz(to), kFromTalon);
  });

  for (int suit = 0; suit < 4 && scope == Scope::Every; ++suit) {
    if (p.Height(suit) == 0) continue;
    const int card = suit * 13 + p.Height(suit) - 1;
    if (SafeOnFoundation(p, card)) continue;
    if (!reach.CanHold(card) && !(RankOf(card) > 0 && reach.CanLie(card - 1))) continue;
    // Not only to the owed column: the card under an owed one taken back, or a card taken
    // back for the same move, may go anywhere (`makesUse` decides).
    for (unsigned to = columnsFor(card); to; to &= to - 1)
      add(Step::Kind::Foundation, suit, 0, kFirstColumn + __builtin_ctz(to), kFromFoundation);
  }

  // Few steps, mostly in order already: an insertion sort, which keeps equals in order.
  for (std::size_t i = 1; i < steps.size(); ++i)
    for (std::size_t j = i; j > 0 && steps[j - 1].score < steps[j].score; --j)
      std::swap(steps[j - 1], steps[j]);
}

}  // namespace klondike::solver
