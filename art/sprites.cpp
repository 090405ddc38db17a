// Registration of every picture. Only painters are stored here; the renderer paints each one
// lazily at the size it is shown, so registering costs nothing at start-up.
#include <map>
#include <string>
#include <utility>

#include "art/art.h"
#include "art/backgrounds.h"
#include "art/backs.h"
#include "art/faces.h"
#include "art/furniture.h"
#include "art/home.h"
#include "art/guide_pictures.h"

namespace art {
namespace {

using engine::PaintContext;
using engine::SpriteId;

// Gives every picture a name and a painter in a world's sprite book and remembers the resulting
// ids in one table per world. Fill is the single list of pictures and runs in two modes through
// Registrar: adding stores new ids, checking compares the names behind the ids already held.
// RegisterSprites checks a remembered table first and fills a new one on any mismatch. The check
// goes by name alone, so a changed painter under an old name is not noticed.
std::string FaceName(int theme, int card) {
  static const char* kRanks[13] = {"A", "2", "3",  "4", "5", "6", "7",
                                   "8", "9", "10", "J", "Q", "K"};
  // The letters follow the order of the Suit enum, since the suit is used as the index.
  static const char kSuits[4] = {'S', 'C', 'D', 'H'};
  return "face_t" + std::to_string(theme) + "_" + kRanks[RankOf(card)] +
         kSuits[static_cast<int>(SuitOf(card))];
}

// Builds the table, or checks a table against the sprite book by name: a table is the
// world's own only when every id still names what it was registered as.
class Registrar {
 public:
  // The mode is fixed for the whole pass. The book is held by reference and must outlive the
  // registrar.
  Registrar(engine::SpriteBook& book, bool add) : book_(book), add_(add) {}
  bool ok() const { return ok_; }

  // When adding, the name and painter move into the book and the slot takes the new id. When
  // checking, the slot is only read and the painter is dropped. An id the book does not know
  // counts as a mismatch, just like a different name.
  void Put(SpriteId& slot, std::string name, engine::Painter paint) {
    if (add_) {
      slot = book_.Add(std::move(name), std::move(paint));
      return;
    }
    const auto* sprite = book_.Get(slot);
    if (!sprite || sprite->name != name) ok_ = false;
  }

 private:
  engine::SpriteBook& book_;
  bool add_;
  // Once cleared it stays cleared, so one mismatch anywhere rejects the whole table.
  bool ok_ = true;
};

// Both modes make the same calls, so a picture added here is covered by the check as well.
void Fill(Sprites& s, Registrar& r) {
  // The slots must exist before Put refers to them. On a table that is already filled, resizing to
  // the same length leaves the ids as they are.
  s.cardImages.resize(kFaceThemes * 52);
  // Faces lie theme by theme: card 14 of theme 1 goes into slot 66 as "face_t1_2C". The lambdas
  // capture by value because they run long after the loop variables are gone.
  for (int t = 0; t < kFaceThemes; ++t)
    for (int card = 0; card < 52; ++card)
      r.Put(s.cardImages[t * 52 + card], FaceName(t, card),
            [t, card](PaintContext& ctx) { PaintFace(ctx, t, card); });
  static const char* kBacks[kBackThemes] = {"lattice", "diamonds", "framed", "stripes"};
  s.backImages.resize(kBackThemes);
  for (int t = 0; t < kBackThemes; ++t)
    r.Put(s.backImages[t], std::string("back_") + kBacks[t],
          [t](PaintContext& ctx) { PaintBack(ctx, t); });
  static const char* kTables[kBackgrounds] = {"green", "blue", "dark", "wine"};
  s.backgrounds.resize(kBackgrounds);
  for (int b = 0; b < kBackgrounds; ++b)
    r.Put(s.backgrounds[b], std::string("background_") + kTables[b],
          [b](PaintContext& ctx) { PaintBackground(ctx, b); });

  r.Put(s.emptyColumn, "empty_column", PaintEmptyColumn);
  // The index is cast to Suit for the painter, so these names must keep the enum's order, with
  // club before diamond.
  static const char* kSuitNames[4] = {"spade", "club", "diamond", "heart"};
  for (int i = 0; i < 4; ++i)
    r.Put(s.foundation[i], std::string("foundation_") + kSuitNames[i],
          [i](PaintContext& ctx) { PaintFoundation(ctx, static_cast<Suit>(i)); });
  r.Put(s.stockRecycle, "stock_recycle", PaintStockRecycle);
  r.Put(s.counterBadge, "counter_badge", PaintCounterBadge);
  r.Put(s.landingEffect, "landing_effect", PaintLandingSparkle);
  r.Put(s.hintMarker, "hint_marker", PaintHintMarker);
  static const char* kMarks[4] = {"won", "winnable", "lost", "unknown"};
  for (int i = 0; i < 4; ++i)
    r.Put(s.winnableMarks[i], std::string("mark_") + kMarks[i],
          [i](PaintContext& ctx) { PaintWinnableMark(ctx, i); });
  // The two frames share one painter and differ only in the flag bound here. The buttons, switches
  // and radios below work the same way.
  r.Put(s.focusFrame, "focus_frame", [](PaintContext& ctx) { PaintFocusFrame(ctx, false); });
  r.Put(s.heldFrame, "held_frame", [](PaintContext& ctx) { PaintFocusFrame(ctx, true); });
  r.Put(s.headerStrip, "header_strip", PaintHeaderStrip);
  r.Put(s.statusStrip, "status_strip", PaintStatusStrip);
  // The position in this list is the number PaintMenuIcon switches on, so the two orders must
  // change together.
  static const char* kMenu[6] = {"hint", "new", "undo", "pause", "auto", "help"};
  for (int i = 0; i < 6; ++i)
    r.Put(s.menuIcons[i], std::string("icon_") + kMenu[i],
          [i](PaintContext& ctx) { PaintMenuIcon(ctx, i); });
  // Likewise tied to PaintSolutionIcon: 0 the square, 1 the triangle, 2 the bars.
  static const char* kSolution[3] = {"stop", "play", "pause"};
  for (int i = 0; i < 3; ++i)
    r.Put(s.solutionIcons[i], std::string("icon_solution_") + kSolution[i],
          [i](PaintContext& ctx) { PaintSolutionIcon(ctx, i); });
  r.Put(s.progressTrack, "progress_track", PaintProgressTrack);
  r.Put(s.progressFillPlayer, "progress_player",
        [](PaintContext& ctx) { PaintProgressFill(ctx, true); });
  r.Put(s.progressFillCompetitor, "progress_competitor",
        [](PaintContext& ctx) { PaintProgressFill(ctx, false); });
  r.Put(s.toastPanel, "toast_panel", PaintToastPanel);
  r.Put(s.dialogPanel, "dialog_panel", PaintDialogPanel);
  r.Put(s.button, "button", [](PaintContext& ctx) { PaintButton(ctx, false); });
  r.Put(s.buttonPressed, "button_pressed", [](PaintContext& ctx) { PaintButton(ctx, true); });
  r.Put(s.switchOn, "switch_on", [](PaintContext& ctx) { PaintSwitch(ctx, true); });
  r.Put(s.switchOff, "switch_off", [](PaintContext& ctx) { PaintSwitch(ctx, false); });
  r.Put(s.radioOn, "radio_on", [](PaintContext& ctx) { PaintRadio(ctx, true); });
  r.Put(s.radioOff, "radio_off", [](PaintContext& ctx) { PaintRadio(ctx, false); });
  r.Put(s.homeEmblem, "home_emblem", PaintHomeEmblem);
  // Must match the routine table in PaintHomeIcon, where number 3, "theme", is the palette.
  static const char* kHome[6] = {"play", "settings", "leaderboard", "theme", "multiplayer", "rate"};
  for (int i = 0; i < 6; ++i)
    r.Put(s.homeIcons[i], std::string("icon_home_") + kHome[i],
          [i](PaintContext& ctx) { PaintHomeIcon(ctx, i); });
  s.tableSwatches.resize(kBackgrounds);
  // Swatches reuse the table names, and their prefix keeps them apart from the full backgrounds.
  for (int b = 0; b < kBackgrounds; ++b)
    r.Put(s.tableSwatches[b], std::string("swatch_") + kTables[b],
          [b](PaintContext& ctx) { PaintTableSwatch(ctx, b); });
  // Names count from 1 but the painter counts from 0, so "guide_1" shows page 0.
  for (int page = 0; page < kGuidePages; ++page)
    r.Put(s.guidePictures[page], "guide_" + std::to_string(page + 1),
          [page](PaintContext& ctx) { PaintGuidePicture(ctx, page); });
}

}  // namespace

// The reference stays good for the program's life, as the map is never freed and its entries do
// not move. A later call for a world at the same address may refill that table in place.
const Sprites& RegisterSprites(engine::World& world) {
  // One table per world. A world that has gone may leave its address to a new one, so a
  // remembered table is only reused when the sprite book still holds exactly its pictures.
  static auto* tables = new std::map<const engine::World*, Sprites>;
  auto it = tables->find(&world);
  if (it != tables->end()) {
    Registrar check(world.sprites(), false);
    Fill(it->second, check);
    if (check.ok()) return it->second;
  }
  Sprites& table = (*tables)[&world];
  // Clears ids left by an earlier world at this address before the new ones are stored.
  table = Sprites{};
  Registrar add(world.sprites(), true);
  Fill(table, add);
  return table;
}

}  // namespace art
