// The window shows the very picture the offscreen face makes: the same game, driven by the same
// pad words, gives the same 640 x 480 picture, pixel for pixel.
// Runs on SDL's invisible video driver.
#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>
#include <vector>

#include "core/pad_bits.h"
#include "platform/sdl/sdl_backend.h"
#include "shell/game.h"
#include "shell/world.h"
#include "../support/world_fixture.h"

namespace tess {
namespace {

constexpr int PadUp = 0x8, PadLeft = 0x2, PadRight = 0x4, PadZ = 0x10, PadX = 0x20;

// From the title through the magic screen into stage 1, then a walk, a jump and a throw.
std::vector<int> playthrough() {
  const std::pair<int, int> runs[] = {{3, 0},  {1, PadZ}, {1, 0},     {1, PadZ},  {1, 0},
                                      {1, PadZ}, {1, 0},  {1, PadZ},  {1, 0},     {1, PadUp},
                                      {1, 0},  {1, PadZ}, {40, PadRight}, {1, PadRight | PadUp},
                                      {20, PadRight}, {8, PadLeft | PadX}, {10, 0}};
  std::vector<int> words;
  for (const auto& [count, word] : runs) words.insert(words.end(), count, word);
  return words;
}

// A face whose pad word comes from a list, one word a pass: the picture is what is compared here,
// and both faces get exactly the same input.
class ListedPad : public SdlBackend {
public:
  ListedPad(Mode mode, std::vector<int> words, std::string root)
      : SdlBackend(mode, std::move(root)), words_(std::move(words)) {}
  int readPad() override { return next_ < words_.size() ? words_[next_++] : 0; }

private:
  std::vector<int> words_;
  std::size_t next_ = 0;
};

struct Picture {
  std::vector<Colour> pixels;
  int passes = 0;
};

Picture take(const SdlBackend& backend, int passes) {
  Picture p;
  p.passes = passes;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) p.pixels.push_back(backend.pixelAt(x, y));
  return p;
}

GameOptions seeded() {
  GameOptions options;
  options.fixedSeed = true;
  options.seed = 5;
  return options;
}

TEST(SdlWindowPicture, TheWindowShowsTheOffscreenPicturePixelForPixel) {
  OwnWorld held;
  World& world = held.world;
  const std::vector<int> words = playthrough();
  const std::string root = TESSERA_BINARY_DIR "/data";

  resetWorld(world);
  ListedPad offscreen(SdlBackend::Mode::Offscreen, words, root);
  installBackend(&offscreen);
  ASSERT_EQ(startUpGame(seeded(), world), 0);
  int passes = 0;
  for (std::size_t i = 0; i < words.size() && runMainLoopPass(world); ++i) ++passes;
  const Picture expected = take(offscreen, passes);
  ASSERT_EQ(world.GameState, StatePlay) << "the playthrough should end in play";
  shutDownGame();
  installBackend(nullptr);

  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  resetWorld(world);
  ListedPad window(SdlBackend::Mode::Window, words, root);
  installBackend(&window);
  if (startUpGame(seeded(), world) != 0) {
    installBackend(nullptr);
    GTEST_SKIP() << "SDL's dummy video driver is not available";
  }
  passes = 0;
  for (std::size_t i = 0; i < words.size() && runMainLoopPass(world); ++i) ++passes;
  const Picture shown = take(window, passes);
  shutDownGame();
  installBackend(nullptr);
  unsetenv("SDL_VIDEODRIVER");
  unsetenv("SDL_AUDIODRIVER");

  ASSERT_EQ(shown.passes, expected.passes);
  int differing = 0;
  for (std::size_t i = 0; i < expected.pixels.size(); ++i) differing += shown.pixels[i] != expected.pixels[i];
  EXPECT_EQ(differing, 0);
  int lit = 0;
  for (Colour c : expected.pixels) lit += c != 0;
  EXPECT_GT(lit, 640 * 480 / 2) << "the compared picture should be a drawn stage, not a black one";
}

}  // namespace
}  // namespace tess
