// The draws that go straight into the picture, held against SDL's own blits of the same pixels
// with the same colour key or alpha: every clip at every edge, mirrored draws, cells cut from
// sheets (also past the sheet's edge), fully transparent and fully opaque cells, the SDL blend
// that pictures with in-between alpha keep, text cut by the picture's edges, and the picture
// held back under a frame's opaque draws, landed whole or, over the same stage as the frame
// before, only where that frame drew over it; the copies and runs both with the C library's
// copies and with vector moves.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sprite_blit.h"
#include "platform/sdl/sprite_blit_held.h"
#include "offscreen_face.h"

namespace tess {
namespace {

namespace fs = std::filesystem;

constexpr std::uint32_t Key = 0xFF00FF;

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

Surface surfaceOf(int w, int h, Uint32 format) {
  return Surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format), SDL_FreeSurface);
}

std::uint32_t& pixel(SDL_Surface* s, int x, int y) {
  return reinterpret_cast<std::uint32_t*>(static_cast<unsigned char*>(s->pixels) + static_cast<std::size_t>(y) * s->pitch)[x];
}

// As a 24-bit file, so that nothing of the unused byte reaches the file.
int saveBmp(SDL_Surface* s, const fs::path& file) {
  Surface rgb(SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGB24, 0), SDL_FreeSurface);
  return rgb ? SDL_SaveBMP(rgb.get(), file.string().c_str()) : -1;
}

PixelRows rowsOf(SDL_Surface* s) { return PixelRows{static_cast<std::uint32_t*>(s->pixels), s->w, s->h, s->pitch / 4}; }

// Row by row, left to right: where the two pictures' colours first differ, and how many do.
std::string differences(SDL_Surface* a, SDL_Surface* b) {
  int count = 0;
  std::string first;
  for (int y = 0; y < a->h; ++y)
    for (int x = 0; x < a->w; ++x)
      if ((pixel(a, x, y) & 0xFFFFFFu) != (pixel(b, x, y) & 0xFFFFFFu) && count++ == 0)
        first = " first at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
  return count == 0 ? "" : std::to_string(count) + " pixels differ," + first;
}

// A backdrop where every pixel differs from its neighbours, so a pixel drawn one place off shows.
void paintBackdrop(SDL_Surface* s) {
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x)
      pixel(s, x, y) = 0xFF000000u | static_cast<std::uint32_t>((x * 37 + y * 11) & 0xFF) << 16 |
                       static_cast<std::uint32_t>((x * 5 ^ y * 29) & 0xFF) << 8 | static_cast<std::uint32_t>((x + y) & 0xFF);
}

Surface mirroredOf(SDL_Surface* s) {
  Surface m = surfaceOf(s->w, s->h, s->format->format);
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) pixel(m.get(), s->w - 1 - x, y) = pixel(s, x, y);
  return m;
}

// The two sets of the same draws: every test of them holds both to SDL.
struct DrawSet {
  const char* name;
  void (*copy)(const PixelRows&, const BlitArea&, const PixelRows&);
  void (*blit)(const RunPicture&, const BlitArea&, const PixelRows&);
};

std::vector<DrawSet> drawSets() {
  std::vector<DrawSet> sets{{"the C library's copies", copyRowsPlain, blitRunsPlain}};
  if (haveAvx2Draws()) sets.push_back({"32-byte vector moves", copyRowsAvx2, blitRunsAvx2});
  return sets;
}

// Rows of every length the copies tell apart (each fixed size, the blocks of long rows and their
// overlapping last block), at several places in the row, each of the eight a 32-byte block can
// start at among them: the area is copied, nothing around it.
TEST(SpriteBlit, RowsOfEveryLengthCopyAsTheyAre) {
  constexpr int W = 700, H = 4;
  Surface source = surfaceOf(W, H, SDL_PIXELFORMAT_RGB888);
  paintBackdrop(source.get());
  Surface target = surfaceOf(W, H + 2, SDL_PIXELFORMAT_RGB888);
  const int widths[] = {1, 2, 3, 4, 5, 7, 8, 9, 15, 16, 17, 31, 32, 33, 40, 63, 64, 65, 95, 96, 97, 640, 641};
  for (const DrawSet& set : drawSets())
    for (int w : widths)
      for (int dx : {0, 1, 2, 3, 4, 5, 6, 7, W - w}) {
        SDL_FillRect(target.get(), nullptr, 0x00ABCDEFu);
        const int sx = (dx + 5) % (W - w + 1);
        set.copy(rowsOf(source.get()), BlitArea{sx, 1, w, H - 1, dx, 1}, rowsOf(target.get()));
        int wrong = 0;
        for (int y = 0; y < H + 2; ++y)
          for (int x = 0; x < W; ++x) {
            const bool inside = x >= dx && x < dx + w && y >= 1 && y < H;
            wrong += pixel(target.get(), x, y) != (inside ? pixel(source.get(), sx + x - dx, y) : 0x00ABCDEFu);
          }
        EXPECT_EQ(wrong, 0) << set.name << ": " << w << " pixels at " << dx;
      }
}

// Every placement of a see-through picture over a small target, from wholly off each edge to
// wholly off the other, either way round, drawn as runs and by SDL's alpha blend; on a target
// larger than the picture and on one it overhangs on both sides.
TEST(SpriteBlit, RunsDrawWhatSdlBlendsAtEveryPlacement) {
  constexpr int W = 37, H = 9;  // wide enough for runs of every length the copy tells apart
  Surface argb = surfaceOf(W, H, SDL_PIXELFORMAT_ARGB8888);
  std::mt19937 random(7);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x)
      pixel(argb.get(), x, y) = (random() % 3 == 0 ? 0u : 0xFF000000u) | (random() & 0xFFFFFFu);
  pixel(argb.get(), 0, 0) = pixel(argb.get(), W - 1, H - 1) = 0xFF123456u;  // opaque at both corners
  for (int x = 0; x < W; ++x) pixel(argb.get(), x, 4) = 0;                   // a wholly transparent row
  for (int x = 0; x < W; ++x) pixel(argb.get(), x, 6) = 0xFF000000u | (random() & 0xFFFFFFu);  // and an opaque one
  Surface colour(SDL_ConvertSurfaceFormat(argb.get(), SDL_PIXELFORMAT_RGB888, 0), SDL_FreeSurface);
  for (const DrawSet& set : drawSets())
  for (const SDL_Point size : {SDL_Point{48, 15}, SDL_Point{10, 7}}) {
    Surface target = surfaceOf(size.x, size.y, SDL_PIXELFORMAT_RGB888);
    Surface expected = surfaceOf(size.x, size.y, SDL_PIXELFORMAT_RGB888);
    for (bool mirrored : {false, true}) {
      const RunPicture runs = encodeRuns(rowsOf(argb.get()), rowsOf(colour.get()), 0, 0, W, H, mirrored);
      Surface source = mirrored ? mirroredOf(argb.get())
                                : Surface(SDL_ConvertSurfaceFormat(argb.get(), SDL_PIXELFORMAT_ARGB8888, 0), SDL_FreeSurface);
      SDL_SetSurfaceBlendMode(source.get(), SDL_BLENDMODE_BLEND);
      for (int y = -H - 1; y <= size.y + 1; ++y)
        for (int x = -W - 1; x <= size.x + 1; ++x) {
          paintBackdrop(target.get());
          paintBackdrop(expected.get());
          BlitArea area;
          if (clipToTarget(0, 0, W, H, x, y, size.x, size.y, area)) set.blit(runs, area, rowsOf(target.get()));
          SDL_Rect at{x, y, 0, 0};
          SDL_BlitSurface(source.get(), nullptr, expected.get(), &at);
          ASSERT_EQ(differences(target.get(), expected.get()), "")
              << set.name << ": " << size.x << " x " << size.y << " target, at (" << x << ", " << y << ")"
              << (mirrored ? " mirrored" : "");
        }
    }
  }
}

// A cell of a sheet: its runs and its plain copy, clipped at each edge, against SDL's blits of
// the same rectangle with the colour key and without.
TEST(SpriteBlit, CellsOfASheetDrawAsSdlBlitsTheirRectangle) {
  constexpr int SheetW = 17, SheetH = 11, TargetW = 10, TargetH = 12;  // narrower than the widest cell
  Surface sheet = surfaceOf(SheetW, SheetH, SDL_PIXELFORMAT_RGB888);
  std::mt19937 random(3);
  for (int y = 0; y < SheetH; ++y)
    for (int x = 0; x < SheetW; ++x) pixel(sheet.get(), x, y) = random() % 2 ? Key : random() & 0xFFFFFFu;
  Surface argb(SDL_ConvertSurfaceFormat(sheet.get(), SDL_PIXELFORMAT_ARGB8888, 0), SDL_FreeSurface);
  for (int y = 0; y < SheetH; ++y)
    for (int x = 0; x < SheetW; ++x)
      if ((pixel(argb.get(), x, y) & 0xFFFFFFu) == Key) pixel(argb.get(), x, y) = 0;
  Surface keyed(SDL_ConvertSurfaceFormat(sheet.get(), SDL_PIXELFORMAT_RGB888, 0), SDL_FreeSurface);
  SDL_SetColorKey(keyed.get(), SDL_TRUE, Key);
  const SDL_Rect cells[] = {{0, 0, 6, 5}, {6, 0, 6, 5}, {5, 6, 12, 5}, {16, 10, 1, 1}};
  Surface target = surfaceOf(TargetW, TargetH, SDL_PIXELFORMAT_RGB888);
  Surface expected = surfaceOf(TargetW, TargetH, SDL_PIXELFORMAT_RGB888);
  for (const DrawSet& set : drawSets())
  for (const SDL_Rect& cell : cells) {
    const RunPicture runs = encodeRuns(rowsOf(argb.get()), rowsOf(sheet.get()), cell.x, cell.y, cell.w, cell.h, false);
    for (bool plain : {false, true})
      for (int y = -cell.h; y <= TargetH; ++y)
        for (int x = -cell.w; x <= TargetW; ++x) {
          paintBackdrop(target.get());
          paintBackdrop(expected.get());
          BlitArea area;
          if (plain && clipToTarget(cell.x, cell.y, cell.w, cell.h, x, y, TargetW, TargetH, area))
            set.copy(rowsOf(sheet.get()), area, rowsOf(target.get()));
          if (!plain && clipToTarget(0, 0, cell.w, cell.h, x, y, TargetW, TargetH, area))
            set.blit(runs, area, rowsOf(target.get()));
          SDL_Rect from = cell, at{x, y, 0, 0};
          SDL_BlitSurface(plain ? sheet.get() : keyed.get(), &from, expected.get(), &at);
          ASSERT_EQ(differences(target.get(), expected.get()), "")
              << set.name << ": cell at (" << cell.x << ", " << cell.y << ") drawn at (" << x << ", " << y << ")"
              << (plain ? " plain" : " keyed");
        }
  }
}

// What a frame draws over a held picture: opaque rectangles (a tile map's cells), and a second
// full-picture draw that replaces the first.
struct HeldStep {
  bool hold = false;  // a full-picture draw of picture `base`; else a rectangle of the tile picture
  int base = 0;
  int x = 0, y = 0, w = 0, h = 0;  // the rectangle, before its clip to the target
};

struct HeldCase {
  const char* name;
  int width, height;
  std::vector<HeldStep> steps;
  bool allCounted;  // every rectangle is counted over the held picture: it never has to land early
};

constexpr int TileMargin = 16;  // the rectangles' own picture is this much larger than the target

HeldStep holdOf(int base) { return HeldStep{true, base, 0, 0, 0, 0}; }
HeldStep rectOf(int x, int y, int w, int h) { return HeldStep{false, 0, x, y, w, h}; }

// Rows of 8 x 8 tiles over a 45 x 30 target, scrolled by (-3, -5): air where the map says so.
std::vector<HeldStep> tileRows(const char* const* map, int rows) {
  std::vector<HeldStep> steps{holdOf(0)};
  for (int r = 0; r < rows; ++r)
    for (int c = 0; map[r][c] != '\0'; ++c)
      if (map[r][c] == '#') steps.push_back(rectOf(c * 8 - 3, r * 8 - 5, 8, 8));
  return steps;
}

std::vector<HeldCase> heldCases() {
  static const char* const map[] = {"#.#...", "######", "...#..", "#....#", ".#####"};
  std::vector<HeldCase> cases;
  cases.push_back({"a tile map with air, cut at every edge", 45, 30, tileRows(map, 5), true});
  cases.push_back({"nothing over it", 45, 30, {holdOf(0)}, true});
  cases.push_back({"a row drawn right to left", 45, 30, {holdOf(0), rectOf(20, 4, 8, 8), rectOf(10, 4, 8, 8)}, false});
  cases.push_back({"overlapping tiles in a row", 45, 30, {holdOf(0), rectOf(10, 4, 8, 8), rectOf(14, 4, 8, 8)}, false});
  cases.push_back({"a lower rectangle reaching into the band above", 45, 30,
                   {holdOf(0), rectOf(0, 4, 8, 8), rectOf(9, 10, 8, 8)}, false});
  cases.push_back({"a shorter cell in a row", 45, 30, {holdOf(0), rectOf(0, 4, 8, 8), rectOf(8, 4, 8, 5)}, false});
  cases.push_back({"a band above the last one", 45, 30, {holdOf(0), rectOf(0, 20, 8, 8), rectOf(0, 2, 8, 8)}, false});
  cases.push_back({"a second full picture, then tiles", 45, 30,
                   {holdOf(0), rectOf(0, 0, 8, 8), holdOf(1), rectOf(16, 8, 8, 8), rectOf(24, 8, 8, 8)}, true});
  std::vector<HeldStep> bands{holdOf(0)};
  for (int y = 0; y < HeldBase::MaxBands + 4; ++y) bands.push_back(rectOf(y % 5, y, 3, 1));
  cases.push_back({"more bands than are kept", 45, HeldBase::MaxBands + 6, bands, false});
  std::vector<HeldStep> pieces{holdOf(0)};
  for (int x = 0; x < HeldBase::MaxPieces + 4; ++x) pieces.push_back(rectOf(x, 3, 1, 4));
  cases.push_back({"more pieces than are kept", HeldBase::MaxPieces + 12, 10, pieces, false});
  return cases;
}

// A held picture lands with the rectangles kept over it: the same pixels as copying it first and
// drawing every rectangle over it, and tile rows drawn in map order never make it land early.
TEST(SpriteBlit, AHeldPictureLandsOnlyWhereNothingCoveredIt) {
  for (const HeldCase& c : heldCases()) {
    SCOPED_TRACE(c.name);
    Surface bases[] = {surfaceOf(c.width + 7, c.height + 5, SDL_PIXELFORMAT_RGB888),
                       surfaceOf(c.width + 7, c.height + 5, SDL_PIXELFORMAT_RGB888)};
    paintBackdrop(bases[0].get());
    for (int y = 0; y < bases[1]->h; ++y)
      for (int x = 0; x < bases[1]->w; ++x) pixel(bases[1].get(), x, y) = pixel(bases[0].get(), x, y) ^ 0x00FF00u;
    // The rectangles come from a picture of their own, each from a place one to three pixels
    // off its place in the target, so a piece copied from the wrong source or place shows.
    Surface tiles = surfaceOf(c.width + TileMargin, c.height + TileMargin, SDL_PIXELFORMAT_RGB888);
    for (int y = 0; y < tiles->h; ++y)
      for (int x = 0; x < tiles->w; ++x) pixel(tiles.get(), x, y) = 0x800000u | static_cast<std::uint32_t>(x * 131 + y * 7);
    Surface target = surfaceOf(c.width, c.height, SDL_PIXELFORMAT_RGB888);
    Surface expected = surfaceOf(c.width, c.height, SDL_PIXELFORMAT_RGB888);
    SDL_FillRect(target.get(), nullptr, 0x0000FFu);  // what was there before the frame
    const PixelRows targetRows = rowsOf(target.get());
    const PixelRows expectedRows = rowsOf(expected.get());
    HeldBase held;
    bool landedEarly = false;
    int drawn = 0;
    for (const HeldStep& step : c.steps) {
      if (step.hold) {
        // The full pictures are drawn from (2, 3) of their source.
        held.hold(rowsOf(bases[step.base].get()), 2, 3);
        copyRows(rowsOf(bases[step.base].get()), BlitArea{2, 3, c.width, c.height, 0, 0}, expectedRows);
        continue;
      }
      BlitArea area;
      const int sx = step.x + TileMargin / 2 + drawn % 3, sy = step.y + TileMargin / 2 + drawn % 2;
      ++drawn;
      if (!clipToTarget(sx, sy, step.w, step.h, step.x, step.y, c.width, c.height, area)) continue;
      copyRows(rowsOf(tiles.get()), area, expectedRows);
      if (held.held() && held.keep(rowsOf(tiles.get()), area)) continue;
      if (held.held()) {
        landedEarly = true;
        held.land(targetRows);
      }
      copyRows(rowsOf(tiles.get()), area, targetRows);
    }
    EXPECT_TRUE(held.held() || landedEarly);
    held.land(targetRows);
    EXPECT_FALSE(held.held());
    EXPECT_EQ(differences(target.get(), expected.get()), "");
    EXPECT_EQ(landedEarly, !c.allCounted);
  }
}

// A second frame over a held picture: the frame before landed its held picture and rectangles,
// then drew over some areas of the target (the marks); this one holds `next` and lands it.
struct AgainCase {
  const char* name;
  std::vector<HeldStep> next;      // the second frame's steps; the first frame's are `first`
  std::vector<BlitArea> marks;     // what the first frame drew over its landed picture
  bool forgotten;                  // the target was written elsewhere too, and said so
  bool partial;                    // the second frame lands only the marks
};

std::vector<AgainCase> againCases() {
  static const char* const map[] = {"#.#...", "######", "...#..", "#....#", ".#####"};
  const std::vector<HeldStep> first = tileRows(map, 5);
  std::vector<HeldStep> scrolled{holdOf(0)};
  for (std::size_t i = 1; i < first.size(); ++i) {
    HeldStep step = first[i];
    ++step.x;  // the camera one pixel along
    scrolled.push_back(step);
  }
  std::vector<HeldStep> otherBase = first;
  otherBase[0] = holdOf(1);
  const std::vector<BlitArea> sprites{{0, 0, 5, 9, 2, 1}, {0, 0, 12, 3, 30, 20}, {0, 0, 20, 20, 35, 25},
                                      {0, 0, 4, 4, 6, 5}, {0, 0, 1, 1, 44, 29}};
  std::vector<BlitArea> many;
  for (int i = 0; i < HeldBase::MaxMarks + 9; ++i) many.push_back(BlitArea{0, 0, 1, 1, i % 30, 10 + i / 30 * 2});
  std::vector<AgainCase> cases;
  cases.push_back({"the same stage, sprites over bands, their gaps and the edges", first, sprites, false, true});
  cases.push_back({"the same stage, nothing drawn over it", first, {}, false, true});
  cases.push_back({"the same stage, more marks than are kept", first, many, false, true});
  cases.push_back({"the same stage after a write the marks do not hold", first, sprites, true, false});
  cases.push_back({"the tiles scrolled", scrolled, sprites, false, false});
  cases.push_back({"another picture under the same tiles", otherBase, sprites, false, false});
  cases.push_back({"one tile fewer", std::vector<HeldStep>(first.begin(), first.end() - 1), sprites, false, false});
  return cases;
}

// Whatever the frame before drew over it, the next frame's landed picture is exactly its held
// picture with its rectangles over it; over the same stage, pixels no mark covers are not
// written again.
TEST(SpriteBlit, ALandingOverTheSameStageRedrawsWhatWasDrawnOverIt) {
  static const char* const map[] = {"#.#...", "######", "...#..", "#....#", ".#####"};
  constexpr int W = 45, H = 30;
  Surface bases[] = {surfaceOf(W + 7, H + 5, SDL_PIXELFORMAT_RGB888), surfaceOf(W + 7, H + 5, SDL_PIXELFORMAT_RGB888)};
  paintBackdrop(bases[0].get());
  for (int y = 0; y < bases[1]->h; ++y)
    for (int x = 0; x < bases[1]->w; ++x) pixel(bases[1].get(), x, y) = pixel(bases[0].get(), x, y) ^ 0x00FF00u;
  Surface tiles = surfaceOf(W + TileMargin, H + TileMargin, SDL_PIXELFORMAT_RGB888);
  for (int y = 0; y < tiles->h; ++y)
    for (int x = 0; x < tiles->w; ++x) pixel(tiles.get(), x, y) = 0x800000u | static_cast<std::uint32_t>(x * 131 + y * 7);
  // The frame's steps held and landed into `target`, and drawn plainly into `expected`.
  const auto frame = [&](HeldBase& held, const std::vector<HeldStep>& steps, const PixelRows& target,
                         const PixelRows& expected) {
    for (const HeldStep& step : steps) {
      if (step.hold) {
        held.hold(rowsOf(bases[step.base].get()), 2, 3);
        copyRows(rowsOf(bases[step.base].get()), BlitArea{2, 3, W, H, 0, 0}, expected);
        continue;
      }
      BlitArea area;
      if (!clipToTarget(step.x + TileMargin / 2, step.y + TileMargin / 2, step.w, step.h, step.x, step.y, W, H, area))
        continue;
      copyRows(rowsOf(tiles.get()), area, expected);
      ASSERT_TRUE(held.keep(rowsOf(tiles.get()), area));
    }
    held.land(target);
  };
  for (const AgainCase& c : againCases()) {
    SCOPED_TRACE(c.name);
    Surface target = surfaceOf(W, H, SDL_PIXELFORMAT_RGB888);
    Surface expected = surfaceOf(W, H, SDL_PIXELFORMAT_RGB888);
    HeldBase held;
    frame(held, tileRows(map, 5), rowsOf(target.get()), rowsOf(expected.get()));
    ASSERT_EQ(differences(target.get(), expected.get()), "");
    constexpr std::uint32_t Sprite = 0x00ABCDEFu, Stray = 0x00123456u;
    for (const BlitArea& m : c.marks) {
      BlitArea inside;
      if (!clipToTarget(0, 0, m.w, m.h, m.dx, m.dy, W, H, inside)) continue;
      for (int y = inside.dy; y < inside.dy + inside.h; ++y)
        for (int x = inside.dx; x < inside.dx + inside.w; ++x) pixel(target.get(), x, y) = Sprite;
      held.drawnOver(inside);
    }
    // One pixel written without a mark: a landing of only the marks leaves it.
    constexpr int StrayX = 40, StrayY = 2;
    pixel(target.get(), StrayX, StrayY) = Stray;
    if (c.forgotten) held.forget();
    frame(held, c.next, rowsOf(target.get()), rowsOf(expected.get()));
    EXPECT_EQ(pixel(target.get(), StrayX, StrayY) & 0xFFFFFFu, c.partial ? Stray : pixel(expected.get(), StrayX, StrayY) & 0xFFFFFFu);
    pixel(target.get(), StrayX, StrayY) = pixel(expected.get(), StrayX, StrayY);
    EXPECT_EQ(differences(target.get(), expected.get()), "");
  }
}

// The offscreen face drawing cells of sheet files at each edge of its picture, straight and
// mirrored, transparent and plain, against SDL blitting the same files into a picture of its own.
class FaceBlits : public OffscreenFace {
protected:
  void SetUp() override {
    OffscreenFace::SetUp();
    backdrop = surfaceOf(640, 480, SDL_PIXELFORMAT_RGB888);
    paintBackdrop(backdrop.get());
    ASSERT_EQ(saveBmp(backdrop.get(), root / "backdrop.bmp"), 0);
    backdropHandle = loadImage("backdrop.bmp");
    ASSERT_NE(backdropHandle, 0);
  }

  // The face's picture as an RGB888 surface.
  Surface facePicture() const {
    Surface s = surfaceOf(640, 480, SDL_PIXELFORMAT_RGB888);
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) pixel(s.get(), x, y) = backend->pixelAt(x, y);
    return s;
  }

  Surface backdrop{nullptr, SDL_FreeSurface};
  int backdropHandle = 0;
};

struct Placement {
  int x, y;
};
// Inside, past each edge, past each corner and wholly outside.
constexpr Placement Placements[] = {{100, 100}, {-3, 200},  {633, 210}, {300, -4},  {310, 475}, {-5, -2},
                                    {635, -3},  {-4, 477},  {634, 476}, {-40, 300}, {700, 300}, {300, 500}};

// What a cell of a sheet cut into `cellW` x `cellH` cells holds, as SDL would blit it: the part
// of the cell inside the sheet, in its place, mirrored within the cell's own rectangle.
void blitCellAsSdl(SDL_Surface* sheet, int index, int columns, int cellW, int cellH, bool mirrored, int x, int y,
                   SDL_Surface* into) {
  SDL_Rect cell{index % columns * cellW, index / columns * cellH, cellW, cellH};
  const SDL_Rect whole{0, 0, sheet->w, sheet->h};
  SDL_Rect inside;
  if (!SDL_IntersectRect(&cell, &whole, &inside)) return;
  int left = inside.x - cell.x;
  if (mirrored) {
    Surface m = mirroredOf(sheet);
    SDL_SetColorKey(m.get(), SDL_GetColorKey(sheet, nullptr) == 0, Key);
    SDL_SetSurfaceBlendMode(m.get(), sheet->format->Amask ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    left = cell.x + cell.w - (inside.x + inside.w);
    SDL_Rect from{sheet->w - (inside.x + inside.w), inside.y, inside.w, inside.h};
    SDL_Rect at{x + left, y + (inside.y - cell.y), 0, 0};
    SDL_BlitSurface(m.get(), &from, into, &at);
    return;
  }
  SDL_Rect at{x + left, y + (inside.y - cell.y), 0, 0};
  SDL_BlitSurface(sheet, &inside, into, &at);
}

TEST_F(FaceBlits, KeyedCellsDrawAsSdlBlitsThemWithTheColourKey) {
  // Six 10 x 8 cells: a random pattern, all transparent, all opaque, a transparent border, a
  // single opaque pixel, and the transparent colour only along the left column.
  constexpr int CellW = 10, CellH = 8, Columns = 3, Count = 6;
  Surface sheet = surfaceOf(CellW * Columns, CellH * 2, SDL_PIXELFORMAT_RGB888);
  std::mt19937 random(11);
  for (int y = 0; y < sheet->h; ++y)
    for (int x = 0; x < sheet->w; ++x) {
      const int cell = y / CellH * Columns + x / CellW, cx = x % CellW, cy = y % CellH;
      const bool border = cx == 0 || cy == 0 || cx == CellW - 1 || cy == CellH - 1;
      const bool key = cell == 0 ? random() % 2 == 0
                     : cell == 1 ? true
                     : cell == 2 ? false
                     : cell == 3 ? border
                     : cell == 4 ? !(cx == 4 && cy == 3)
                                 : cx == 0;
      pixel(sheet.get(), x, y) = key ? Key : 0xFF000000u | (random() & 0xFFFFFFu);
    }
  ASSERT_EQ(saveBmp(sheet.get(), root / "sheet.bmp"), 0);
  // The same file cut twice: into the six cells, and into 12 x 8 cells whose third reaches past it.
  int cells[Count] = {}, wide[3] = {};
  loadDividedImage("sheet.bmp", Count, Columns, 2, CellW, CellH, cells);
  loadDividedImage("sheet.bmp", 3, 3, 1, 12, CellH, wide);
  ASSERT_NE(cells[0], 0);
  Surface keyed(SDL_ConvertSurfaceFormat(sheet.get(), SDL_PIXELFORMAT_RGB888, 0), SDL_FreeSurface);
  SDL_SetColorKey(keyed.get(), SDL_TRUE, Key);
  for (int transparent : {1, 0})
    for (bool mirrored : {false, true}) {
      clearScreen();
      drawImage(0, 0, backdropHandle, 0);
      Surface expected(SDL_ConvertSurfaceFormat(backdrop.get(), SDL_PIXELFORMAT_RGB888, 0), SDL_FreeSurface);
      SDL_Surface* from = transparent ? keyed.get() : sheet.get();
      for (const Placement& p : Placements) {
        for (int i = 0; i < Count; ++i) {
          const int x = p.x + i * 13, y = p.y + i % 2 * 3;  // side by side, barely overlapping
          mirrored ? drawImageMirrored(x, y, cells[i], transparent) : drawImage(x, y, cells[i], transparent);
          blitCellAsSdl(from, i, Columns, CellW, CellH, mirrored, x, y, expected.get());
        }
        for (int i = 0; i < 3; ++i) {
          const int x = p.x + i * 15, y = p.y + 20;
          mirrored ? drawImageMirrored(x, y, wide[i], transparent) : drawImage(x, y, wide[i], transparent);
          blitCellAsSdl(from, i, 3, 12, CellH, mirrored, x, y, expected.get());
        }
      }
      flipScreen();
      Surface drawn = facePicture();
      EXPECT_EQ(differences(drawn.get(), expected.get()), "")
          << (transparent ? "transparent" : "plain") << (mirrored ? ", mirrored" : "");
    }
}

// A stage's frame: the backdrop over the whole picture, a scrolled map of opaque tiles over it
// (cut at every edge, with air between them), then a sprite that needs the picture under it.
TEST_F(FaceBlits, TilesOverTheBackdropDrawAsSdlBlitsThem) {
  constexpr int Tile = 32, Columns = 2;
  Surface sheet = surfaceOf(Tile * Columns, Tile, SDL_PIXELFORMAT_RGB888);
  std::mt19937 random(13);
  for (int y = 0; y < sheet->h; ++y)
    for (int x = 0; x < sheet->w; ++x)
      pixel(sheet.get(), x, y) = x >= Tile && (x + y) % 5 == 0 ? Key : random() & 0xFFFFFFu;  // a solid cell, a keyed one
  ASSERT_EQ(saveBmp(sheet.get(), root / "tiles.bmp"), 0);
  int cells[Columns] = {};
  loadDividedImage("tiles.bmp", Columns, Columns, 1, Tile, Tile, cells);
  ASSERT_NE(cells[1], 0);
  Surface keyed(SDL_ConvertSurfaceFormat(sheet.get(), SDL_PIXELFORMAT_RGB888, 0), SDL_FreeSurface);
  SDL_SetColorKey(keyed.get(), SDL_TRUE, Key);
  for (const Placement scroll : {Placement{0, 0}, Placement{-7, -19}, Placement{-31, -1}}) {
    clearScreen();
    drawImage(0, 0, backdropHandle, 1);
    Surface expected(SDL_ConvertSurfaceFormat(backdrop.get(), SDL_PIXELFORMAT_RGB888, 0), SDL_FreeSurface);
    for (int r = 0; r < 16; ++r)
      for (int c = 0; c < 21; ++c) {
        if ((r * 7 + c * 3) % 4 == 0) continue;  // air
        const int x = c * Tile + scroll.x, y = r * Tile + scroll.y;
        drawImage(x, y, cells[0], 1);
        blitCellAsSdl(sheet.get(), 0, Columns, Tile, Tile, false, x, y, expected.get());
      }
    drawImage(300, 200, cells[1], 1);
    blitCellAsSdl(keyed.get(), 1, Columns, Tile, Tile, false, 300, 200, expected.get());
    flipScreen();
    Surface drawn = facePicture();
    EXPECT_EQ(differences(drawn.get(), expected.get()), "") << "scrolled by (" << scroll.x << ", " << scroll.y << ")";
  }
}

// Frames drawn one after another over the same stage, over another scroll of it, and over no
// stage, with sprites, mirrored sprites, a blended picture, text, boxes and an opaque cell drawn
// after them: each frame's picture is the one it draws after a cleared picture, whatever the
// frame before it drew.
TEST_F(FaceBlits, EachFrameOverAStageIsTheFrameDrawnAfresh) {
  constexpr int Tile = 32, Columns = 2, AlphaW = 12, AlphaH = 7;
  Surface sheet = surfaceOf(Tile * Columns, Tile, SDL_PIXELFORMAT_RGB888);
  std::mt19937 random(29);
  for (int y = 0; y < sheet->h; ++y)
    for (int x = 0; x < sheet->w; ++x)
      pixel(sheet.get(), x, y) = x >= Tile && (x * y) % 3 == 0 ? Key : random() & 0xFFFFFFu;  // a solid cell, a keyed one
  ASSERT_EQ(saveBmp(sheet.get(), root / "tiles.bmp"), 0);
  int cells[Columns] = {};
  loadDividedImage("tiles.bmp", Columns, Columns, 1, Tile, Tile, cells);
  Surface alpha = surfaceOf(AlphaW, AlphaH, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < AlphaH; ++y)
    for (int x = 0; x < AlphaW; ++x) pixel(alpha.get(), x, y) = (0x30u + 0x10u * static_cast<std::uint32_t>(x)) << 24 | 0x2040F0u;
  ASSERT_EQ(IMG_SavePNG(alpha.get(), (root / "alpha.png").string().c_str()), 0);
  const int blended = loadImage("alpha.png");
  ASSERT_NE(cells[1], 0);
  ASSERT_NE(blended, 0);
  const auto stage = [&](int scrollX, int scrollY) {
    clearScreen();
    drawImage(0, 0, backdropHandle, 1);
    for (int r = 0; r < 16; ++r)
      for (int c = 0; c < 21; ++c)
        if ((r * 5 + c * 3) % 4 != 0) drawImage(c * Tile + scrollX, r * Tile + scrollY, cells[0], 1);
  };
  struct Frame {
    const char* name;
    std::function<void()> draw;
  };
  const std::vector<Frame> frames{
      {"sprites, text and a box over the stage",
       [&] {
         stage(0, 0);
         drawText(0, 0, "Life:1000", 0x00FF00, -1);
         drawImage(100, 100, cells[1], 1);
         drawBox(50, 60, 90, 64, 0xFF0000);
       }},
      {"other sprites over the same stage, a blended one, an opaque cell after them",
       [&] {
         stage(0, 0);
         drawText(0, 0, "Life:990", 0x00FF00, -1);
         drawImageMirrored(140, 96, cells[1], 1);
         drawImage(200, 200, blended, 1);
         drawImage(300, 290, cells[0], 1);
         drawImage(630, 470, cells[1], 1);
       }},
      {"the stage scrolled", [&] { stage(-7, -19); drawImage(-5, 20, cells[1], 1); }},
      {"the stage alone", [&] { stage(0, 0); }},
      {"no stage: a box over the whole picture and text",
       [&] {
         clearScreen();
         drawBox(0, 0, 640, 480, 0x0000FF);
         drawText(300, 200, "Pause", 0xFFFFFF, -1);
       }},
  };
  const int order[] = {0, 1, 0, 0, 2, 2, 3, 0, 4, 0, 1, 1, 3, 1};
  for (std::size_t i = 1; i < std::size(order); ++i) {
    const Frame& before = frames[static_cast<std::size_t>(order[i - 1])];
    const Frame& frame = frames[static_cast<std::size_t>(order[i])];
    before.draw();
    flipScreen();
    frame.draw();
    flipScreen();
    const std::uint64_t drawn = backend->pictureDigest();
    clearScreen();
    flipScreen();
    frame.draw();
    flipScreen();
    EXPECT_EQ(drawn, backend->pictureDigest()) << frame.name << ", after " << before.name;
  }
}

// A file with in-between alpha keeps SDL's blend, and its transparent-colour pixels still vanish.
TEST_F(FaceBlits, InBetweenAlphaIsBlendedAsSdlBlendsIt) {
  constexpr int W = 12, H = 7;
  Surface sheet = surfaceOf(W, H, SDL_PIXELFORMAT_ARGB8888);
  std::mt19937 random(5);
  const std::uint32_t alphas[] = {0x00, 0x01, 0x40, 0x80, 0xC0, 0xFE, 0xFF, 0xFF};
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x)
      pixel(sheet.get(), x, y) = x == 3 ? 0xFF000000u | Key : alphas[random() % 8] << 24 | (random() & 0xFFFFFFu);
  ASSERT_EQ(IMG_SavePNG(sheet.get(), (root / "alpha.png").string().c_str()), 0);
  const int handle = loadImage("alpha.png");
  ASSERT_NE(handle, 0);
  Surface blended(SDL_ConvertSurfaceFormat(sheet.get(), SDL_PIXELFORMAT_ARGB8888, 0), SDL_FreeSurface);
  for (int y = 0; y < H; ++y) pixel(blended.get(), 3, y) = 0;  // the transparent colour, keyed out
  SDL_SetSurfaceBlendMode(blended.get(), SDL_BLENDMODE_BLEND);
  for (bool mirrored : {false, true}) {
    clearScreen();
    drawImage(0, 0, backdropHandle, 0);
    Surface expected(SDL_ConvertSurfaceFormat(backdrop.get(), SDL_PIXELFORMAT_RGB888, 0), SDL_FreeSurface);
    for (const Placement& p : Placements) {
      mirrored ? drawImageMirrored(p.x, p.y, handle, 1) : drawImage(p.x, p.y, handle, 1);
      blitCellAsSdl(blended.get(), 0, 1, W, H, mirrored, p.x, p.y, expected.get());
    }
    flipScreen();
    Surface drawn = facePicture();
    EXPECT_EQ(differences(drawn.get(), expected.get()), "") << (mirrored ? "mirrored" : "straight");
  }
}

// Text cut by an edge of the picture is the same text, the part inside drawn in its place.
TEST_F(FaceBlits, TextCutByEachEdgeIsTheTextInPlace) {
  constexpr int BoxW = 200, BoxH = 40, X = 100, Y = 100;  // room for the text and its edge
  const Colour yellow = 0xFFFF00;
  auto draw = [&](int x, int y) {
    clearScreen();
    drawText(x, y, "Tessera 0123", yellow, -1);
    flipScreen();
  };
  draw(X, Y);
  std::vector<Colour> whole;
  int lit = 0;
  for (int j = 0; j < BoxH; ++j)
    for (int i = 0; i < BoxW; ++i) {
      whole.push_back(backend->pixelAt(X - 2 + i, Y - 2 + j));
      lit += whole.back() != 0;
    }
  ASSERT_GT(lit, 50) << "the text drew";
  const Placement placements[] = {{-30, 200}, {560, 210}, {300, -9}, {310, 465}, {-40, -8}, {590, 470}};
  for (const Placement& p : placements) {
    draw(p.x, p.y);
    int wrong = 0;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) {
        const int i = x - (p.x - 2), j = y - (p.y - 2);
        const bool inBox = i >= 0 && j >= 0 && i < BoxW && j < BoxH;
        const Colour want = inBox ? whole[static_cast<std::size_t>(j * BoxW + i)] : 0;
        wrong += backend->pixelAt(x, y) != want;
      }
    EXPECT_EQ(wrong, 0) << "text at (" << p.x << ", " << p.y << ")";
  }
}

}  // namespace
}  // namespace tess
