// Choosing how the window presents: the names of software rasterisers, the forcing variable,
// and the whole-step layout of the picture.
#include <algorithm>
#include <cctype>

#include "platform/sdl/sdl_present.h"

namespace tess {
namespace {

// Words that name a rasteriser running on the processor, in any case, anywhere in the name:
// Mesa's llvmpipe, softpipe and swrast ("Software Rasterizer"), Windows' WARP ("Microsoft
// Basic Render Driver") and its OpenGL 1.1 ("GDI Generic"), Apple's software renderer.
constexpr std::string_view SoftwareWords[] = {"llvmpipe", "softpipe", "swrast", "software rasterizer",
                                              "basic render driver", "gdi generic", "apple software renderer"};

std::string lowered(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

}  // namespace

bool isSoftwareRenderer(std::string_view glRenderer) {
  const std::string name = lowered(glRenderer);
  for (std::string_view word : SoftwareWords)
    if (name.find(word) != std::string::npos) return true;
  return false;
}

bool forcedPresentPath(std::string_view value, PresentPath& path, std::string& why) {
  const std::string v = lowered(value);
  if (v == "framebuffer") {
    path = PresentPath::Framebuffer;
    return true;
  }
  if (v == "gpu") {
    path = PresentPath::Gpu;
    return true;
  }
  if (!v.empty() && v != "auto")
    why = std::string(PresentVariable) + "='" + std::string(value) + "' is none of framebuffer, gpu, auto";
  return false;
}

PresentPath presentPathFor(std::string_view glRenderer) {
  return glRenderer.empty() || isSoftwareRenderer(glRenderer) ? PresentPath::Framebuffer : PresentPath::Gpu;
}

PictureLayout layoutPicture(int outputWidth, int outputHeight, int pictureWidth, int pictureHeight) {
  PictureLayout l;
  if (pictureWidth > 0 && pictureHeight > 0)
    l.scale = std::max(1, std::min(outputWidth / pictureWidth, outputHeight / pictureHeight));
  l.w = pictureWidth * l.scale;
  l.h = pictureHeight * l.scale;
  l.x = (outputWidth - l.w) / 2;
  l.y = (outputHeight - l.h) / 2;
  return l;
}

}  // namespace tess
