// The ghost race in the window's layer: the ghost's hero, a cell of the player's own sheets,
// tinted and translucent over the scaled picture (blended into the window's surface, or drawn
// through a texture of its sheet kept for the next passes), and the race's notes at the doors.
#include <algorithm>

#include "platform/sdl/sdl_internal.h"

namespace tess {
namespace {

// The ghost's look: the hero's colours multiplied by a pale blue, a little over half opaque.
constexpr Uint8 GhostTintR = 170, GhostTintG = 210, GhostTintB = 255;
constexpr Uint8 GhostOpacity = 150;

// The tint scales the sprite's channel first, then the two weights, 150 and 105, share out 255, so
// the result stays within a byte. With under 100, over 200 and tint 170: 200 * 170 / 255 gives
// 133, and (133 * 150 + 100 * 105) / 255 gives 119.
Uint8 blend(Uint8 under, Uint8 over, Uint8 tint) {
  const int tinted = over * tint / 255;
  return static_cast<Uint8>((tinted * GhostOpacity + under * (255 - GhostOpacity)) / 255);
}

}  // namespace

// The cell's place in the window: the picture's pixels scaled as the layout scales them.
SDL_Rect WindowLayer::ghostPlace(const PictureLayout& at) const {
  // Both edges are scaled and then subtracted, so cells that touch in the picture still touch in
  // the window. At one and a half times the size, a 3-pixel cell at x 100 spans 150 to 154, and at
  // x 101 it spans 151 to 156.
  auto across = [&](long long v) { return static_cast<int>(v * at.w / ScreenWidth); };
  auto down = [&](long long v) { return static_cast<int>(v * at.h / ScreenHeight); };
  const int x1 = across(ghost_.x), x2 = across(static_cast<long long>(ghost_.x) + ghost_.cell.w);
  const int y1 = down(ghost_.y), y2 = down(static_cast<long long>(ghost_.y) + ghost_.cell.h);
  return SDL_Rect{at.x + x1, at.y + y1, x2 - x1, y2 - y1};
}

void WindowLayer::drawGhostOnto(SDL_Surface* target, const PictureLayout& at) const {
  const SDL_Surface* sheet = ghost_.sheet;
  const SDL_Rect place = ghostPlace(at);
  // The rows below are walked as 32-bit pixels, and the place's width and height are divisors
  // there.
  if (!sheet || !target || target->format->BytesPerPixel != 4 || place.w <= 0 || place.h <= 0) return;
  // Only the part inside the picture: the layer never draws on the borders.
  const int left = std::max({place.x, at.x, 0}), right = std::min({place.x + place.w, at.x + at.w, target->w});
  const int top = std::max({place.y, at.y, 0}), bottom = std::min({place.y + place.h, at.y + at.h, target->h});
  if (left >= right || top >= bottom) return;
  // From here the loops only skip pixels and never return, so the unlock at the end is reached.
  if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return;
  const SDL_PixelFormat* format = target->format;
  for (int y = top; y < bottom; ++y) {
    // Each target row looks up its nearest source row, counted from the unclipped place so that
    // clipping does not shift the sprite. For a cell 32 high drawn 48 high, the last row, 47,
    // reads row 31.
    const int sy = ghost_.cell.y + static_cast<int>(static_cast<long long>(y - place.y) * ghost_.cell.h / place.h);
    // A cell cut at the sheet's edge may reach past it; those rows and columns are left undrawn.
    if (sy < 0 || sy >= sheet->h) continue;
    const auto* from = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(sheet->pixels) +
                                                       static_cast<std::ptrdiff_t>(sy) * sheet->pitch);
    auto* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target->pixels) + static_cast<std::ptrdiff_t>(y) * target->pitch);
    for (int x = left; x < right; ++x) {
      int cx = static_cast<int>(static_cast<long long>(x - place.x) * ghost_.cell.w / place.w);
      if (ghost_.mirrored) cx = ghost_.cell.w - 1 - cx;
      const int sx = ghost_.cell.x + cx;
      if (sx < 0 || sx >= sheet->w) continue;
      const Uint32 p = from[sx];
      // Alpha is only tested, so a partly transparent pixel is blended at the same GhostOpacity as
      // a solid one.
      if ((p >> 24) == 0) continue;  // keyed out: the transparent colour
      Uint8 r = 0, g = 0, b = 0;
      // The target goes through its own format, while the sheet is ARGB8888 (addSheet) and can be
      // taken apart by shifts.
      SDL_GetRGB(to[x], format, &r, &g, &b);
      to[x] = SDL_MapRGB(format, blend(r, static_cast<Uint8>(p >> 16), GhostTintR),
                         blend(g, static_cast<Uint8>(p >> 8), GhostTintG), blend(b, static_cast<Uint8>(p), GhostTintB));
    }
  }
  if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
}

// The renderer's counterpart of drawGhostOnto. A texture belongs to the renderer that made it, so
// the cache matches on both sheet and renderer.
void WindowLayer::drawGhostWith(SDL_Renderer* renderer, const PictureLayout& at) {
  if (!ghost_.sheet || !renderer) return;
  GhostTexture* kept = nullptr;
  for (GhostTexture& t : ghostTextures_)
    if (t.sheet == ghost_.sheet && t.renderer == renderer && t.texture) kept = &t;
  if (!kept) {
    // Slots are reused in turn. If the creation below fails, the slot holds no texture and cannot
    // match, so the next pass tries again.
    kept = &ghostTextures_[nextGhostTexture_];
    nextGhostTexture_ = (nextGhostTexture_ + 1) % GhostTextureCache;
    if (kept->texture) SDL_DestroyTexture(kept->texture);
    *kept = GhostTexture{ghost_.sheet, renderer,
                         SDL_CreateTextureFromSurface(renderer, const_cast<SDL_Surface*>(ghost_.sheet))};
    if (!kept->texture) return;
    // These settings stay with the texture, so they are made once, on creation.
    SDL_SetTextureBlendMode(kept->texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaMod(kept->texture, GhostOpacity);
    SDL_SetTextureColorMod(kept->texture, GhostTintR, GhostTintG, GhostTintB);
  }
  const SDL_Rect place = ghostPlace(at);
  const SDL_Rect picture{at.x, at.y, at.w, at.h};
  SDL_RenderSetClipRect(renderer, &picture);
  SDL_RenderCopyEx(renderer, kept->texture, &ghost_.cell, &place, 0, nullptr,
                   ghost_.mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
  // The clip is renderer state and would otherwise cut later draws to the picture.
  SDL_RenderSetClipRect(renderer, nullptr);
}

// Call this while the renderers still exist: SDL frees a renderer's textures along with it.
void WindowLayer::releaseGhost() {
  for (GhostTexture& t : ghostTextures_) {
    if (t.texture) SDL_DestroyTexture(t.texture);
    t = GhostTexture{};
  }
  nextGhostTexture_ = 0;
}

void SdlBackend::setGhostSource(std::function<bool(LayerSprite&)> source) { impl_->ghostSource = std::move(source); }

void SdlBackend::showGhostNote(const std::string& text) {
  if (impl_->layerOn) impl_->layer.showGhostNote(text, SDL_GetTicks64());
}

// Writes tightly packed R, G, B, A rows, tinted but with alpha only 0 or 255; GhostOpacity is not
// applied. On false, the buffer, `w` and `h` are untouched.
bool SdlBackend::copyGhostCell(int handle, std::uint8_t* rgba, std::size_t capacity, int& w, int& h) const {
  const Impl& s = *impl_;
  if (handle < 1 || static_cast<std::size_t>(handle) > s.cells.size()) return false;
  const ImageCell& cell = s.cells[static_cast<std::size_t>(handle) - 1];
  if (cell.sheet < 0 || static_cast<std::size_t>(cell.sheet) >= s.sheets.size()) return false;
  const SDL_Surface* sheet = s.sheets[cell.sheet].keyedPixels;
  const SDL_Rect& r = cell.rect;
  // Unlike the draws, which clip, this refuses a cell reaching past its sheet, since the copy loop
  // has no test per pixel.
  if (!sheet || r.w <= 0 || r.h <= 0 || r.x < 0 || r.y < 0 || r.x + r.w > sheet->w || r.y + r.h > sheet->h) return false;
  if (static_cast<std::size_t>(r.w) * static_cast<std::size_t>(r.h) * 4 > capacity) return false;
  std::uint8_t* out = rgba;
  for (int y = r.y; y < r.y + r.h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(sheet->pixels) +
                                                      static_cast<std::ptrdiff_t>(y) * sheet->pitch);
    for (int x = r.x; x < r.x + r.w; ++x) {
      const Uint32 p = row[x];
      *out++ = static_cast<std::uint8_t>(((p >> 16) & 0xFF) * GhostTintR / 255);
      *out++ = static_cast<std::uint8_t>(((p >> 8) & 0xFF) * GhostTintG / 255);
      *out++ = static_cast<std::uint8_t>((p & 0xFF) * GhostTintB / 255);
      *out++ = (p >> 24) == 0 ? 0 : 255;
    }
  }
  w = r.w;
  h = r.h;
  return true;
}

// The ghost's hero as the program places it, turned into a cell of this face's sheets.
void SdlBackend::Impl::readGhost() {
  LayerSprite sprite;
  GhostLook look;
  // The order matters: an empty source is never called, and the handle is checked only once the
  // source has filled the sprite.
  bool on = ghostSource && ghostSource(sprite) && sprite.handle >= 1 && static_cast<std::size_t>(sprite.handle) <= cells.size();
  if (on) {
    const ImageCell& cell = cells[static_cast<std::size_t>(sprite.handle) - 1];
    on = cell.sheet >= 0 && static_cast<std::size_t>(cell.sheet) < sheets.size() && sheets[cell.sheet].keyedPixels;
    // The look borrows the sheet's pixels, which freeImages frees.
    if (on) look = GhostLook{sprite.handle, sheets[cell.sheet].keyedPixels, cell.rect, sprite.x, sprite.y, sprite.mirrored};
  }
  // Also called when there is no ghost, with an empty look, so that the layer is told.
  layer.setGhost(on, look);
}

}  // namespace tess
