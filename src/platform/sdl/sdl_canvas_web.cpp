// The page's canvas face of the picture: the picture is kept in the canvas's own byte order
// (R, G, B, A), so each present is one putImageData straight from the picture's memory, with no
// conversion; the page then shows the canvas at its size (web/index.html, tesseraShown). No WebGL
// is involved, which a browser without a GPU would run in software on every pass.
#include <emscripten.h>

#include <cstdio>

#include "platform/sdl/sdl_internal.h"

// The canvas's 2D context, and an ImageData over the picture's memory, made again only when the
// module's memory grows (the old view then sees nothing). The picture's rows are `rowPixels`
// long; the dirty rectangle puts the first `width` of each. (JavaScript: not for clang-format.)
// clang-format off
EM_JS(int, pageCanvasOpen, (), {
  const canvas = Module.canvas;
  const context = canvas && canvas.getContext('2d', { alpha: false, willReadFrequently: true });
  if (!context) return 0;
  Module.tesseraCanvas = { context: context, image: null };
  return 1;
});
EM_JS(void, pageCanvasPut, (const void* pixels, int rowPixels, int width, int height), {
  const c = Module.tesseraCanvas;
  if (!c.image || c.image.data.buffer !== HEAPU8.buffer || c.image.data.byteOffset !== pixels)
    c.image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pixels, rowPixels * height * 4), rowPixels, height);
  c.context.putImageData(c.image, 0, 0, 0, 0, width, height);
  if (Module.tesseraShown) Module.tesseraShown();
});
// clang-format on

namespace tess {

// R, G, B, A in memory: SDL's packed ABGR8888 on a little-endian machine, which WebAssembly is.
// Every draw sets A to 255 except where nothing was drawn since the clear, whose all-zero black
// the opaque canvas shows as black all the same.
Uint32 pictureFormat() { return SDL_PIXELFORMAT_ABGR8888; }

// SDL's window on the canvas (it answers the keys and sizes the canvas), then its 2D context.
int SdlBackend::Impl::openPageCanvas() {
  if (createWindow() != 0) return -1;
  if (!pageCanvasOpen()) {
    std::fprintf(stderr, "tessera: the page's canvas has no 2D context\n");
    stopVideo();
    SDL_Quit();
    return -1;
  }
  return 0;
}

void SdlBackend::Impl::presentPage() {
  SDL_RenderFlush(renderer);
  pageCanvasPut(surface->pixels, surface->pitch / 4, ScreenWidth, ScreenHeight);
}

}  // namespace tess
