// The offscreen SDL face drawn for real into its 640 x 480 picture: the transparent colour,
// mirrored and divided images, boxes, edged text, the console, screenshots, data files.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/sdl/sdl_backend.h"
#include "offscreen_face.h"

namespace tess {
namespace {

namespace fs = std::filesystem;

// Colours here are 0xRRGGBB with no alpha byte, the form pixels are read back in; opaque() adds
// the alpha a picture file needs. Backdrop equals none of the others, so a pixel that still reads
// as Backdrop is one no draw has changed.
constexpr Colour Red = 0xDC1E1E;
constexpr Colour Green = 0x1EC81E;
constexpr Colour Blue = 0x1E1EDC;
constexpr Colour Magenta = 0xFF00FF;
constexpr Colour Yellow = 0xFFFF00;
constexpr Colour White = 0xFFFFFF;
constexpr Colour Black = 0x000000;
constexpr Colour Backdrop = 0x203040;

// A picture file of w x h pixels given row by row as 0xAARRGGBB (alpha 0xFF unless asked).
void writePicture(const fs::path& file, int w, int h, const std::vector<std::uint32_t>& argb) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(s, nullptr);
  // Copied row by row because a surface's pitch, its bytes per row, may be more than w * 4; one
  // copy of the whole would then slant the picture. The vector must hold w * h values.
  for (int y = 0; y < h; ++y)
    std::memcpy(static_cast<unsigned char*>(s->pixels) + static_cast<std::size_t>(y) * s->pitch,
                argb.data() + static_cast<std::size_t>(y) * w, static_cast<std::size_t>(w) * 4);
  const std::string ext = file.extension().string();
  // Starts as a failure, so an extension with no branch below trips the last assertion instead of
  // leaving the test without its file.
  int result = -1;
  if (ext == ".bmp") {
    // Converted to a format without alpha first, so any alpha handed in for a .bmp is lost: in
    // such a file only the key colour can mark a pixel as see-through.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGB24, 0);
    result = SDL_SaveBMP(rgb, file.string().c_str());
    SDL_FreeSurface(rgb);
  } else if (ext == ".png") {
    result = IMG_SavePNG(s, file.string().c_str());
  } else if (ext == ".jpg") {
    // JPEG is lossy even at quality 95, so what is read back from such a file has to be compared
    // with a tolerance.
    result = IMG_SaveJPG(s, file.string().c_str(), 95);
  }
  SDL_FreeSurface(s);
  ASSERT_EQ(result, 0) << file;
}

std::uint32_t opaque(Colour c) { return 0xFF000000u | c; }

// Each test writes its files under root, draws a frame through the platform calls, presents it
// with flipScreen and then reads single pixels back from the backend.
class SdlOffscreen : public OffscreenFace {
protected:
  void SetUp() override {
    OffscreenFace::SetUp();
    // Set again before each test, so the test that raises the size to 36 does not change the text
    // of those after it.
    setDefaultFontSize(18);
  }

  // Starts a new frame and fills it: a box stops one short of its second corner, so 640 and 480
  // reach the last pixel, (639, 479).
  void backdrop() {
    clearScreen();
    drawBox(0, 0, 640, 480, Backdrop);
  }
  Colour at(int x, int y) const { return backend->pixelAt(x, y); }
  std::vector<Colour> row(int x, int y, int n) const {
    std::vector<Colour> out;
    for (int i = 0; i < n; ++i) out.push_back(at(x + i, y));
    return out;
  }
};

// The strip covers x 10 to 13 with magenta at 11 and 13. Flag 1 leaves the backdrop at those two
// places, flag 0 paints the magenta like any other colour.
TEST_F(SdlOffscreen, TransparentColourIsKeyedOutOnlyWithFlagOne) {
  writePicture(root / "strip.bmp", 4, 1, {opaque(Red), opaque(Magenta), opaque(Green), opaque(Magenta)});
  const int strip = loadImage("strip.bmp");
  ASSERT_NE(strip, 0);
  backdrop();
  drawImage(10, 10, strip, 1);
  drawImage(10, 20, strip, 0);
  flipScreen();
  EXPECT_EQ(row(10, 10, 4), (std::vector<Colour>{Red, Backdrop, Green, Backdrop}));
  EXPECT_EQ(row(10, 20, 4), (std::vector<Colour>{Red, Magenta, Green, Magenta}));
  EXPECT_EQ(at(14, 10), Backdrop) << "drawn unscaled";
}

TEST_F(SdlOffscreen, MirroredDrawFlipsLeftRightInTheSameRectangle) {
  writePicture(root / "strip.bmp", 4, 2,
               {opaque(Red), opaque(Magenta), opaque(Green), opaque(Blue),
                opaque(Blue), opaque(Blue), opaque(Blue), opaque(Red)});
  const int strip = loadImage("strip.bmp");
  backdrop();
  // The upper row red, magenta, green, blue lands on x 30 to 33 as blue, green, magenta, red, and
  // the keyed magenta leaves the backdrop at 32. The rows are read from 29 to 34, one pixel beyond
  // each side, so a shifted rectangle would show too.
  drawImageMirrored(30, 40, strip, 1);
  flipScreen();
  EXPECT_EQ(row(29, 40, 6), (std::vector<Colour>{Backdrop, Blue, Green, Backdrop, Red, Backdrop}));
  EXPECT_EQ(row(29, 41, 6), (std::vector<Colour>{Backdrop, Red, Blue, Blue, Blue, Backdrop}));
}

// A file is read and decoded once: loading it again, under either spelling of its path, gives the
// same handles even once the file is gone; another cut of it gives new handles over the same pixels.
TEST_F(SdlOffscreen, FilesAreLoadedOnceAndTheirHandlesGivenBack) {
  fs::create_directories(root / "media");
  writePicture(root / "media" / "cells.bmp", 4, 1, {opaque(Red), opaque(Green), opaque(Blue), opaque(Magenta)});
  std::ofstream(root / "media" / "beep.wav") << "RIFF";
  int first[4] = {}, again[4] = {}, halves[2] = {};
  loadDividedImage("media\\cells.bmp", 4, 4, 1, 1, 1, first);
  const int whole = loadImage("media\\cells.bmp");
  const int beep = loadSound("media\\beep.wav");
  const std::size_t tableBytes = backend->imageTableBytes();
  // With the picture gone from the disk, the loads below can give a drawable image only from
  // pixels already held in memory, the new cut into halves included.
  fs::remove(root / "media" / "cells.bmp");
  fs::remove(root / "media" / "beep.wav");

  loadDividedImage("media/cells.bmp", 4, 4, 1, 1, 1, again);
  EXPECT_EQ(std::vector<int>(again, again + 4), std::vector<int>(first, first + 4));
  EXPECT_EQ(loadImage("media\\cells.bmp"), whole);
  EXPECT_EQ(loadSound("media/beep.wav"), beep);
  EXPECT_EQ(backend->imageTableBytes(), tableBytes) << "nothing new kept for a repeat";

  loadDividedImage("media\\cells.bmp", 2, 2, 1, 2, 1, halves);
  EXPECT_GT(halves[0], whole);
  backdrop();
  // The second half is blue and magenta, so with the key on only its blue shows; the handle from
  // the repeated load is still the one red pixel.
  drawImage(10, 10, halves[1], 1);
  drawImageMirrored(10, 20, again[0], 0);
  flipScreen();
  EXPECT_EQ(row(10, 10, 3), (std::vector<Colour>{Blue, Backdrop, Backdrop}));
  EXPECT_EQ(row(10, 20, 2), (std::vector<Colour>{Red, Backdrop}));
}

// Opaque cells are copied and see-through ones keyed, whichever of a sheet's cells is drawn, plain
// or mirrored, and whatever the order of the draws (the mirrored sheet is made on the first).
TEST_F(SdlOffscreen, OpaqueAndSeeThroughCellsOfOneSheetDrawAlikeMirroredOrNot) {
  writePicture(root / "sheet.png", 4, 1, {opaque(Red), opaque(Green), opaque(Blue), 0x80FFFF00u});
  int cells[2] = {};
  loadDividedImage("sheet.png", 2, 2, 1, 2, 1, cells);
  backdrop();
  // Each cell is drawn mirrored before it is drawn plain, and the cell with alpha before the
  // opaque one, so neither may depend on an earlier plain or opaque draw.
  drawImageMirrored(10, 10, cells[1], 1);
  drawImage(10, 11, cells[1], 1);
  drawImageMirrored(10, 12, cells[0], 1);
  drawImage(10, 13, cells[0], 1);
  flipScreen();
  // The blended colour is taken from the picture rather than worked out, which keeps the test free
  // of rounding. The plain draw one row down must then show the very same value at its other end.
  const Colour halfYellow = at(10, 10);
  EXPECT_NE(halfYellow, Yellow) << "half see-through, blended";
  EXPECT_NE(halfYellow, Backdrop);
  EXPECT_EQ(row(10, 10, 2), (std::vector<Colour>{halfYellow, Blue}));
  EXPECT_EQ(row(10, 11, 2), (std::vector<Colour>{Blue, halfYellow}));
  EXPECT_EQ(row(10, 12, 2), (std::vector<Colour>{Green, Red}));
  EXPECT_EQ(row(10, 13, 2), (std::vector<Colour>{Red, Green}));
}

TEST_F(SdlOffscreen, DividedImageIsCutRowByRowLeftToRight) {
  // 3 columns x 2 rows of 2 x 2 cells, each of its own colour.
  const Colour colours[6] = {0x100000, 0x200000, 0x300000, 0x400000, 0x500000, 0x600000};
  std::vector<std::uint32_t> pixels(6 * 4);
  // Halving x and y gives the cell's column and row: pixel (4, 3) is in column 2 of row 1, so it
  // takes colour 1 * 3 + 2 = 5, which is 0x600000.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) pixels[static_cast<std::size_t>(y) * 6 + x] = opaque(colours[(y / 2) * 3 + x / 2]);
  writePicture(root / "cells.png", 6, 4, pixels);
  // Eight slots for a count of seven: the last must keep its -5, or the load has written past what
  // it was asked for.
  int handles[8] = {-5, -5, -5, -5, -5, -5, -5, -5};
  // The grid has only six cells. The seventh would begin at y = 4, below the last row, yet it
  // still gets a handle other than zero; drawing it at x = 160 changes nothing.
  loadDividedImage("cells.png", 7, 3, 2, 2, 2, handles);
  for (int k = 0; k < 7; ++k) EXPECT_NE(handles[k], 0) << "cell " << k;
  EXPECT_EQ(handles[7], -5) << "only count handles are written";
  backdrop();
  for (int k = 0; k < 7; ++k) drawImage(100 + 10 * k, 100, handles[k], 0);
  flipScreen();
  for (int k = 0; k < 6; ++k) {
    EXPECT_EQ(at(100 + 10 * k, 100), colours[k]) << "cell " << k;
    EXPECT_EQ(at(101 + 10 * k, 101), colours[k]) << "cell " << k;
    EXPECT_EQ(at(102 + 10 * k, 100), Backdrop) << "cell " << k << " is 2 wide";
  }
  EXPECT_EQ(at(160, 100), Backdrop) << "a cell past the picture draws nothing";
}

TEST_F(SdlOffscreen, CellReachingPastThePictureDrawsItsPartInPlace) {
  // 5 x 1 cut into 3-wide cells: the second cell has only two columns of picture.
  writePicture(root / "short.bmp", 5, 1,
               {opaque(Red), opaque(Red), opaque(Red), opaque(Green), opaque(Blue)});
  int cells[2] = {};
  // The second cell spans columns 3 to 5, and column 5 does not exist. Drawn plain, the gap is at
  // the right, x = 202; mirrored, it moves to the left, x = 200, with blue at 201 and green at
  // 202. The part that exists is mirrored within the full cell width, not within its own.
  loadDividedImage("short.bmp", 2, 2, 1, 3, 1, cells);
  backdrop();
  drawImage(200, 50, cells[1], 0);
  drawImageMirrored(200, 60, cells[1], 0);
  flipScreen();
  EXPECT_EQ(row(200, 50, 4), (std::vector<Colour>{Green, Blue, Backdrop, Backdrop}));
  EXPECT_EQ(row(200, 60, 4), (std::vector<Colour>{Backdrop, Blue, Green, Backdrop}));
}

TEST_F(SdlOffscreen, FailedLoadsGiveHandlesThatDrawNothing) {
  EXPECT_EQ(loadImage("media\\missing.png"), 0);
  // Filled with 7 beforehand, so the zeros show that a failed load overwrites the handles rather
  // than leaving old ones in place.
  int cells[3] = {7, 7, 7};
  loadDividedImage("media\\missing.png", 3, 3, 1, 8, 8, cells);
  EXPECT_EQ(cells[0], 0);
  EXPECT_EQ(cells[2], 0);
  std::ofstream(root / "broken.png") << "not a picture";
  EXPECT_EQ(loadImage("broken.png"), 0);
  backdrop();
  // Zero is what a failed load gives, and 12345 and -1 are numbers no load here has returned;
  // drawing with them must leave the picture as it was.
  drawImage(0, 0, 0, 1);
  drawImage(0, 0, 12345, 0);
  drawImageMirrored(0, 0, -1, 1);
  flipScreen();
  EXPECT_EQ(at(0, 0), Backdrop);
}

TEST_F(SdlOffscreen, PngAlphaCountsForTransparentDrawsAndJpegLoads) {
  // The second pixel is red with alpha 0. With flag 1 the backdrop shows through it; with flag 0
  // something is painted there, and the test does not say which colour.
  writePicture(root / "alpha.png", 2, 1, {opaque(Green), 0x00FF0000u});
  writePicture(root / "solid.jpg", 8, 8, std::vector<std::uint32_t>(64, opaque(0x3060C0)));
  const int alpha = loadImage("alpha.png");
  const int solid = loadImage("solid.jpg");
  ASSERT_NE(solid, 0);
  backdrop();
  drawImage(10, 10, alpha, 1);
  drawImage(10, 20, alpha, 0);
  drawImage(20, 20, solid, 0);
  flipScreen();
  EXPECT_EQ(row(10, 10, 2), (std::vector<Colour>{Green, Backdrop}));
  EXPECT_EQ(at(10, 20), Green);
  EXPECT_NE(at(11, 20), Backdrop) << "a plain draw is opaque";
  const Colour j = at(23, 23);
  // Each channel may be off by 8 for the JPEG's losses: red, written as 48, passes from 40 to 56.
  EXPECT_NEAR(static_cast<int>(j >> 16), 0x30, 8);
  EXPECT_NEAR(static_cast<int>((j >> 8) & 0xFF), 0x60, 8);
  EXPECT_NEAR(static_cast<int>(j & 0xFF), 0xC0, 8);
}

TEST_F(SdlOffscreen, BoxCoversUpToTheSecondCornerLessOne) {
  backdrop();
  // Covers x 10 to 12 and y 10 to 11, three pixels by two.
  drawBox(10, 10, 13, 12, Red);
  drawBox(50, 50, 50, 60, Green);   // no width
  drawBox(70, 70, 60, 80, Green);   // reversed
  // Only x 0 to 639 and y 470 to 479 are inside the picture. The corners are 2000100000 apart in
  // x, which still fits a 32-bit int.
  drawBox(-100000, 470, 2000000000, 2000000000, Blue);  // far outside on three sides
  flipScreen();
  EXPECT_EQ(row(9, 10, 5), (std::vector<Colour>{Backdrop, Red, Red, Red, Backdrop}));
  EXPECT_EQ(at(10, 11), Red);
  EXPECT_EQ(at(10, 12), Backdrop);
  EXPECT_EQ(at(50, 55), Backdrop);
  EXPECT_EQ(at(65, 75), Backdrop);
  EXPECT_EQ(at(0, 470), Blue);
  EXPECT_EQ(at(639, 479), Blue);
  EXPECT_EQ(at(0, 469), Backdrop);
}

// The clear waits for the frame's first draw and is dropped under an opaque whole-picture one;
// either way the frame shows black wherever it draws nothing, never the frame before.
TEST_F(SdlOffscreen, ClearedPictureIsBlackWhereverTheFrameDrawsNothing) {
  std::vector<std::uint32_t> full(640 * 480, opaque(Blue));
  // One key pixel at (7, 5) in an otherwise blue picture tells the draws apart: it reads magenta
  // without the key, black with it over a cleared picture.
  full[5 * 640 + 7] = opaque(Magenta);
  writePicture(root / "full.bmp", 640, 480, full);
  const int picture = loadImage("full.bmp");
  ASSERT_NE(picture, 0);
  struct Case {
    const char* name;
    // A plain function pointer, so the lambdas below can capture nothing and get the picture's
    // handle as their argument.
    void (*draw)(int picture);
    Colour corner, key, farCorner;  // at (0, 0), (7, 5) and (639, 479)
  };
  // Two rows need working out. Drawn at x = 1, the picture leaves column 0 black and puts its own
  // pixel (6, 5), a blue one, at (7, 5). Mirrored, the key pixel moves to x = 639 - 7 = 632, so
  // (7, 5) is blue again.
  const Case cases[] = {
      {"nothing drawn", [](int) {}, Black, Black, Black},
      {"opaque picture over all", [](int p) { drawImage(0, 0, p, 0); }, Blue, Magenta, Blue},
      {"see-through picture over all", [](int p) { drawImage(0, 0, p, 1); }, Blue, Black, Blue},
      {"picture one pixel short", [](int p) { drawImage(1, 0, p, 0); }, Black, Blue, Blue},
      {"picture mirrored over all", [](int p) { drawImageMirrored(0, 0, p, 1); }, Blue, Blue, Blue},
      {"box over all", [](int) { drawBox(0, 0, 640, 480, Green); }, Green, Green, Green},
      {"box, then picture", [](int p) { drawBox(0, 0, 2, 2, Green); drawImage(0, 0, p, 1); }, Blue, Black, Blue},
      {"text, then box", [](int) { drawText(300, 200, "A", White, -1); drawBox(0, 0, 640, 1, Green); }, Green, Black, Black},
  };
  for (const Case& c : cases) {
    // A full red frame goes first, so whatever a missed clear lets through shows as red where
    // black is expected.
    drawBox(0, 0, 640, 480, Red);  // the frame before
    flipScreen();
    clearScreen();
    // Reading a pixel must already show the clear although nothing has been drawn since. The
    // second clear then starts the frame afresh, so that the case's own draw is the first to
    // follow a clear.
    EXPECT_EQ(at(320, 240), Black) << c.name << ": read before any draw";
    clearScreen();
    c.draw(picture);
    flipScreen();
    EXPECT_EQ(at(0, 0), c.corner) << c.name;
    EXPECT_EQ(at(7, 5), c.key) << c.name;
    EXPECT_EQ(at(639, 479), c.farCorner) << c.name;
  }
}

struct TextPixels {
  int coloured = 0, edge = 0, other = 0;
  // The bounds start beyond any pixel, so the first coloured one replaces them. With none found
  // they keep these values and mean nothing: check coloured before using them.
  int left = 1 << 30, top = 1 << 30, bottom = -1;
  bool colouredTouchesBackdrop = false;
};

class SdlText : public SdlOffscreen {
protected:
  // Sorts each pixel of the rectangle into text colour, black edge, or a colour that is neither
  // those nor the backdrop, which is how smoothed glyph borders would show. The colour asked for
  // must not be Black or the edge would be counted as text. Neighbours are read up to one pixel
  // outside the rectangle.
  TextPixels scan(int x0, int y0, int w, int h, Colour colour) const {
    TextPixels p;
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x) {
        const Colour c = at(x, y);
        if (c == colour) {
          ++p.coloured;
          p.left = std::min(p.left, x);
          p.top = std::min(p.top, y);
          p.bottom = std::max(p.bottom, y);
          // All eight neighbours count, diagonals too: each must be text or black, so a glyph
          // pixel that meets the backdrop even at a corner sets the flag.
          for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
              const Colour n = at(x + dx, y + dy);
              if (n != colour && n != Black) p.colouredTouchesBackdrop = true;
            }
        } else if (c == Black) {
          ++p.edge;
        } else if (c != Backdrop) {
          ++p.other;
        }
      }
    return p;
  }
};

TEST_F(SdlText, TextHasAOnePixelBlackEdgeAndNoInBetweenColours) {
  const int font = createFont(24, 3);
  ASSERT_NE(font, 0);
  backdrop();
  drawText(100, 100, "Wg", Yellow, font);
  flipScreen();
  const TextPixels p = scan(80, 80, 100, 60, Yellow);
  EXPECT_GT(p.coloured, 30);
  EXPECT_GT(p.edge, p.coloured / 3);
  EXPECT_EQ(p.other, 0) << "no anti-aliasing";
  EXPECT_FALSE(p.colouredTouchesBackdrop) << "every glyph pixel is ringed in black";
  // The position given to drawText bounds the coloured pixels, not the edge around them: the ring
  // may take x = 99, but 98 must still be backdrop.
  EXPECT_GE(p.left, 100);
  EXPECT_GE(p.top, 100);
  EXPECT_EQ(at(98, 100), Backdrop) << "the edge reaches one pixel, no more";
}

TEST_F(SdlText, JapaneseTextDraws) {
  const int font = createFont(18, 6);
  backdrop();
  drawText(10, 10, "体力 ヒール", White, font);
  drawLegacyText(10, 40, "\x91\xcc\x97\xcd", Yellow, font);  // the same word in Shift-JIS
  flipScreen();
  // The scans split the picture at y = 35, so the two encodings are counted apart, each in its own
  // colour.
  EXPECT_GT(scan(0, 0, 200, 35, White).coloured, 40);
  const TextPixels legacy = scan(0, 35, 200, 35, Yellow);
  EXPECT_GT(legacy.coloured, 40);
  EXPECT_EQ(legacy.other, 0);
}

TEST_F(SdlText, ThicknessSixAndAboveIsBold) {
  const int regular = createFont(20, 5);
  const int bold = createFont(20, 6);
  backdrop();
  drawText(10, 10, "Status Config", White, regular);
  drawText(10, 60, "Status Config", White, bold);
  flipScreen();
  // Both lines have the same words and size, so only the weight can add pixels. Bold must have
  // over a tenth more: against 200 regular ones, at least 221.
  EXPECT_GT(scan(0, 50, 300, 40, White).coloured, scan(0, 0, 300, 40, White).coloured * 11 / 10);
}

TEST_F(SdlText, DefaultFontTakesTheDefaultSize) {
  backdrop();
  drawTextDefault(10, 10, "Hp", White);
  flipScreen();
  const TextPixels at18 = scan(0, 0, 200, 60, White);
  setDefaultFontSize(36);
  backdrop();
  drawTextDefault(10, 10, "Hp", White);
  flipScreen();
  const TextPixels at36 = scan(0, 0, 200, 80, White);
  // Has to stop the test here when nothing was drawn: the untouched bounds would make the height
  // below meaningless and its product too large for an int.
  ASSERT_GT(at18.coloured, 0);
  // Twice the size must give clearly taller text, by more than half: a span of 12 rows at 18 needs
  // at least 19 at 36.
  EXPECT_GT(at36.bottom - at36.top, (at18.bottom - at18.top) * 3 / 2);
}

TEST_F(SdlText, ManyDifferentTextsStillDrawRight) {
  const int font = createFont(16, 3);
  for (int i = 0; i < 700; ++i) {
    backdrop();
    drawText(10, 10, ("line " + std::to_string(i)).c_str(), White, font);
  }
  backdrop();
  drawText(10, 10, "line 0", Yellow, font);
  drawText(10, 40, "line 0", White, font);
  flipScreen();
  EXPECT_GT(scan(0, 0, 120, 30, Yellow).coloured, 10);
  // The same words in two colours must cover equally many pixels, so neither draw may reuse the
  // other's colour or lose part of its glyphs.
  EXPECT_EQ(scan(0, 0, 120, 30, Yellow).coloured, scan(0, 30, 120, 30, White).coloured);
}

TEST_F(SdlText, ConsoleIsPaintedOverTheWholeFrame) {
  backdrop();
  drawBox(0, 0, 640, 60, Red);
  // Printed with printf-style formats over the red box. Each call gets a line of its own: the
  // first is looked for in rows 0 to 19, the second in rows 20 to 39.
  consolePrint("stage %d", 1);
  consolePrint("%s", "two");
  flipScreen();
  const TextPixels first = scan(0, 0, 120, 20, White);
  const TextPixels second = scan(0, 20, 120, 20, White);
  EXPECT_GT(first.coloured, 10);
  EXPECT_GT(second.coloured, 10);
  EXPECT_LT(first.bottom, 20);
}

TEST_F(SdlOffscreen, ScreenshotIsThePresentedPicture) {
  backdrop();
  drawBox(600, 400, 640, 480, Green);
  flipScreen();
  const fs::path shot = root / "shot.png";
  ASSERT_TRUE(backend->saveScreenshot(shot.string()));
  SDL_Surface* loaded = IMG_Load(shot.string().c_str());
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->w, 640);
  EXPECT_EQ(loaded->h, 480);
  // Converted to a known layout of four bytes a pixel, whatever the PNG was loaded as; the top
  // byte holds no colour, so the reader below masks it off.
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
  auto pixel = [rgb](int x, int y) {
    std::uint32_t p;
    std::memcpy(&p, static_cast<unsigned char*>(rgb->pixels) + static_cast<std::size_t>(y) * rgb->pitch + x * 4, 4);
    return p & 0xFFFFFFu;
  };
  EXPECT_EQ(pixel(639, 479), Green);
  EXPECT_EQ(pixel(10, 10), Backdrop);
  SDL_FreeSurface(rgb);
  SDL_FreeSurface(loaded);
  // A path that cannot be written is reported as false.
  EXPECT_FALSE(backend->saveScreenshot((root / "no-such-folder" / "x.png").string()));
}

TEST_F(SdlOffscreen, DataFilesAreReadUnderTheDataRoot) {
  fs::create_directories(root / "stage");
  // Opened as binary so that the \r\n endings reach the file exactly as written on any platform.
  std::ofstream(root / "stage" / "event.dat", std::ios::binary) << "[Event]\r\nId=1\r\n";
  const int f = openFile("stage\\event.dat");
  ASSERT_NE(f, 0);
  char line[64];
  // The result is the line's length without its ending: 7 for "[Event]", 4 for "Id=1". The \r\n
  // after the last line does not start an empty third one, so the next read gives -1 for the end.
  EXPECT_EQ(readLine(line, sizeof line, f), 7);
  EXPECT_STREQ(line, "[Event]");
  EXPECT_EQ(readLine(line, sizeof line, f), 4);
  EXPECT_EQ(readLine(line, sizeof line, f), -1);
  closeFile(f);
  EXPECT_EQ(openFile("stage\\missing.dat"), 0);
  EXPECT_EQ(openFile("stage"), 0) << "a folder is no data file";
}

TEST_F(SdlOffscreen, SoundsAreSilentWithoutADevice) {
  fs::create_directories(root / "sound");
  // A WAV header with no samples: a file the device would decode gets a handle without one too.
  const char wav[44] = {'R', 'I', 'F', 'F', 36, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 16, 0, 0, 0, 1, 0, 1, 0,
                        0x40, 0x1F, 0, 0, (char)0x80, 0x3E, 0, 0, 2, 0, 16, 0, 'd', 'a', 't', 'a', 0, 0, 0, 0};
  // Written with an explicit size because the header contains zero bytes, at which a string write
  // would stop.
  std::ofstream(root / "sound" / "beep.wav", std::ios::binary).write(wav, sizeof wav);
  std::ofstream(root / "sound" / "cut.wav") << "RIFF";
  const int beep = loadSound("sound\\beep.wav");
  EXPECT_NE(beep, 0);
  EXPECT_EQ(loadSound("sound\\missing.wav"), 0);
  EXPECT_EQ(loadSound("sound\\cut.wav"), 0) << "a file no device would decode gets no handle";
  // These calls return nothing to compare, so the test asks only that they come back, for a loaded
  // sound and for handle 0 alike.
  playSound(beep, PlayOnce);
  playSound(beep, PlayLoop);
  setSoundVolume(128, beep);
  playSound(0, PlayOnce);
  SUCCEED();
}

TEST(SdlDataRoot, IsTheDataFolderBesideTheExecutableWhateverTheWorkingFolder) {
  const fs::path before = fs::current_path();
  // Both the working folder and the path passed in point away from the data, so a result built
  // from either would differ from the expected folder.
  fs::current_path(fs::temp_directory_path());
  const std::string root = defaultDataRoot("somewhere/else/test");
  // Put back before the comparison, so tests that run later in the same process find the working
  // folder they started with.
  fs::current_path(before);
  EXPECT_EQ(fs::weakly_canonical(root), fs::weakly_canonical(fs::path(TESSERA_BINARY_DIR) / "data"));
}

}  // namespace
}  // namespace tess
