// How the window chooses to present: software rasterisers by their OpenGL renderer names, the
// forcing variable's values, and where the picture goes in windows of several sizes.
#include <gtest/gtest.h>

#include <cstdlib>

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

// On a display (tests/desktop/window_xvfb_test.sh runs this under Xvfb, whose OpenGL is Mesa's
// llvmpipe) the probe reads the renderer's name in a child process, which leaves nothing behind.
TEST(RendererProbe, ReadsTheDisplaysOpenGLRendererAside) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  RendererProbe probe;
  probe.start();
  const std::string name = probe.finish();
  ASSERT_FALSE(name.empty()) << "no OpenGL renderer was read";
  if (std::getenv("TESSERA_EXPECT_SOFTWARE_GL")) {
    EXPECT_TRUE(isSoftwareRenderer(name)) << name;
  }
  EXPECT_EQ(probe.finish(), "") << "a finished probe has nothing more to say";
}

}  // namespace
}  // namespace tess
