// The window's picture at sizes other than the picture's own, on SDL's invisible video driver
// (which presents through its framebuffer): every pixel of the window is the 640 x 480 picture
// enlarged, in whole steps exactly, at other sizes as its whole-step enlargement filtered down,
// and black around it; `--scale whole` keeps whole steps.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "key_events.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_present.h"
#include "shell/game.h"
#include "shell/world.h"
#include "../support/world_fixture.h"

namespace tess {
namespace {

constexpr int W = 640, H = 480;
constexpr int PadUp = 0x8, PadRight = 0x4, PadZ = 0x10;

// Title "Start", three Heals, "OK", then a walk into stage 1: a picture with edges everywhere.
class ListedWindow : public SdlBackend {
public:
  ListedWindow() : SdlBackend(Mode::Window, TESSERA_BINARY_DIR "/data") {}
  int readPad() override {
    SdlBackend::readPad();
    static const int start[] = {0, 0, 0, PadZ, 0, PadZ, 0, PadZ, 0, PadZ, 0, PadUp, 0, PadZ};
    const int n = next_++;
    if (n < static_cast<int>(std::size(start))) return start[n];
    return n < 60 ? 0 : PadRight;
  }

private:
  int next_ = 0;
};

// The picture enlarged `step` times, each pixel a square, then sampled bilinearly at the centres
// of the w x h output's pixels, weights in 1/256, written out here from that description alone.
std::vector<Colour> reference(const std::vector<Colour>& picture, int step, int w, int h) {
  const int ew = W * step, eh = H * step;
  std::vector<Colour> enlarged(static_cast<std::size_t>(ew) * eh);
  for (int y = 0; y < eh; ++y)
    for (int x = 0; x < ew; ++x) enlarged[static_cast<std::size_t>(y) * ew + x] = picture[static_cast<std::size_t>(y / step) * W + x / step];
  auto at = [&](int x, int y) { return enlarged[static_cast<std::size_t>(std::min(y, eh - 1)) * ew + std::min(x, ew - 1)]; };
  std::vector<Colour> out;
  for (int y = 0; y < h; ++y) {
    const double v = std::max(0.0, std::floor(((y + 0.5) * eh / h - 0.5) * 256));
    const int ey = static_cast<int>(v) / 256, ty = static_cast<int>(v) % 256;
    for (int x = 0; x < w; ++x) {
      const double u = std::max(0.0, std::floor(((x + 0.5) * ew / w - 0.5) * 256));
      const int ex = static_cast<int>(u) / 256, tx = static_cast<int>(u) % 256;
      const Colour p[4] = {at(ex, ey), at(ex + 1, ey), at(ex, ey + 1), at(ex + 1, ey + 1)};
      const int weight[4] = {(256 - tx) * (256 - ty), tx * (256 - ty), (256 - tx) * ty, tx * ty};
      Colour c = 0;
      for (int shift = 0; shift < 24; shift += 8) {
        int sum = 32768;
        for (int k = 0; k < 4; ++k) sum += static_cast<int>((p[k] >> shift) & 0xFF) * weight[k];
        c |= static_cast<Colour>(sum >> 16) << shift;
      }
      out.push_back(c);
    }
  }
  return out;
}

class WindowScaleTest : public WorldTest {
protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  void TearDown() override {
    if (running) shutDownGame();
    installBackend(nullptr);
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("SDL_AUDIODRIVER");
  }
  bool start(ScaleMode mode) {
    resetWorld(world);
    backend.setPaced(false);
    backend.setScaleMode(mode);
    installBackend(&backend);
    running = startUpGame(GameOptions{true, 7}, world) == 0;
    if (!running) return false;
    for (int i = 0; i < 90; ++i) runMainLoopPass(world);
    // F1 twice: the keys come and go before the pump looks, and the hint goes with them.
    for (int i = 0; i < 2; ++i) {
      pushKey(SDL_KEYDOWN, SDL_SCANCODE_F1);
      pushKey(SDL_KEYUP, SDL_SCANCODE_F1);
    }
    runMainLoopPass(world);
    return true;
  }
  // The window resized to w x h and one more pass presented in it.
  void resize(int w, int h) {
    SDL_Window* window = nullptr;
    for (Uint32 id = 1; id < 64 && !window; ++id)
      if (SDL_Window* found = SDL_GetWindowFromID(id); found && std::string(SDL_GetWindowTitle(found)) == "Tessera")
        window = found;
    ASSERT_NE(window, nullptr);
    SDL_SetWindowSize(window, w, h);
    int gotW = 0, gotH = 0;
    SDL_GetWindowSize(window, &gotW, &gotH);
    ASSERT_EQ(gotW, w);
    ASSERT_EQ(gotH, h);
    runMainLoopPass(world);
  }
  std::vector<Colour> picture() const {
    std::vector<Colour> p;
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) p.push_back(backend.pixelAt(x, y));
    return p;
  }
  // Every pixel of a w x h window against the picture placed at `at` as `want` shows it.
  void expectWindow(int w, int h, const PictureLayout& at, const std::vector<Colour>& want) {
    int wrongRows = 0, firstWrong = -1, border = 0;
    for (int y = 0; y < h; ++y) {
      bool rowWrong = false;
      for (int x = 0; x < w; ++x) {
        const bool inside = x >= at.x && x < at.x + at.w && y >= at.y && y < at.y + at.h;
        const Colour shown = backend.windowPixelAt(x, y);
        if (!inside) border += shown != 0;
        else if (shown != want[static_cast<std::size_t>(y - at.y) * at.w + (x - at.x)]) rowWrong = true;
      }
      wrongRows += rowWrong;
      if (rowWrong && firstWrong < 0) firstWrong = y;
    }
    EXPECT_EQ(wrongRows, 0) << w << "x" << h << ": first wrong row " << firstWrong;
    EXPECT_EQ(border, 0) << w << "x" << h << ": the border is black";
  }

  ListedWindow backend;
  bool running = false;
};

TEST_F(WindowScaleTest, WholeStepsShowEachPixelAsASquare) {
  if (!start(ScaleMode::Fit)) GTEST_SKIP() << "no dummy video driver";
  for (const int step : {2, 3}) {
    resize(W * step, H * step);
    const std::vector<Colour> p = picture();
    std::vector<Colour> want;
    for (int y = 0; y < H * step; ++y)
      for (int x = 0; x < W * step; ++x) want.push_back(p[static_cast<std::size_t>(y / step) * W + x / step]);
    expectWindow(W * step, H * step, {step, 0, 0, W * step, H * step, step}, want);
  }
}

TEST_F(WindowScaleTest, AnyOtherSizeIsTheWholeStepEnlargementFilteredDown) {
  if (!start(ScaleMode::Fit)) GTEST_SKIP() << "no dummy video driver";
  int lit = 0;
  for (const auto& [w, h] : {std::pair{1366, 768}, std::pair{1280, 800}, std::pair{1000, 1000}}) {
    resize(w, h);
    const PictureLayout at = layoutPicture(w, h, W, H, ScaleMode::Fit);
    ASSERT_TRUE(at.w == w || at.h == h) << "the picture fills one side";
    const std::vector<Colour> p = picture();
    for (Colour c : p) lit += c != 0;
    expectWindow(w, h, at, reference(p, at.step, at.w, at.h));
  }
  EXPECT_GT(lit, 3 * W * H / 2) << "the pictures compared should be drawn stages, not black ones";
}

TEST_F(WindowScaleTest, WholeModeKeepsWholeStepsCentred) {
  if (!start(ScaleMode::Whole)) GTEST_SKIP() << "no dummy video driver";
  resize(1366, 768);
  const std::vector<Colour> p = picture();
  expectWindow(1366, 768, {1, 363, 144, W, H, 1}, p);
}

}  // namespace
}  // namespace tess
