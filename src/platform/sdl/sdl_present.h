// How the window shows the picture: through the GPU renderer SDL picks, or through the window's
// own framebuffer when that renderer is only a software one (or TESSERA_PRESENT says so), and
// where the picture goes in a window of any size (whole steps, centred, black around it).
#pragma once

#include <string>
#include <string_view>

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

// The picture's place in an output of w x h pixels: the largest whole step that fits (at
// least 1), centred.
struct PictureLayout {
  int scale = 1;
  int x = 0, y = 0, w = 0, h = 0;
};
PictureLayout layoutPicture(int outputWidth, int outputHeight, int pictureWidth, int pictureHeight);

// The OpenGL renderer a new context gets on this display, read in a child process so that the
// window's own process never loads the GL driver. start() before SDL opens the display.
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
  // Waits for the child (at most a few seconds); the name, or empty when there is no context.
  std::string finish();
  void abandon();

private:
  int pid_ = -1;
  int pipe_ = -1;
};

}  // namespace tess
