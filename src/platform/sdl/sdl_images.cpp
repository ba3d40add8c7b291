// Images and boxes: BMP, PNG and JPEG files through SDL2_image, whole or cut into cells row
// by row; each file becomes an opaque texture and one with the transparent colour keyed out.
// Plain and mirrored draws are unscaled; a handle that failed to load draws nothing.
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/sdl/sdl_internal.h"

namespace tess {
namespace {

// Far enough outside the 640 x 480 picture that clamping a box to it changes nothing drawn.
constexpr int BoxClampMargin = 1;
// Cells larger than this are no sprite sheet's; refusing them keeps every rectangle sum in range.
constexpr int MaxCellSide = 1 << 16;

SDL_Texture* textureOf(SDL_Renderer* renderer, SDL_Surface* surface, SDL_BlendMode blend) {
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, surface);
  if (t) {
    SDL_SetTextureBlendMode(t, blend);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
  }
  return t;
}

}  // namespace

// Takes ownership of `loaded`. Returns the sheet index, or -1 when no texture could be made.
int SdlBackend::Impl::addSheet(SDL_Surface* loaded) {
  SDL_Surface* plain = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
  SDL_Surface* keyed = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  int index = -1;
  if (plain && keyed) {
    // Pixels of the transparent colour become fully transparent; an alpha channel of the
    // file itself is kept for transparent draws and ignored for plain ones.
    const Uint32 key = (static_cast<Uint32>(transparent.r) << 16) | (static_cast<Uint32>(transparent.g) << 8) |
                       transparent.b;
    bool seeThrough = false;
    SDL_LockSurface(keyed);
    for (int y = 0; y < keyed->h; ++y) {
      auto* row = reinterpret_cast<unsigned char*>(keyed->pixels) + static_cast<std::size_t>(y) * keyed->pitch;
      for (int x = 0; x < keyed->w; ++x) {
        Uint32 p;
        std::memcpy(&p, row + static_cast<std::size_t>(x) * 4, 4);
        if ((p & 0x00FFFFFFu) == key) {
          p = 0;
          std::memcpy(row + static_cast<std::size_t>(x) * 4, &p, 4);
        }
        if ((p >> 24) != 0xFF) seeThrough = true;
      }
    }
    SDL_UnlockSurface(keyed);
    ImageSheet sheet;
    sheet.plain = textureOf(renderer, plain, SDL_BLENDMODE_NONE);
    // A picture with nothing to see through draws the same either way, and the opaque
    // copy is by far the cheaper one (a whole-screen background, for one).
    sheet.keyed = seeThrough ? textureOf(renderer, keyed, SDL_BLENDMODE_BLEND) : sheet.plain;
    sheet.width = plain->w;
    sheet.height = plain->h;
    if (sheet.plain && sheet.keyed) {
      sheets.push_back(sheet);
      index = static_cast<int>(sheets.size()) - 1;
    } else {
      if (sheet.keyed && sheet.keyed != sheet.plain) SDL_DestroyTexture(sheet.keyed);
      if (sheet.plain) SDL_DestroyTexture(sheet.plain);
    }
  }
  if (plain) SDL_FreeSurface(plain);
  if (keyed) SDL_FreeSurface(keyed);
  return index;
}

void SdlBackend::Impl::freeImages() {
  for (ImageSheet& s : sheets) {
    if (s.keyed && s.keyed != s.plain) SDL_DestroyTexture(s.keyed);
    if (s.plain) SDL_DestroyTexture(s.plain);
  }
  sheets.clear();
  cells.clear();
}

void SdlBackend::setTransparentColour(int r, int g, int b) {
  auto c = [](int v) { return static_cast<Uint8>(std::clamp(v, 0, 255)); };
  impl_->transparent = SDL_Color{c(r), c(g), c(b), 255};
}

int SdlBackend::loadImage(const char* path) {
  Impl& s = *impl_;
  if (!s.started || path == nullptr) return 0;
  SDL_Surface* loaded = IMG_Load(s.pathOf(path).c_str());
  if (!loaded) return 0;
  const int sheet = s.addSheet(loaded);
  if (sheet < 0) return 0;
  s.cells.push_back(ImageCell{sheet, SDL_Rect{0, 0, s.sheets[sheet].width, s.sheets[sheet].height}});
  return static_cast<int>(s.cells.size());
}

void SdlBackend::loadDividedImage(const char* path, int count, int columns, int /*rows*/, int w, int h,
                                  int* handles) {
  Impl& s = *impl_;
  if (!s.started || path == nullptr || handles == nullptr || count <= 0 || columns <= 0 || w <= 0 || h <= 0 ||
      w > MaxCellSide || h > MaxCellSide)
    return;
  SDL_Surface* loaded = IMG_Load(s.pathOf(path).c_str());
  if (!loaded) return;
  const int sheet = s.addSheet(loaded);
  if (sheet < 0) return;
  for (int i = 0; i < count; ++i) {
    const std::int64_t x = static_cast<std::int64_t>(i % columns) * w;
    const std::int64_t y = static_cast<std::int64_t>(i / columns) * h;
    ImageCell cell;  // a cell wholly outside the picture draws nothing
    if (x < s.sheets[sheet].width && y < s.sheets[sheet].height)
      cell = ImageCell{sheet, SDL_Rect{static_cast<int>(x), static_cast<int>(y), w, h}};
    s.cells.push_back(cell);
    handles[i] = static_cast<int>(s.cells.size());
  }
}

void SdlBackend::drawImage(int x, int y, int handle, int transparent, bool mirrored) {
  Impl& s = *impl_;
  if (!s.started || !s.rasterise || handle < 1 || handle > static_cast<int>(s.cells.size())) return;
  const ImageCell& cell = s.cells[static_cast<std::size_t>(handle - 1)];
  if (cell.sheet < 0) return;
  const ImageSheet& sheet = s.sheets[static_cast<std::size_t>(cell.sheet)];
  // A cell that reaches past its sheet draws only the part that exists, in its place.
  const SDL_Rect whole{0, 0, sheet.width, sheet.height};
  SDL_Rect src;
  if (!SDL_IntersectRect(&cell.rect, &whole, &src)) return;
  const std::int64_t left = mirrored ? static_cast<std::int64_t>(cell.rect.x) + cell.rect.w - (src.x + src.w)
                                     : static_cast<std::int64_t>(src.x) - cell.rect.x;
  const std::int64_t dx = x + left;
  const std::int64_t dy = static_cast<std::int64_t>(y) + (src.y - cell.rect.y);
  if (dx <= -src.w || dy <= -src.h || dx >= ScreenWidth || dy >= ScreenHeight) return;
  const SDL_Rect dst{static_cast<int>(dx), static_cast<int>(dy), src.w, src.h};
  SDL_Texture* texture = transparent == 1 ? sheet.keyed : sheet.plain;
  // The plain copy is the fast path of every renderer; only a mirrored draw needs the other.
  if (mirrored)
    SDL_RenderCopyEx(s.renderer, texture, &src, &dst, 0.0, nullptr, SDL_FLIP_HORIZONTAL);
  else
    SDL_RenderCopy(s.renderer, texture, &src, &dst);
}

void SdlBackend::drawBox(int x1, int y1, int x2, int y2, Colour colour) {
  Impl& s = *impl_;
  if (!s.started || !s.rasterise) return;
  x1 = std::clamp(x1, -BoxClampMargin, ScreenWidth + BoxClampMargin);
  x2 = std::clamp(x2, -BoxClampMargin, ScreenWidth + BoxClampMargin);
  y1 = std::clamp(y1, -BoxClampMargin, ScreenHeight + BoxClampMargin);
  y2 = std::clamp(y2, -BoxClampMargin, ScreenHeight + BoxClampMargin);
  if (x2 <= x1 || y2 <= y1) return;
  if (s.surface) {
    // SDL fills with stores that bypass the cache, slow enough to cost the offscreen picture
    // most of its frame; an opaque box on the picture is plain row fills.
    SDL_RenderFlush(s.renderer);
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    x2 = std::min(x2, ScreenWidth);
    y2 = std::min(y2, ScreenHeight);
    if (x2 <= x1 || y2 <= y1) return;
    const Uint32 pixel = SDL_MapRGB(s.surface->format, static_cast<Uint8>(colour >> 16),
                                    static_cast<Uint8>(colour >> 8), static_cast<Uint8>(colour));
    for (int y = y1; y < y2; ++y) {
      auto* row = reinterpret_cast<Uint32*>(static_cast<unsigned char*>(s.surface->pixels) +
                                            static_cast<std::size_t>(y) * s.surface->pitch);
      std::fill(row + x1, row + x2, pixel);
    }
    return;
  }
  SDL_SetRenderDrawBlendMode(s.renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(s.renderer, static_cast<Uint8>(colour >> 16), static_cast<Uint8>(colour >> 8),
                         static_cast<Uint8>(colour), 255);
  const SDL_Rect r{x1, y1, x2 - x1, y2 - y1};
  SDL_RenderFillRect(s.renderer, &r);
}

}  // namespace tess
