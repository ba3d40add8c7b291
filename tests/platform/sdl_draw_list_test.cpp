// Kept draws: a pass's draw calls as a list, drawn when the picture is needed and not at all when
// the picture already holds them. The list's own rules, then the offscreen face drawing passes
// with its draws kept and at once, which must give the same pictures pass for pass.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_draw_list.h"

namespace tess {
namespace {

namespace fs = std::filesystem;

using Kind = DrawCall::Kind;

DrawCall image(int x, int y, int handle) { return DrawCall{Kind::Image, false, x, y, handle, 1}; }
DrawCall box(int x1, int y1, int x2, int y2, Colour c) { return DrawCall{Kind::Box, false, x1, y1, x2, y2, c}; }
DrawCall text(int x, int y, Colour c) { return DrawCall{Kind::Text, false, x, y, -1, 0, c}; }
DrawCall clearCall() { return DrawCall{Kind::Clear}; }

struct Entry {
  DrawCall call;
  const char* text = nullptr;
};

std::unique_ptr<DrawList> listOf(const std::vector<Entry>& entries) {
  auto list = std::make_unique<DrawList>();
  for (const Entry& e : entries) EXPECT_TRUE(list->add(e.call, e.text));
  return list;
}

TEST(DrawList, KeepsTextsWithTheirCalls) {
  DrawList list;
  ASSERT_TRUE(list.add(clearCall()));
  ASSERT_TRUE(list.add(text(1, 2, 0xFF0000), "Life:900"));
  ASSERT_TRUE(list.add(text(3, 4, 0x00FF00), ""));
  ASSERT_TRUE(list.add(text(5, 6, 0x0000FF), "test:0"));
  ASSERT_EQ(list.size(), 4);
  EXPECT_STREQ(list.textOf(list[1]), "Life:900");
  EXPECT_EQ(list[1].d, 8);
  EXPECT_STREQ(list.textOf(list[2]), "");
  EXPECT_STREQ(list.textOf(list[3]), "test:0");
  EXPECT_TRUE(list.standsAlone());
  list.reset();
  EXPECT_TRUE(list.empty());
  EXPECT_FALSE(list.standsAlone());
}

// A list is the same as another only with every call and every text byte the same.
TEST(DrawList, IsTheSameOnlyWithTheSameCallsAndTexts) {
  const std::vector<Entry> base = {{clearCall()}, {image(0, 0, 3)}, {box(1, 2, 30, 40, 0x102030)},
                                   {text(0, 20, 0x00FFFF), "MotionID:1"}};
  struct Case {
    const char* what;
    std::vector<Entry> other;
    bool same;
  };
  const Case cases[] = {
      {"the same", base, true},
      {"an image one pixel over", {{clearCall()}, {image(1, 0, 3)}, base[2], base[3]}, false},
      {"another handle", {{clearCall()}, {image(0, 0, 4)}, base[2], base[3]}, false},
      {"mirrored", {{clearCall()}, {DrawCall{Kind::Image, true, 0, 0, 3, 1}}, base[2], base[3]}, false},
      {"a box of another colour", {base[0], base[1], {box(1, 2, 30, 40, 0x102031)}, base[3]}, false},
      {"another text of the same length", {base[0], base[1], base[2], {text(0, 20, 0x00FFFF), "MotionID:2"}}, false},
      {"a longer text", {base[0], base[1], base[2], {text(0, 20, 0x00FFFF), "MotionID:12"}}, false},
      {"a call more", {base[0], base[1], base[2], base[3], {box(0, 0, 1, 1, 0)}}, false},
      {"a call less", {base[0], base[1], base[2]}, false},
      {"two calls the other way round", {base[0], base[2], base[1], base[3]}, false},
  };
  const auto a = listOf(base);
  for (const Case& c : cases) {
    const auto b = listOf(c.other);
    EXPECT_EQ(*a == *b, c.same) << c.what;
    EXPECT_EQ(*b == *a, c.same) << c.what;
  }
}

// The list says it is full rather than drop or cut a call: by the number of calls, and by the
// bytes of the texts with their terminating zeros.
TEST(DrawList, RefusesWhatItHasNoRoomFor) {
  auto calls = std::make_unique<DrawList>();
  for (int i = 0; i < DrawList::MaxCalls; ++i) ASSERT_TRUE(calls->add(box(i, 0, i + 1, 1, 0)));
  EXPECT_FALSE(calls->add(box(0, 0, 1, 1, 0)));
  EXPECT_FALSE(calls->add(text(0, 0, 0), "A"));
  EXPECT_EQ(calls->size(), DrawList::MaxCalls);

  auto texts = std::make_unique<DrawList>();
  const std::string half(DrawList::MaxTextBytes / 2 - 1, 'x');  // with its zero, half the room
  ASSERT_TRUE(texts->add(text(0, 0, 0), half.c_str()));
  ASSERT_TRUE(texts->add(text(0, 0, 0), half.c_str()));
  EXPECT_FALSE(texts->add(text(0, 0, 0), "A"));
  EXPECT_EQ(texts->size(), 2);
  auto whole = std::make_unique<DrawList>();
  EXPECT_FALSE(whole->add(text(0, 0, 0), std::string(DrawList::MaxTextBytes, 'y').c_str()));
  EXPECT_TRUE(whole->add(text(0, 0, 0), std::string(DrawList::MaxTextBytes - 1, 'y').c_str()));
}

// One pass of the sequence below: its draws, ended by the present.
struct Pass {
  const char* what;
  std::function<void(SdlBackend&)> draw;
};

// A picture of w x h pixels, 0xAARRGGBB row by row, saved as PNG.
void writePng(const fs::path& file, int w, int h, const std::function<std::uint32_t(int, int)>& argb) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(s, nullptr);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      reinterpret_cast<std::uint32_t*>(static_cast<unsigned char*>(s->pixels) + static_cast<std::size_t>(y) * s->pitch)[x] =
          argb(x, y);
  ASSERT_EQ(IMG_SavePNG(s, file.string().c_str()), 0);
  SDL_FreeSurface(s);
}

class KeptDraws : public ::testing::Test {
protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("tessera-kept-" + std::to_string(std::random_device{}()));
    ASSERT_TRUE(fs::create_directory(root));
    writePng(root / "backdrop.png", 640, 480, [](int x, int y) {
      return 0xFF000000u | static_cast<std::uint32_t>((x * 37 + y * 11) & 0xFF) << 16 | static_cast<std::uint32_t>(y & 0xFF);
    });
    writePng(root / "other.png", 640, 480, [](int x, int y) { return 0xFF000000u | static_cast<std::uint32_t>(x ^ y); });
    // in-between alpha: drawn over itself, it is darker each time
    writePng(root / "haze.png", 64, 48, [](int x, int y) { return 0x80000000u | static_cast<std::uint32_t>(x * 4 + y); });
  }
  void TearDown() override { fs::remove_all(root); }

  // Every pass's picture, drawn by a face of its own with its draws kept or drawn at once.
  std::vector<std::vector<Colour>> picturesOf(const std::vector<Pass>& passes, bool kept) {
    std::vector<std::vector<Colour>> pictures;
    SdlBackend face(SdlBackend::Mode::Offscreen, root.string());
    face.setKeptDraws(kept);
    installBackend(&face);
    setWindowedMode();
    EXPECT_EQ(startPlatform(), 0);
    setTransparentColour(255, 0, 255);
    setDefaultFontSize(18);
    backdrop = loadImage("backdrop.png");
    haze = loadImage("haze.png");
    for (const Pass& p : passes) {
      p.draw(face);
      flipScreen();
      std::vector<Colour> picture;
      for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) picture.push_back(face.pixelAt(x, y));
      pictures.push_back(std::move(picture));
    }
    shutDownPlatform();
    installBackend(nullptr);
    return pictures;
  }

  fs::path root;
  int backdrop = 0, haze = 0;
};

// Passes that repeat the pass before, passes that differ from it by one call, passes that draw
// over the last picture without a clear, a pass too long for the list, a pixel read in the middle
// of a pass, and the same calls again after the images were let go and another loaded in their
// place: kept or not, every picture is the same.
TEST_F(KeptDraws, DrawThePicturesOfDrawsMadeAtOnce) {
  auto scene = [this](const char* line) {
    return [this, line](SdlBackend&) {
      clearScreen();
      drawImage(0, 0, backdrop, 1);
      drawBox(100, 100, 200, 150, 0x20C020);
      drawTextDefault(10, 10, line, 0xFFFF00);
      drawImage(300, 200, haze, 1);
    };
  };
  auto manyBoxes = [](SdlBackend&) {
    clearScreen();
    for (int i = 0; i < DrawList::MaxCalls + 500; ++i)
      drawBox(i % 640, i % 480, i % 640 + 3, i % 480 + 2, static_cast<Colour>(i * 2654435761u) & 0xFFFFFFu);
  };
  const std::vector<Pass> passes = {
      {"a scene", scene("Life:900")},
      {"the same scene", scene("Life:900")},
      {"the same scene again", scene("Life:900")},
      {"its text changed", scene("Life:899")},
      {"haze over it, no clear", [this](SdlBackend&) { drawImage(310, 210, haze, 1); }},
      {"the same haze again, darker", [this](SdlBackend&) { drawImage(310, 210, haze, 1); }},
      {"nothing drawn", [](SdlBackend&) {}},
      {"more calls than the list holds", manyBoxes},
      {"the same calls again", manyBoxes},
      {"the scene", scene("Life:899")},
      {"a pixel read in the middle",
       [this](SdlBackend& face) {
         clearScreen();
         drawImage(0, 0, backdrop, 1);
         EXPECT_NE(face.pixelAt(5, 5), 0u);
         drawBox(0, 0, 40, 40, 0x0000FF);
       }},
      {"the scene after that", scene("Life:899")},
      {"images let go, another loaded under the backdrop's handle",
       [this, scene](SdlBackend& face) {
         releaseLoadedData();
         setDefaultFontSize(18);
         backdrop = loadImage("other.png");
         haze = loadImage("haze.png");
         scene("Life:899")(face);
       }},
      {"the scene on the new backdrop", scene("Life:899")},
  };
  const auto atOnce = picturesOf(passes, false);
  const auto kept = picturesOf(passes, true);
  ASSERT_EQ(atOnce.size(), passes.size());
  ASSERT_EQ(kept.size(), passes.size());
  for (std::size_t i = 0; i < passes.size(); ++i) {
    int wrong = 0;
    for (std::size_t p = 0; p < atOnce[i].size(); ++p) wrong += atOnce[i][p] != kept[i][p];
    EXPECT_EQ(wrong, 0) << "pass " << i << ": " << passes[i].what;
  }
  // The sequence shows what it is meant to: the haze darkens, the new backdrop shows.
  EXPECT_NE(atOnce[4], atOnce[5]);
  EXPECT_NE(atOnce[11], atOnce[12]);
}

}  // namespace
}  // namespace tess
