// How the window shows the picture: through the GPU renderer SDL picks, or through the window's
// own framebuffer when that renderer is only a software one (or TESSERA_PRESENT says so), and
// where the picture goes in a window of any size (as large as fits at 4:3, or in whole steps;
// centred, black around it) and the sharp scaling that gets it there.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tess {

enum class PresentPath { Framebuffer, Gpu };

// The environment variable that forces one path: "framebuffer" or "gpu" (empty or "auto": choose).
constexpr const char* PresentVariable = "TESSERA_PRESENT";

// True for the OpenGL renderer names of rasterisers that run on the processor (llvmpipe,
// softpipe, swrast, and the like), false for a GPU's.
bool isSoftwareRenderer(std::string_view glRenderer);

// The path a forced value names; false (and `why` set) for a value that names none. Empty and
// "auto" name none but are no fault.
bool forcedPresentPath(std::string_view value, PresentPath& path, std::string& why);

// `glRenderer` is the name the probe read, empty when no OpenGL context could be made.
PresentPath presentPathFor(std::string_view glRenderer);

// How the picture grows: Fit, as large as the output allows at the picture's own shape (sharp
// scaling, below); Whole, in whole steps only (at least 1), as `--scale whole` asks.
enum class ScaleMode { Fit, Whole };

// The mode a `--scale` value names; false for a value that names none.
bool scaleModeNamed(std::string_view value, ScaleMode& mode);

// The picture's place in an output of w x h pixels, centred. `step` is the whole-step enlargement
// the sharp scaling makes first (the smallest that reaches the final size; 1 when the picture
// shrinks), `scale` the whole scale of the window's layer (the largest whole step within the
// final size, at least 1). In Whole mode the final size is `step` times the picture's; in Fit mode
// it is the largest that fits keeping the picture's shape (rounded to the nearest pixel).
struct PictureLayout {
  int scale = 1;
  int x = 0, y = 0, w = 0, h = 0;
  int step = 1;
};
PictureLayout layoutPicture(int outputWidth, int outputHeight, int pictureWidth, int pictureHeight,
                            ScaleMode mode = ScaleMode::Whole);

// Sharp scaling: the picture enlarged `at.step` times, each pixel a square, then reduced to
// at.w x at.h by bilinear filtering, in one pass. Pixels are 32-bit words whose four bytes are
// filtered each on its own (any byte order). `from` holds `fromPitch` words a row, `to` `toPitch`;
// the result lands at (0, 0) of `to`, at.w x at.h. A whole step is a plain enlargement.
class SharpScaler {
public:
  void scale(const std::uint32_t* from, int fromWidth, int fromHeight, int fromPitch, std::uint32_t* to, int toPitch,
             const PictureLayout& at);

  // One axis: output pixel i shows source pixels `first[i]` and `first[i] + next[i]` (next 0 or
  // 1) mixed by `weight[i]` / 256 of the second.
  struct Axis {
    std::vector<int> first, next, weight;
  };
  // The axis of `outSize` output pixels over `inSize` source pixels enlarged `step` times.
  static void plan(Axis& axis, int inSize, int step, int outSize);

private:
  Axis columns_, rows_;
  int plannedFor_[5] = {};
};

// The OpenGL renderer a new context gets on this display. On POSIX systems it is read in a child
// process, so that the window's own process never loads the GL driver; on Windows in the program
// itself, with opengl32.dll let go after it (sdl_renderer_probe_windows.cpp). start() before SDL
// opens the display.
class RendererProbe {
public:
  // False when the machine has no device a GPU driver could use (no DRM node, no NVIDIA device):
  // then every OpenGL renderer is a software one, and no probe is needed.
  static bool gpuDeviceSeen();
  RendererProbe() = default;
  RendererProbe(const RendererProbe&) = delete;
  RendererProbe& operator=(const RendererProbe&) = delete;
  ~RendererProbe() { abandon(); }
  void start();
  bool running() const { return pid_ >= 0; }
  // The most the game waits for the answer: a probe that takes longer gets no say.
  static constexpr int GameWaitMilliseconds = 5000;
  // Waits for the child, at most `milliseconds`; the name, or empty when there is no context.
  std::string finish(int milliseconds = GameWaitMilliseconds);
  void abandon();

private:
  int pid_ = -1;
  int pipe_ = -1;
};

}  // namespace tess
