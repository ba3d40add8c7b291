// Choosing how the window presents: the names of software rasterisers, the forcing variable,
// and the picture's layout, fitted or in whole steps.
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

bool scaleModeNamed(std::string_view value, ScaleMode& mode) {
  const std::string v = lowered(value);
  if (v == "fit") mode = ScaleMode::Fit;
  else if (v == "whole") mode = ScaleMode::Whole;
  else return false;
  return true;
}

PictureLayout layoutPicture(int outputWidth, int outputHeight, int pictureWidth, int pictureHeight, ScaleMode mode) {
  PictureLayout l;
  if (pictureWidth <= 0 || pictureHeight <= 0) return l;
  const int wholeFit = std::min(outputWidth / pictureWidth, outputHeight / pictureHeight);
  if (mode == ScaleMode::Whole || outputWidth <= 0 || outputHeight <= 0) {
    l.scale = l.step = std::max(1, wholeFit);
    l.w = pictureWidth * l.scale;
    l.h = pictureHeight * l.scale;
  } else {
    // The side that limits takes the whole output; the other follows the shape, rounded.
    const long long byWidth = static_cast<long long>(outputWidth) * pictureHeight;
    const long long byHeight = static_cast<long long>(outputHeight) * pictureWidth;
    if (byWidth <= byHeight) {
      l.w = outputWidth;
      l.h = static_cast<int>((2 * byWidth + pictureWidth) / (2LL * pictureWidth));
    } else {
      l.h = outputHeight;
      l.w = static_cast<int>((2 * byHeight + pictureHeight) / (2LL * pictureHeight));
    }
    l.w = std::max(1, l.w);
    l.h = std::max(1, l.h);
    l.scale = std::max(1, wholeFit);
    l.step = std::max((l.w + pictureWidth - 1) / pictureWidth, (l.h + pictureHeight - 1) / pictureHeight);
    l.step = std::max(1, l.step);
  }
  l.x = (outputWidth - l.w) / 2;
  l.y = (outputHeight - l.h) / 2;
  return l;
}

}  // namespace tess
