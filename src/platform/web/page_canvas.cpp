// The page's canvas face of the picture: each present turns the 640 x 480 software picture into
// RGBA bytes, in a buffer made once, and puts them on the canvas's 2D context. No WebGL is
// involved, which a browser without a GPU would run in software on every pass.
#include <emscripten.h>
#include <wasm_simd128.h>

#include <cstddef>
#include <cstdio>
#include <vector>

#include "platform/sdl/sdl_internal.h"

// The canvas's 2D context, kept in memory the page draws from, and an ImageData over the RGBA
// buffer, made again only when the module's memory grows (the old view then sees nothing).
EM_JS(int, pageCanvasOpen, (), {
  const canvas = Module.canvas;
  const context = canvas && canvas.getContext('2d', { alpha: false, willReadFrequently: true });
  if (!context) return 0;
  Module.tesseraCanvas = { context: context, image: null };
  return 1;
});
EM_JS(void, pageCanvasPut, (const void* rgba, int width, int height), {
  const c = Module.tesseraCanvas;
  if (!c.image || c.image.data.buffer !== HEAPU8.buffer)
    c.image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4), width, height);
  c.context.putImageData(c.image, 0, 0);
});

namespace tess {
namespace {

constexpr std::size_t RowBytes = static_cast<std::size_t>(ScreenWidth) * 4;
constexpr std::size_t PixelsPerStep = 4;  // one 16-byte vector
static_assert(ScreenWidth % PixelsPerStep == 0);

std::vector<unsigned char> pageBytes;  // the picture as RGBA bytes, row after row

}  // namespace

// SDL's window on the canvas (it answers the keys and sizes the canvas), then its 2D context.
int SdlBackend::Impl::openPageCanvas() {
  if (createWindow() != 0) return -1;
  if (!pageCanvasOpen()) {
    std::fprintf(stderr, "tessera: the page's canvas has no 2D context\n");
    stopVideo();
    SDL_Quit();
    return -1;
  }
  pageBytes.assign(RowBytes * ScreenHeight, 0);
  return 0;
}

void SdlBackend::Impl::presentPage() {
  SDL_RenderFlush(renderer);
  // The picture's pixels are 0x00RRGGBB words, the bytes B, G, R, 0; the canvas wants
  // R, G, B, 255. Byte 16 of a swizzle is out of range and gives 0, which the OR makes 255.
  const v128_t order = wasm_i8x16_make(2, 1, 0, 16, 6, 5, 4, 16, 10, 9, 8, 16, 14, 13, 12, 16);
  const v128_t opaque = wasm_i32x4_splat(static_cast<int>(0xff000000u));
  const auto* rows = static_cast<const unsigned char*>(surface->pixels);
  unsigned char* out = pageBytes.data();
  for (int y = 0; y < ScreenHeight; ++y) {
    const unsigned char* row = rows + static_cast<std::size_t>(y) * surface->pitch;
    for (std::size_t x = 0; x < RowBytes; x += PixelsPerStep * 4)
      wasm_v128_store(out + x, wasm_v128_or(wasm_i8x16_swizzle(wasm_v128_load(row + x), order), opaque));
    out += RowBytes;
  }
  pageCanvasPut(pageBytes.data(), ScreenWidth, ScreenHeight);
}

}  // namespace tess
