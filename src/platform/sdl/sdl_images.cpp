// Images and boxes: BMP, PNG and JPEG files through SDL2_image (read within their bounds,
// sdl_bounded_load.h), whole or cut into cells row by row, each file decoded once and kept in the
// picture's pixel format, per-cell opacity, a mirrored copy for sheets drawn mirrored, and runs of
// each cell's opaque pixels for transparent draws (sprite_blit.cpp). Draws are unscaled, straight
// into the picture; a failed handle draws nothing.
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/sdl/sdl_bounded_load.h"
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

bool sameGamePath(const std::string& a, const char* b) {
  std::size_t i = 0;
  for (; i < a.size(); ++i) {
    const char x = a[i] == '\\' ? '/' : a[i];
    const char y = b[i] == '\\' ? '/' : b[i];
    if (b[i] == '\0' || x != y) return false;
  }
  return b[i] == '\0';
}

int SdlBackend::Impl::findSheet(const char* path) const {
  const Uint32 key = (static_cast<Uint32>(transparent.r) << 16) | (static_cast<Uint32>(transparent.g) << 8) |
                     transparent.b;
  for (std::size_t i = 0; i < sheets.size(); ++i)
    if (sheets[i].key == key && sameGamePath(sheets[i].file, path)) return static_cast<int>(i);
  return -1;
}

int SdlBackend::Impl::findCut(int sheet, int count, int columns, int w, int h) const {
  for (const ImageCut& c : cuts)
    if (c.sheet == sheet && c.cells == count && c.columns == columns && c.width == w && c.height == h)
      return c.firstHandle;
  return 0;
}

// Takes ownership of `loaded`. Returns the sheet index, or -1 when it could not be converted.
int SdlBackend::Impl::addSheet(const char* path, SDL_Surface* loaded) {
  SDL_Surface* plain = SDL_ConvertSurface(loaded, surface->format, 0);
  SDL_Surface* keyed = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (!plain || !keyed) {
    if (plain) SDL_FreeSurface(plain);
    if (keyed) SDL_FreeSurface(keyed);
    return -1;
  }
  // Pixels of the transparent colour become fully transparent; an alpha channel of the
  // file itself is kept for transparent draws and ignored for plain ones.
  const Uint32 key = (static_cast<Uint32>(transparent.r) << 16) | (static_cast<Uint32>(transparent.g) << 8) |
                     transparent.b;
  bool seeThrough = false;
  bool partialAlpha = false;
  for (int y = 0; y < keyed->h; ++y) {
    auto* row = reinterpret_cast<unsigned char*>(keyed->pixels) + static_cast<std::size_t>(y) * keyed->pitch;
    for (int x = 0; x < keyed->w; ++x) {
      Uint32 p;
      std::memcpy(&p, row + static_cast<std::size_t>(x) * 4, 4);
      if ((p & 0x00FFFFFFu) == key) {
        p = 0;
        std::memcpy(row + static_cast<std::size_t>(x) * 4, &p, 4);
      }
      const Uint32 alpha = p >> 24;
      if (alpha != 0xFF) seeThrough = true;
      if (alpha != 0xFF && alpha != 0) partialAlpha = true;
    }
  }
  ImageSheet sheet;
  sheet.file = path;
  sheet.key = key;
  sheet.plainPixels = plain;
  sheet.keyedPixels = keyed;
  sheet.seeThrough = seeThrough;
  sheet.partialAlpha = partialAlpha;
  sheet.width = plain->w;
  sheet.height = plain->h;
  // In-between alpha is blended by SDL: its rounding is what such a picture has always shown.
  if (partialAlpha) {
    sheet.keyed = textureOf(renderer, keyed, SDL_BLENDMODE_BLEND);
    if (!sheet.keyed) {
      SDL_FreeSurface(plain);
      SDL_FreeSurface(keyed);
      return -1;
    }
  }
  sheets.push_back(std::move(sheet));
  return static_cast<int>(sheets.size()) - 1;
}

namespace {

// A copy of `source` with every row reversed, in its pixel format; nullptr when out of memory.
SDL_Surface* mirroredCopy(SDL_Surface* source) {
  SDL_Surface* m = SDL_CreateRGBSurfaceWithFormat(0, source->w, source->h, 32, source->format->format);
  if (!m) return nullptr;
  for (int y = 0; y < source->h; ++y) {
    const auto* from = reinterpret_cast<const Uint32*>(static_cast<const unsigned char*>(source->pixels) +
                                                       static_cast<std::size_t>(y) * source->pitch);
    auto* to = reinterpret_cast<Uint32*>(static_cast<unsigned char*>(m->pixels) + static_cast<std::size_t>(y) * m->pitch);
    std::reverse_copy(from, from + source->w, to);
  }
  return m;
}

// True when every pixel of `r` (inside the sheet) is fully opaque.
bool opaqueIn(const SDL_Surface* keyed, const SDL_Rect& r) {
  for (int y = r.y; y < r.y + r.h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const unsigned char*>(keyed->pixels) +
                                                      static_cast<std::size_t>(y) * keyed->pitch);
    for (int x = r.x; x < r.x + r.w; ++x)
      if ((row[x] >> 24) != 0xFF) return false;
  }
  return true;
}

PixelRows rowsOf(const SDL_Surface* s) {
  return PixelRows{static_cast<std::uint32_t*>(s->pixels), s->w, s->h, s->pitch / 4};
}

}  // namespace

PixelRows SdlBackend::Impl::pictureRows() const { return rowsOf(surface); }

// Made once, on the sheet's first mirrored draw of the kind: a mirrored draw is then a plain
// copy from it (keyedToo: the texture a mirrored blend of in-between alpha draws from).
bool SdlBackend::Impl::mirrorSheet(ImageSheet& sheet, bool keyedToo) {
  if (!sheet.mirroredPixels) sheet.mirroredPixels = mirroredCopy(sheet.plainPixels);
  if (!sheet.mirroredPixels) return false;
  if (!keyedToo || sheet.mirroredKeyed) return true;
  SDL_Surface* keyed = mirroredCopy(sheet.keyedPixels);
  if (keyed) sheet.mirroredKeyed = textureOf(renderer, keyed, SDL_BLENDMODE_BLEND);
  if (keyed) SDL_FreeSurface(keyed);
  return sheet.mirroredKeyed != nullptr;
}

// Made once per cell and way round, on its first such transparent draw.
const RunPicture* SdlBackend::Impl::runsOf(ImageCell& cell, const SDL_Rect& inside, bool mirrored) {
  if (cell.runs < 0) {
    cellRuns.emplace_back();
    cell.runs = static_cast<int>(cellRuns.size()) - 1;
  }
  CellRuns& r = cellRuns[static_cast<std::size_t>(cell.runs)];
  bool& have = mirrored ? r.haveMirrored : r.haveStraight;
  RunPicture& runs = mirrored ? r.mirrored : r.straight;
  if (!have) {
    const ImageSheet& sheet = sheets[static_cast<std::size_t>(cell.sheet)];
    runs = encodeRuns(rowsOf(sheet.keyedPixels), rowsOf(sheet.plainPixels), inside.x, inside.y, inside.w, inside.h,
                      mirrored);
    have = true;
  }
  return &runs;
}

void SdlBackend::Impl::freeImages() {
  letGoOfDraws();  // kept draws name these images
  if (heldBase.held()) heldBase.land(pictureRows());  // it and the draws kept over it read their pixels
  heldBase.forget();
  for (ImageSheet& s : sheets) {
    if (s.mirroredKeyed) SDL_DestroyTexture(s.mirroredKeyed);
    if (s.keyed) SDL_DestroyTexture(s.keyed);
    SDL_FreeSurface(s.plainPixels);
    SDL_FreeSurface(s.keyedPixels);
    if (s.mirroredPixels) SDL_FreeSurface(s.mirroredPixels);
  }
  sheets.clear();
  cells.clear();
  cuts.clear();
  cellRuns.clear();
}

std::size_t SdlBackend::imageTableBytes() const {
  const Impl& s = *impl_;
  std::size_t bytes = s.sheets.capacity() * sizeof(ImageSheet) + s.cells.capacity() * sizeof(ImageCell) +
                      s.cuts.capacity() * sizeof(ImageCut) + s.cellRuns.capacity() * sizeof(CellRuns);
  for (const ImageSheet& sheet : s.sheets) {
    bytes += sheet.file.capacity();
    const std::size_t picture = static_cast<std::size_t>(sheet.width) * sheet.height * 4;
    bytes += picture * (sheet.mirroredPixels ? 3 : 2);
  }
  for (const CellRuns& r : s.cellRuns) bytes += r.straight.bytes() + r.mirrored.bytes();
  return bytes;
}

void SdlBackend::setTransparentColour(int r, int g, int b) {
  auto c = [](int v) { return static_cast<Uint8>(std::clamp(v, 0, 255)); };
  impl_->transparent = SDL_Color{c(r), c(g), c(b), 255};
}

// A file already decoded with the current transparent colour is taken from the table; only a
// file not seen before is read from disk.
int SdlBackend::loadImage(const char* path) {
  Impl& s = *impl_;
  if (!s.started || path == nullptr) return 0;
  int sheet = s.findSheet(path);
  if (sheet >= 0) {
    if (const int handle = s.findCut(sheet, 0, 0, 0, 0)) return handle;
  } else {
    std::string why;
    SDL_Surface* loaded = loadBoundedPicture(s.pathOf(path), why);
    if (!loaded) return 0;
    sheet = s.addSheet(path, loaded);
    if (sheet < 0) return 0;
  }
  const ImageSheet& picture = s.sheets[static_cast<std::size_t>(sheet)];
  const SDL_Rect whole{0, 0, picture.width, picture.height};
  s.cells.push_back(ImageCell{sheet, whole, opaqueIn(picture.keyedPixels, whole)});
  const int handle = static_cast<int>(s.cells.size());
  s.cuts.push_back(ImageCut{sheet, 0, 0, 0, 0, handle});
  return handle;
}

void SdlBackend::loadDividedImage(const char* path, int count, int columns, int /*rows*/, int w, int h,
                                  int* handles) {
  Impl& s = *impl_;
  if (!s.started || path == nullptr || handles == nullptr || count <= 0 || columns <= 0 || w <= 0 || h <= 0 ||
      w > MaxCellSide || h > MaxCellSide)
    return;
  int sheet = s.findSheet(path);
  if (sheet >= 0) {
    if (const int first = s.findCut(sheet, count, columns, w, h)) {
      for (int i = 0; i < count; ++i) handles[i] = first + i;
      return;
    }
  } else {
    std::string why;
    SDL_Surface* loaded = loadBoundedPicture(s.pathOf(path), why);
    if (!loaded) return;
    sheet = s.addSheet(path, loaded);
    if (sheet < 0) return;
  }
  const ImageSheet& picture = s.sheets[static_cast<std::size_t>(sheet)];
  const SDL_Rect whole{0, 0, picture.width, picture.height};
  const int first = static_cast<int>(s.cells.size()) + 1;
  for (int i = 0; i < count; ++i) {
    const std::int64_t x = static_cast<std::int64_t>(i % columns) * w;
    const std::int64_t y = static_cast<std::int64_t>(i / columns) * h;
    ImageCell cell;  // a cell wholly outside the picture draws nothing
    if (x < picture.width && y < picture.height) {
      cell = ImageCell{sheet, SDL_Rect{static_cast<int>(x), static_cast<int>(y), w, h}, false};
      SDL_Rect inside;
      if (SDL_IntersectRect(&cell.rect, &whole, &inside)) cell.opaque = opaqueIn(picture.keyedPixels, inside);
    }
    s.cells.push_back(cell);
    handles[i] = static_cast<int>(s.cells.size());
  }
  s.cuts.push_back(ImageCut{sheet, count, columns, w, h, first});
}

void SdlBackend::Impl::drawImageNow(int x, int y, int handle, int transparent, bool mirrored) {
  Impl& s = *this;
  if (handle < 1 || handle > static_cast<int>(s.cells.size())) return;
  ImageCell& cell = s.cells[static_cast<std::size_t>(handle - 1)];
  if (cell.sheet < 0) return;
  ImageSheet& sheet = s.sheets[static_cast<std::size_t>(cell.sheet)];
  // A cell that reaches past its sheet draws only the part that exists, in its place.
  const SDL_Rect whole{0, 0, sheet.width, sheet.height};
  SDL_Rect src;
  if (!SDL_IntersectRect(&cell.rect, &whole, &src)) return;
  const std::int64_t left = mirrored ? static_cast<std::int64_t>(cell.rect.x) + cell.rect.w - (src.x + src.w)
                                     : static_cast<std::int64_t>(src.x) - cell.rect.x;
  const std::int64_t dx = x + left;
  const std::int64_t dy = static_cast<std::int64_t>(y) + (src.y - cell.rect.y);
  if (dx <= -src.w || dy <= -src.h || dx >= ScreenWidth || dy >= ScreenHeight) return;
  // A cell with nothing to see through is copied even when the draw asks for transparency.
  const bool keyed = transparent == 1 && !cell.opaque;
  BlitArea area;
  if (!keyed) {
    // The same cell of the mirrored sheet is a plain copy too.
    if (mirrored && !s.mirrorSheet(sheet, false)) return;
    const int sx = mirrored ? sheet.width - (src.x + src.w) : src.x;
    if (!clipToTarget(sx, src.y, src.w, src.h, dx, dy, ScreenWidth, ScreenHeight, area)) return;
    const PixelRows from = rowsOf(mirrored ? sheet.mirroredPixels : sheet.plainPixels);
    if (area.w == ScreenWidth && area.h == ScreenHeight) {
      s.holdBase(from, area.sx, area.sy);
      return;
    }
    s.drawOpaque(from, area);
    return;
  }
  s.settlePicture();
  if (sheet.partialAlpha) {
    // The same cell of the mirrored sheet, which SDL blends as it would the sheet itself.
    if (mirrored && !s.mirrorSheet(sheet, true)) return;
    SDL_Rect from = src;
    if (mirrored) from.x = sheet.width - (src.x + src.w);
    const SDL_Rect dst{static_cast<int>(dx), static_cast<int>(dy), src.w, src.h};
    SDL_RenderCopy(s.renderer, mirrored ? sheet.mirroredKeyed : sheet.keyed, &from, &dst);
    if (clipToTarget(0, 0, src.w, src.h, dx, dy, ScreenWidth, ScreenHeight, area)) s.heldBase.drawnOver(area);
    return;
  }
  // The cell's runs start at its own left edge, whichever way round.
  const RunPicture* runs = s.runsOf(cell, src, mirrored);
  if (clipToTarget(0, 0, src.w, src.h, dx, dy, ScreenWidth, ScreenHeight, area)) {
    blitRuns(*runs, area, s.pictureRows());
    s.heldBase.drawnOver(area);
  }
}

void SdlBackend::Impl::drawBoxNow(int x1, int y1, int x2, int y2, Colour colour) {
  Impl& s = *this;
  x1 = std::clamp(x1, -BoxClampMargin, ScreenWidth + BoxClampMargin);
  x2 = std::clamp(x2, -BoxClampMargin, ScreenWidth + BoxClampMargin);
  y1 = std::clamp(y1, -BoxClampMargin, ScreenHeight + BoxClampMargin);
  y2 = std::clamp(y2, -BoxClampMargin, ScreenHeight + BoxClampMargin);
  if (x2 <= x1 || y2 <= y1) return;
  // SDL fills with stores that bypass the cache, slow enough to cost the picture most of its
  // frame; an opaque box on the picture is plain row fills.
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  x2 = std::min(x2, ScreenWidth);
  y2 = std::min(y2, ScreenHeight);
  if (x2 <= x1 || y2 <= y1) return;
  if (x1 == 0 && y1 == 0 && x2 == ScreenWidth && y2 == ScreenHeight)
    s.coverPicture();
  else
    s.settlePicture();
  const Uint32 pixel = SDL_MapRGB(s.surface->format, static_cast<Uint8>(colour >> 16),
                                  static_cast<Uint8>(colour >> 8), static_cast<Uint8>(colour));
  for (int y = y1; y < y2; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<unsigned char*>(s.surface->pixels) +
                                          static_cast<std::size_t>(y) * s.surface->pitch);
    std::fill(row + x1, row + x2, pixel);
  }
  s.heldBase.drawnOver(BlitArea{0, 0, x2 - x1, y2 - y1, x1, y1});
}

}  // namespace tess
