/*
 * Builds cards in a headless world, draws them with the engine's SDL renderer into a surface in
 * memory, and judges the pixels read back. A test adds its cards first, then takes one frame, then
 * asks the world's draw list where each card landed and samples the frame inside that rectangle.
 * Rectangles and pixel buffer share one coordinate system because the harness screen and the
 * surface have the same size. The checks cover the ink of the card index, the light paper of a
 * face and the darker print of a back.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "art/art.h"
#include "engine/headless/harness.h"
#include "engine/sdl/renderer.h"
#include "tests/art/pixels.h"

namespace {

using art_test::Ink;

// Cards drawn by the real renderer into an offscreen surface, read back pixel by pixel.
class ArtSdlRenderTest : public ::testing::Test {
 protected:
  // Also the row length that the pixel lookup and the read-back rely on, so surface, screen and
  // buffer change together.
  static constexpr int kW = 720, kH = 1280;

  // The order matters: SDL reads the driver variable when video starts, and the software renderer
  // needs a surface to draw into. A failed assertion leaves the later pointers null.
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface_, nullptr) << SDL_GetError();
    sdl_ = SDL_CreateSoftwareRenderer(surface_);
    ASSERT_NE(sdl_, nullptr) << SDL_GetError();
    h_.SetScreenSize(kW, kH);
  }
  // Runs even when the setup stopped early, hence the null checks. The renderer goes before the
  // surface it draws into.
  void TearDown() override {
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (surface_) SDL_FreeSurface(surface_);
    SDL_Quit();
  }

  // A card as the table makes one: "front" and "back" children, one of them shown.
  engine::Node& Card(engine::Node& canvas, int theme, int index, bool faceUp, float x, float y) {
    engine::World& world = h_.world();
    engine::Node& card = world.CreateNode("card", &canvas);
    card.SetLocalPosition({x, y, 0});
    card.SetScale(1.5f);
    engine::Image front, back;
    // Each theme takes 52 entries: theme 2, card 30 is entry 2 * 52 + 30 = 134.
    front.sprite = sprites_.cardImages[theme * 52 + index];
    back.sprite = sprites_.backImages[0];
    front.size = back.size = {art::kCardWidth, art::kCardHeight};
    engine::Node& f = world.CreateNode("front", &card);
    f.visual = front;
    // Exactly one of the two children is active, so the draw list has one image to find for the
    // card.
    f.SetActive(faceUp);
    engine::Node& b = world.CreateNode("back", &card);
    b.visual = back;
    b.SetActive(!faceUp);
    return card;
  }

  // The screen rectangle the renderer put a card's shown image in.
  SDL_Rect Where(const engine::Node& card) {
    std::vector<engine::DrawItem> items;
    h_.world().DrawList(items);
    for (const auto& item : items)
      if (item.node->parent() == &card) {
        const auto& image = std::get<engine::Image>(*item.visual);
        const float w = image.size.x * item.scale.x, h = image.size.y * item.scale.y;
        // The origin is the image's centre, so half the size is taken off to get the top-left
        // corner: a centre at x 360 and a width of 150 give a left edge of 285.
        return {static_cast<int>(item.origin.x - w / 2), static_cast<int>(item.origin.y - h / 2),
                static_cast<int>(w), static_cast<int>(h)};
      }
    // The one-pixel rectangle lies inside the frame, so a caller that carries on after this
    // failure still reads valid memory.
    ADD_FAILURE() << "card not drawn";
    return {0, 0, 1, 1};
  }

  engine::Color Pixel(const std::vector<std::uint8_t>& px, int x, int y) const {
    // Four bytes a pixel, rows without padding: x 10, y 2 starts at byte (2 * 720 + 10) * 4 =
    // 5800.
    const std::uint8_t* p = &px[(static_cast<std::size_t>(y) * kW + x) * 4];
    return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
  }

  std::vector<std::uint8_t> Frame() {
    // The step lets the world take in newly made cards before they are drawn.
    h_.Step();
    engine::sdl::Renderer renderer(sdl_);
    renderer.Draw(h_.world());
    std::vector<std::uint8_t> px(static_cast<std::size_t>(kW) * kH * 4);
    EXPECT_EQ(SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), kW * 4), 0)
        << SDL_GetError();
    return px;
  }

  Ink IndexInk(const std::vector<std::uint8_t>& px, const SDL_Rect& r) const {
    return art_test::DominantInk(
        [&](int x, int y) {
          const int sx = r.x + x, sy = r.y + y;
          // A sample beyond the screen edge becomes transparent instead of reading outside the
          // buffer.
          if (sx < 0 || sy < 0 || sx >= kW || sy >= kH) return engine::Color{0, 0, 0, 0};
          // The surface is opaque; treat it as such so paper is recognised.
          engine::Color c = Pixel(px, sx, sy);
          c.a = 1;
          return c;
        },
        r.w, r.h, 0.03, 0.03, 0.19, 0.27);
  }

  engine::headless::Harness h_;
  // Declared after `h_` because its initialiser uses that world.
  const art::Sprites& sprites_ = art::RegisterSprites(h_.world());
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
};

TEST_F(ArtSdlRenderTest, CardsOnScreenShowTheirIndexInTheSuitsColourAndBacksAreNotFaces) {
  engine::Node& canvas = h_.world().CreateCanvas("table");
  // Card numbers run through thirteen ranks a suit, in the order spades, clubs, diamonds, hearts:
  // 39 is 3 * 13 + 0, the ace of hearts, and 30 is 2 * 13 + 4, the five of diamonds.
  struct Case {
    int theme, card;
    Ink ink;
    float x, y;
  } cases[] = {{0, 39, Ink::Red, -200, 300},     // ace of hearts
               {0, 12, Ink::Black, 0, 300},      // king of spades
               {2, 30, Ink::Blue, 200, 300},     // four colours: five of diamonds
               {2, 16, Ink::Green, -200, -50}};  // four colours: four of clubs
  std::vector<engine::Node*> cards;
  for (const Case& c : cases) cards.push_back(&Card(canvas, c.theme, c.card, true, c.x, c.y));
  engine::Node& down = Card(canvas, 0, 39, false, 200, -50);
  const auto px = Frame();
  for (std::size_t i = 0; i < cards.size(); ++i) {
    const SDL_Rect r = Where(*cards[i]);
    EXPECT_GT(r.w, 100) << "drawn at the table's scale";
    EXPECT_EQ(IndexInk(px, r), cases[i].ink) << "card " << cases[i].card;
    // Low on the middle column, where a face shows bare paper. White sums to 3, so 2.4 asks for an
    // average channel above 0.8.
    const engine::Color margin = Pixel(px, r.x + r.w / 2, r.y + r.h * 95 / 100);
    EXPECT_GT(margin.r + margin.g + margin.b, 2.4f) << "face paper, card " << cases[i].card;
  }
  // The middle of the back, averaged over its pattern.
  const SDL_Rect r = Where(down);
  // Averaging the middle third in both directions keeps one light or dark line of the pattern from
  // deciding the result.
  engine::Color middle{0, 0, 0, 0};
  int n = 0;
  for (int y = r.y + r.h / 3; y < r.y + 2 * r.h / 3; ++y)
    for (int x = r.x + r.w / 3; x < r.x + 2 * r.w / 3; ++x, ++n) {
      const engine::Color c = Pixel(px, x, y);
      middle.r += c.r, middle.g += c.g, middle.b += c.b;
    }
  middle.r /= n, middle.g /= n, middle.b /= n;
  EXPECT_LT(middle.r + middle.g + middle.b, 2.0f) << "a back is printed, not paper";
  EXPECT_GT(middle.b, middle.r) << "the lattice back is blue";
}

}  // namespace
