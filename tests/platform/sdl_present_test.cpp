// How the window chooses to present: software rasterisers by their OpenGL renderer names, the
// forcing variable's values, and where the picture goes in windows of several sizes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/sdl/sdl_present.h"

namespace tess {
namespace {

TEST(PresentChoice, SoftwareRenderersAreKnownByTheirNames) {
  const struct {
    const char* name;
    bool software;
  } cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Software Rasterizer", true},
      {"swrast", true},
      {"LLVMPIPE (LLVM 17.0.0, 128 bits)", true},
      {"zink Vulkan 1.3(llvmpipe (LLVM 15.0.6, 256 bits) (MESA_LLVMPIPE))", true},
      {"D3D12 (Microsoft Basic Render Driver)", true},
      {"GDI Generic", true},
      {"Apple Software Renderer", true},
      // GPUs, some of whose drivers also name LLVM, their shader compiler
      {"AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
      {"virgl (Intel(R) Iris(R) Xe Graphics (ADL GT2))", false},
      {"SVGA3D; build: RELEASE; LLVM;", false},
      {"Apple M1", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(isSoftwareRenderer(c.name), c.software) << c.name;
    EXPECT_EQ(presentPathFor(c.name), c.software ? PresentPath::Framebuffer : PresentPath::Gpu) << c.name;
  }
  // No OpenGL context at all: the framebuffer is all there is.
  EXPECT_EQ(presentPathFor(""), PresentPath::Framebuffer);
}

TEST(PresentChoice, TheVariableForcesEitherPathOrLeavesTheChoice) {
  const struct {
    const char* value;
    bool forces;
    PresentPath path;
    bool fault;
  } cases[] = {
      {"framebuffer", true, PresentPath::Framebuffer, false},
      {"gpu", true, PresentPath::Gpu, false},
      {"GPU", true, PresentPath::Gpu, false},
      {"", false, PresentPath::Gpu, false},
      {"auto", false, PresentPath::Gpu, false},
      {"opengl", false, PresentPath::Gpu, true},
  };
  for (const auto& c : cases) {
    PresentPath path = PresentPath::Gpu;
    std::string why;
    EXPECT_EQ(forcedPresentPath(c.value, path, why), c.forces) << c.value;
    if (c.forces) {
      EXPECT_EQ(path, c.path) << c.value;
    }
    EXPECT_EQ(!why.empty(), c.fault) << c.value << ": " << why;
  }
}

TEST(PresentChoice, ThePictureGrowsInWholeStepsCentred) {
  const struct {
    int w, h;
    PictureLayout want;
  } cases[] = {
      {640, 480, {1, 0, 0, 640, 480}},
      {1279, 959, {1, 319, 239, 640, 480}},
      {1280, 960, {2, 0, 0, 1280, 960}},
      {1920, 1080, {2, 320, 60, 1280, 960}},
      {2560, 1440, {3, 320, 0, 1920, 1440}},
      {320, 200, {1, -160, -140, 640, 480}},  // smaller than the picture: still 1x, cut
  };
  for (const auto& c : cases) {
    const PictureLayout got = layoutPicture(c.w, c.h, 640, 480);
    EXPECT_EQ(got.scale, c.want.scale) << c.w << "x" << c.h;
    EXPECT_EQ(got.x, c.want.x) << c.w << "x" << c.h;
    EXPECT_EQ(got.y, c.want.y) << c.w << "x" << c.h;
    EXPECT_EQ(got.w, c.want.w) << c.w << "x" << c.h;
    EXPECT_EQ(got.h, c.want.h) << c.w << "x" << c.h;
  }
}

TEST(PresentChoice, FitFillsOneSideKeepingTheShape) {
  const struct {
    int w, h;
    PictureLayout want;  // scale, x, y, w, h, step
  } cases[] = {
      {640, 480, {1, 0, 0, 640, 480, 1}},
      {1280, 960, {2, 0, 0, 1280, 960, 2}},        // a whole step is exactly that step
      {1280, 800, {1, 106, 0, 1067, 800, 2}},      // 800 * 4 / 3 = 1066.7, rounded
      {1366, 768, {1, 171, 0, 1024, 768, 2}},
      {1920, 1080, {2, 240, 0, 1440, 1080, 3}},
      {360, 740, {1, 0, 235, 360, 270, 1}},        // a phone upright: the full width
      {320, 320, {1, 0, 40, 320, 240, 1}},         // smaller than the picture: all of it, reduced
      {641, 10000, {1, 0, 4759, 641, 481, 2}},
  };
  for (const auto& c : cases) {
    const PictureLayout got = layoutPicture(c.w, c.h, 640, 480, ScaleMode::Fit);
    const std::string size = std::to_string(c.w) + "x" + std::to_string(c.h);
    EXPECT_EQ(got.scale, c.want.scale) << size;
    EXPECT_EQ(got.x, c.want.x) << size;
    EXPECT_EQ(got.y, c.want.y) << size;
    EXPECT_EQ(got.w, c.want.w) << size;
    EXPECT_EQ(got.h, c.want.h) << size;
    EXPECT_EQ(got.step, c.want.step) << size;
  }
}

TEST(PresentChoice, ScaleModesAreNamedFitAndWhole) {
  ScaleMode mode = ScaleMode::Whole;
  EXPECT_TRUE(scaleModeNamed("fit", mode));
  EXPECT_EQ(mode, ScaleMode::Fit);
  EXPECT_TRUE(scaleModeNamed("Whole", mode));
  EXPECT_EQ(mode, ScaleMode::Whole);
  for (const char* wrong : {"", "2", "integer", "fitted"}) EXPECT_FALSE(scaleModeNamed(wrong, mode)) << wrong;
}

// Each output pixel shows one source pixel, or two neighbours mixed where the enlarged picture's
// pixel edge falls inside it; a whole step mixes nothing.
TEST(SharpScaler, TheAxisMixesOnlyNeighboursAcrossAnEdge) {
  SharpScaler::Axis axis;
  SharpScaler::plan(axis, 4, 3, 12);
  EXPECT_EQ(axis.first, (std::vector<int>{0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3}));
  EXPECT_EQ(axis.weight, std::vector<int>(12, 0));

  // 8 enlarged pixels on 6: the centres of pixels 1 and 4 fall on an enlarged pixel's edge
  // between two source pixels, and mix them half and half; the others show one source pixel.
  SharpScaler::plan(axis, 4, 2, 6);
  EXPECT_EQ(axis.first, (std::vector<int>{0, 0, 1, 2, 2, 3}));
  EXPECT_EQ(axis.next, (std::vector<int>{0, 1, 0, 0, 1, 0}));
  EXPECT_EQ(axis.weight, (std::vector<int>{0, 128, 0, 0, 128, 0}));

  // Reduced below the source size (step 1), the last pixel still reads inside it.
  SharpScaler::plan(axis, 640, 1, 320);
  EXPECT_EQ(axis.first.back() + axis.next.back(), 639);
}

// On a display (tests/desktop/window_xvfb_test.sh runs this under Xvfb, whose OpenGL is Mesa's
// llvmpipe) the probe reads the renderer's name in a child process, which leaves nothing behind.
// What is tested is the reading, not how soon it comes: a child that makes its context among a
// full ctest -j can take longer than the game's wait, so the test waits as long as it needs.
TEST(RendererProbe, ReadsTheDisplaysOpenGLRendererAside) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  constexpr int AsLongAsItTakes = 120'000;
  RendererProbe probe;
  probe.start();
  const std::string name = probe.finish(AsLongAsItTakes);
  ASSERT_FALSE(name.empty()) << "no OpenGL renderer was read";
  if (std::getenv("TESSERA_EXPECT_SOFTWARE_GL")) {
    EXPECT_TRUE(isSoftwareRenderer(name)) << name;
  }
  EXPECT_EQ(probe.finish(), "") << "a finished probe has nothing more to say";
}

}  // namespace
}  // namespace tess
