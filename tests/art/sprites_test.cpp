/*
 * Registers the game's pictures in a headless world and checks the table of sprite ids that comes
 * back. Callers find pictures by position in that table, so the tests fix the block sizes, the
 * order of the card faces and that no id serves two places. The other tests cover the table's
 * lifetime: a second registration in one world returns the same table, and a new world gets one
 * that fits its own sprites.
 */
#include <gtest/gtest.h>

#include <set>

#include "art/art.h"
#include "engine/headless/harness.h"

namespace {

TEST(ArtSpritesTest, EveryThemeHasItsOwnBlockOfFacesAndEveryBackAndTableAPicture) {
  engine::headless::Harness h;
  const art::Sprites& s = art::RegisterSprites(h.world());
  // Fatal checks, because the blocks are meaningless if their sizes are off.
  ASSERT_EQ(s.cardImages.size(), std::size_t{art::kFaceThemes * 52});
  ASSERT_EQ(s.backImages.size(), std::size_t{art::kBackThemes});
  ASSERT_EQ(s.backgrounds.size(), std::size_t{art::kBackgrounds});
  ASSERT_EQ(s.tableSwatches.size(), std::size_t{art::kBackgrounds});
  std::set<engine::SpriteId> seen;
  // The set is shared by all the loops below, so an id reused in a different group is caught too;
  // insert reports false for an id already there.
  auto registered = [&](engine::SpriteId id) {
    EXPECT_NE(h.world().sprites().Get(id), nullptr) << "sprite " << id;
    EXPECT_TRUE(seen.insert(id).second) << "sprite " << id << " used twice";
  };
  for (auto id : s.cardImages) registered(id);
  for (auto id : s.backImages) registered(id);
  for (auto id : s.backgrounds) registered(id);
  for (auto id : s.foundation) registered(id);
  for (auto id : s.menuIcons) registered(id);
  for (auto id : s.solutionIcons) registered(id);
  for (auto id : s.tableSwatches) registered(id);
  for (auto id : s.guidePictures) registered(id);
  for (auto id : {s.emptyColumn, s.stockRecycle, s.counterBadge, s.landingEffect, s.hintMarker,
                  s.headerStrip, s.statusStrip, s.progressTrack, s.progressFillPlayer,
                  s.progressFillCompetitor, s.toastPanel, s.dialogPanel, s.button, s.buttonPressed,
                  s.switchOn, s.switchOff, s.radioOn, s.radioOff})
    registered(id);
}

TEST(ArtSpritesTest, FaceOfACardIsThemeTimes52PlusItsIndex) {
  engine::headless::Harness h;
  const art::Sprites& s = art::RegisterSprites(h.world());
  // The names tie each position to a suit and rank: theme 2, card 48 is 39 + 9, the tenth heart,
  // and theme 1, card 36 is 26 + 10, the jack of diamonds.
  struct Case {
    int theme, card;
    const char* name;
  } cases[] = {{1, 5, "face_t1_6S"},  // the six of spades in the large-index theme
               {0, 0, "face_t0_AS"},  {0, 13, "face_t0_AC"},  {0, 26, "face_t0_AD"},
               {2, 51, "face_t2_KH"}, {2, 48, "face_t2_10H"}, {1, 36, "face_t1_JD"}};
  for (const Case& c : cases) {
    const auto* sprite = h.world().sprites().Get(s.cardImages[c.theme * 52 + c.card]);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->name, c.name);
  }
  EXPECT_EQ(s.cardImages[57], s.cardImages.at(1 * 52 + 5));
}

TEST(ArtSpritesTest, RegisteringTwiceGivesTheSameTableAndAddsNothing) {
  engine::headless::Harness h;
  const art::Sprites& first = art::RegisterSprites(h.world());
  // Counted after the first registration, so any sprite added by the second one shows up.
  const std::size_t count = h.world().sprites().size();
  const art::Sprites& second = art::RegisterSprites(h.world());
  EXPECT_EQ(&first, &second);
  EXPECT_EQ(h.world().sprites().size(), count);
  EXPECT_EQ(second.cardImages, first.cardImages);
}

TEST(ArtSpritesTest, AWorldThatReplacesAnotherGetsItsOwnPictures) {
  // A new world may be built where an old one was; it must not inherit a stale table.
  for (int round = 0; round < 3; ++round) {
    // The harness dies at the end of each round, so the next one may get the same address. A table
    // remembered by address alone would then be taken for the new world's.
    auto h = std::make_unique<engine::headless::Harness>();
    // Gives the world a picture of its own before registration. With a stale table the back's id
    // would find nothing here or the wrong sprite, which the null and name checks below catch.
    h->world().sprites().Add("someone_elses", [](engine::PaintContext&) {});
    const art::Sprites& s = art::RegisterSprites(h->world());
    const auto* sprite = h->world().sprites().Get(s.backImages[0]);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->name, "back_lattice");
  }
}

}  // namespace
