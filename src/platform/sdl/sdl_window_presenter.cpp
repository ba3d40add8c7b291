// The window's presenter: the finished 640 x 480 picture shown in the window, as large as fits
// (sharp scaling) or in whole steps, through the window's framebuffer surface or a GPU renderer
// (see sdl_present.h), with the window's layer drawn over it.
#include "platform/sdl/sdl_window_presenter.h"

#include <cstring>
#include <string>

#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_internal.h"

namespace tess {

// SDL's own window surface, without the GPU texture SDL would otherwise put behind it.
bool WindowPresenter::openFramebuffer(SDL_Window* window) {
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_Surface* out = SDL_GetWindowSurface(window);
  if (!out) return false;
  SDL_FillRect(out, nullptr, SDL_MapRGB(out->format, 0, 0, 0));
  SDL_UpdateWindowSurface(window);
  return true;
}

int WindowPresenter::openGpu(SDL_Window* window) {
  renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (renderer)
    picture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, ScreenWidth,
                                ScreenHeight);
  if (!picture) {
    reportFatalError(std::string("cannot create a renderer for the window: ") + SDL_GetError());
    if (renderer) SDL_DestroyRenderer(renderer);
    renderer = nullptr;
    return -1;
  }
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  return 0;
}

// The layout counts in the renderer's output pixels, so a HiDPI display gets device pixels; the
// rest of the window is black border. Off whole steps the picture is first enlarged by its step
// into a texture of the renderer's (each pixel a square), which is then drawn smoothly at the
// final size.
void WindowPresenter::presentGpu(const SDL_Surface* surface, ScaleMode scaleMode, WindowLayer* layer) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer, &w, &h);
  const PictureLayout at = layoutPicture(w, h, ScreenWidth, ScreenHeight, scaleMode);
  const SDL_Rect place{at.x, at.y, at.w, at.h};
  SDL_UpdateTexture(picture, nullptr, surface->pixels, surface->pitch);
  SDL_RenderClear(renderer);
  SDL_Texture* big = at.w == ScreenWidth * at.step ? nullptr : enlargedTexture(at.step);
  if (big) {
    SDL_SetRenderTarget(renderer, big);
    SDL_RenderCopy(renderer, picture, nullptr, nullptr);
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_RenderCopy(renderer, big, nullptr, &place);
  } else {
    SDL_RenderCopy(renderer, picture, nullptr, &place);
  }
  if (layer) layer->drawWith(renderer, at, SDL_GetTicks64());
  SDL_RenderPresent(renderer);
}

// The picture's enlargement by `step` on the GPU, smoothly filtered when drawn; nullptr where the
// renderer has no target textures (the picture is then filtered from its own size).
SDL_Texture* WindowPresenter::enlargedTexture(int step) {
  if (enlarged && enlargedStep == step) return enlarged;
  if (enlarged) SDL_DestroyTexture(enlarged);
  enlarged = nullptr;
  enlargedStep = step;
  if (SDL_RenderTargetSupported(renderer))
    enlarged = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, ScreenWidth * step,
                                 ScreenHeight * step);
  SDL_SetTextureScaleMode(enlarged ? enlarged : picture, SDL_ScaleModeLinear);
  if (enlarged) SDL_SetTextureScaleMode(picture, SDL_ScaleModeNearest);
  return enlarged;
}

namespace {

// Every game pixel becomes a scale x scale square; both surfaces hold 32-bit pixels of one format.
void copyScaled(const SDL_Surface* from, SDL_Surface* to, const PictureLayout& at) {
  const int s = at.step;
  for (int y = 0; y < from->h; ++y) {
    const auto* in = reinterpret_cast<const Uint32*>(static_cast<const unsigned char*>(from->pixels) +
                                                     static_cast<std::ptrdiff_t>(y) * from->pitch);
    auto* first = static_cast<unsigned char*>(to->pixels) + static_cast<std::ptrdiff_t>(at.y + y * s) * to->pitch +
                  static_cast<std::ptrdiff_t>(at.x) * 4;
    auto* out = reinterpret_cast<Uint32*>(first);
    if (s == 1) {
      std::memcpy(out, in, static_cast<std::size_t>(from->w) * 4);
      continue;
    }
    for (int x = 0; x < from->w; ++x)
      for (int k = 0; k < s; ++k) *out++ = in[x];
    for (int k = 1; k < s; ++k) std::memcpy(first + static_cast<std::ptrdiff_t>(k) * to->pitch, first, static_cast<std::size_t>(at.w) * 4);
  }
}

}  // namespace

// The framebuffer path: the picture scaled into the window's surface, the borders filled black.
// Where the surface's format is not the picture's (or it must be locked), the picture is scaled
// into a surface of its own format first and SDL converts it on the way.
void WindowPresenter::presentFramebuffer(SDL_Window* window, SDL_Surface* surface, ScaleMode scaleMode,
                                         WindowLayer* layer) {
  SDL_Surface* out = SDL_GetWindowSurface(window);  // a new one after each resize
  if (!out) return;
  const PictureLayout at = layoutPicture(out->w, out->h, ScreenWidth, ScreenHeight, scaleMode);
  const Uint32 black = SDL_MapRGB(out->format, 0, 0, 0);
  const SDL_Rect borders[] = {{0, 0, out->w, at.y},
                              {0, at.y + at.h, out->w, out->h - at.y - at.h},
                              {0, at.y, at.x, at.h},
                              {at.x + at.w, at.y, out->w - at.x - at.w, at.h}};
  for (const SDL_Rect& r : borders)
    if (r.w > 0 && r.h > 0) SDL_FillRect(out, &r, black);
  const bool fits = at.x >= 0 && at.y >= 0 && at.x + at.w <= out->w && at.y + at.h <= out->h;
  const bool direct = out->format->format == surface->format->format && !SDL_MUSTLOCK(out);
  const bool wholeStep = at.w == ScreenWidth * at.step;
  SDL_Rect place{at.x, at.y, at.w, at.h};
  if (!fits) {
    SDL_BlitScaled(surface, nullptr, out, &place);  // whole steps in an output smaller than the picture
  } else if (direct && wholeStep) {
    copyScaled(surface, out, at);
  } else if (direct) {
    auto* first = reinterpret_cast<Uint32*>(static_cast<unsigned char*>(out->pixels) +
                                            static_cast<std::ptrdiff_t>(at.y) * out->pitch) + at.x;
    sharpScaler.scale(static_cast<const Uint32*>(surface->pixels), ScreenWidth, ScreenHeight, surface->pitch / 4,
                      first, out->pitch / 4, at);
  } else {
    scaledPixels.resize(static_cast<std::size_t>(at.w) * static_cast<std::size_t>(at.h));
    sharpScaler.scale(static_cast<const Uint32*>(surface->pixels), ScreenWidth, ScreenHeight, surface->pitch / 4,
                      scaledPixels.data(), at.w, at);
    SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormatFrom(scaledPixels.data(), at.w, at.h, 32, at.w * 4,
                                                             surface->format->format);
    if (scaled) {
      SDL_BlitSurface(scaled, nullptr, out, &place);
      SDL_FreeSurface(scaled);
    }
  }
  if (layer) layer->drawOnto(out, at, SDL_GetTicks64());
  SDL_UpdateWindowSurface(window);
}

void WindowPresenter::close() {
  if (enlarged) SDL_DestroyTexture(enlarged);
  enlarged = nullptr;
  enlargedStep = 0;
  if (picture) SDL_DestroyTexture(picture);
  picture = nullptr;
  if (renderer) SDL_DestroyRenderer(renderer);
  renderer = nullptr;
}

}  // namespace tess
