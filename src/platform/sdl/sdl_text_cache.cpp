// Text: the face is a Japanese sans-serif (sdl_font_lookup_<system>.cpp finds it), rendered by SDL2_ttf without
// anti-aliasing, with a one-pixel black edge around every glyph; thickness 6 and above is bold.
// Rendered strings are kept as runs of opaque pixels (by font, colour and text), so unchanged
// text is reused and drawn without blending.
#include "platform/sdl/sdl_text_cache.h"

#include <algorithm>
#include <cstring>

#include "platform/sdl/sdl_internal.h"

namespace tess {
namespace {

constexpr int BoldThickness = 6;
constexpr int DefaultFontThickness = 3;  // the default font is of regular weight
constexpr int SmallestFontSize = 1;
constexpr int LargestFontSize = 256;
constexpr std::size_t MaxCachedTexts = 512;
constexpr int EdgeWidth = 1;
// Text placed further than this from the picture is off it either way.
constexpr int OffscreenReach = 1 << 20;

std::uint64_t textKey(int font, Colour colour, const char* text) {
  // FNV-1a over the font, the colour and the bytes of the text.
  std::uint64_t h = 14695981039346656037ull;
  auto mix = [&h](unsigned char b) {
    h ^= b;
    h *= 1099511628211ull;
  };
  for (int i = 0; i < 4; ++i) mix(static_cast<unsigned char>(static_cast<unsigned>(font) >> (8 * i)));
  for (int i = 0; i < 4; ++i) mix(static_cast<unsigned char>(colour >> (8 * i)));
  for (const char* p = text; *p; ++p) mix(static_cast<unsigned char>(*p));
  return h;
}

// Glyph mask (8-bit, index 0 empty) -> an ARGB picture EdgeWidth larger on every side, the
// glyphs in `colour` over a black ring wherever a neighbouring pixel is set.
SDL_Surface* edgedText(SDL_Surface* mask, Colour colour) {
  const int w = mask->w + 2 * EdgeWidth;
  const int h = mask->h + 2 * EdgeWidth;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!out) return nullptr;
  SDL_LockSurface(mask);
  SDL_LockSurface(out);
  std::memset(out->pixels, 0, static_cast<std::size_t>(out->pitch) * h);
  const Uint32 black = 0xFF000000u;
  const Uint32 fill = 0xFF000000u | (colour & 0x00FFFFFFu);
  auto at = [out](int x, int y) {
    return reinterpret_cast<Uint32*>(static_cast<unsigned char*>(out->pixels) + static_cast<std::size_t>(y) * out->pitch) + x;
  };
  auto set = [mask](int x, int y) {
    return static_cast<const unsigned char*>(mask->pixels)[static_cast<std::size_t>(y) * mask->pitch + x] != 0;
  };
  for (int y = 0; y < mask->h; ++y)
    for (int x = 0; x < mask->w; ++x)
      if (set(x, y))
        for (int dy = 0; dy <= 2 * EdgeWidth; ++dy)
          for (int dx = 0; dx <= 2 * EdgeWidth; ++dx) *at(x + dx, y + dy) = black;
  for (int y = 0; y < mask->h; ++y)
    for (int x = 0; x < mask->w; ++x)
      if (set(x, y)) *at(x + EdgeWidth, y + EdgeWidth) = fill;
  SDL_UnlockSurface(out);
  SDL_UnlockSurface(mask);
  return out;
}

}  // namespace

FontFace SdlTextCache::openFace(int size, int thickness) const {
  FontFace face;
  face.size = std::clamp(size, SmallestFontSize, LargestFontSize);
  face.thickness = thickness;
  if (fontFile.empty()) return face;
  face.font = TTF_OpenFontIndex(fontFile.c_str(), face.size, fontIndex);
  if (face.font) {
    TTF_SetFontHinting(face.font, TTF_HINTING_MONO);
    if (thickness >= BoldThickness) TTF_SetFontStyle(face.font, TTF_STYLE_BOLD);
  }
  return face;
}

const FontFace* SdlTextCache::faceOf(int font) const {
  if (font < 0) return &defaultFont;
  if (font < 1 || font > static_cast<int>(fonts.size())) return nullptr;
  return &fonts[static_cast<std::size_t>(font - 1)];
}

const CachedText* SdlTextCache::render(int font, const char* text, Colour colour, const SDL_PixelFormat* pictureFormat) {
  const std::uint64_t key = textKey(font, colour, text);
  ++uses;
  auto found = texts.find(key);
  if (found != texts.end()) {
    CachedText& c = found->second;
    if (c.font == font && c.colour == colour && c.text == text) {
      c.lastUse = uses;
      return c.drawn ? &c : nullptr;
    }
  }
  const FontFace* face = faceOf(font);
  if (!face || !face->font) return nullptr;
  SDL_Surface* mask = TTF_RenderUTF8_Solid(face->font, text, SDL_Color{255, 255, 255, 255});
  if (!mask) return nullptr;
  SDL_Surface* picture = edgedText(mask, colour);
  SDL_FreeSurface(mask);
  if (!picture) return nullptr;
  // Every pixel of it is fully opaque or fully transparent: drawn as runs of opaque pixels,
  // in the picture's own format.
  SDL_Surface* inPictureFormat = SDL_ConvertSurface(picture, pictureFormat, 0);
  RunPicture runs;
  if (inPictureFormat) {
    const PixelRows argb{static_cast<std::uint32_t*>(picture->pixels), picture->w, picture->h, picture->pitch / 4};
    const PixelRows colours{static_cast<std::uint32_t*>(inPictureFormat->pixels), inPictureFormat->w,
                            inPictureFormat->h, inPictureFormat->pitch / 4};
    runs = encodeRuns(argb, colours, 0, 0, picture->w, picture->h, false);
    SDL_FreeSurface(inPictureFormat);
  }
  SDL_FreeSurface(picture);
  if (!inPictureFormat) return nullptr;

  if (found != texts.end()) {
    // the same key for another text: the newcomer takes the place
    texts.erase(found);
  } else if (texts.size() >= MaxCachedTexts) {
    auto oldest = std::min_element(texts.begin(), texts.end(), [](const auto& a, const auto& b) {
      return a.second.lastUse < b.second.lastUse;
    });
    texts.erase(oldest);
  }
  CachedText& c = texts[key];
  c = CachedText{font, colour, text, true, std::move(runs), uses};
  return &c;
}

void SdlTextCache::flush() { texts.clear(); }

void SdlTextCache::freeFonts() {
  flush();
  for (FontFace& f : fonts)
    if (f.font) TTF_CloseFont(f.font);
  fonts.clear();
  if (defaultFont.font) TTF_CloseFont(defaultFont.font);
  defaultFont = FontFace{};
}

void SdlTextCache::setDefaultSize(int size, bool open) {
  defaultSize = std::clamp(size, SmallestFontSize, LargestFontSize);
  if (!open) return;
  flush();
  if (defaultFont.font) TTF_CloseFont(defaultFont.font);
  defaultFont = openFace(defaultSize, DefaultFontThickness);
}

int SdlTextCache::createFont(int pixelSize, int thickness) {
  fonts.push_back(openFace(pixelSize > 0 ? pixelSize : defaultSize, thickness));
  return static_cast<int>(fonts.size());
}

void SdlBackend::Impl::freeFonts() {
  letGoOfDraws();  // kept draws name these fonts
  text.freeFonts();
}

void SdlBackend::setDefaultFontSize(int size) {
  Impl& s = *impl_;
  // Text already drawn with the default font was drawn at the old size, and so is text kept to draw.
  if (s.started) s.letGoOfDraws();
  s.text.setDefaultSize(size, s.started);
}

int SdlBackend::createFont(int pixelSize, int thickness) {
  Impl& s = *impl_;
  return s.started ? s.text.createFont(pixelSize, thickness) : 0;
}

// `font` is -1 for the default font.
void SdlBackend::Impl::drawTextNow(int x, int y, const char* text, Colour colour, int font) {
  Impl& s = *this;
  const CachedText* c = s.text.render(font, text, colour, s.surface->format);
  if (!c) return;
  // The glyphs stand at (x, y); their edge reaches one pixel further out.
  x = std::clamp(x, -OffscreenReach, OffscreenReach);
  y = std::clamp(y, -OffscreenReach, OffscreenReach);
  s.settlePicture();
  BlitArea area;
  if (clipToTarget(0, 0, c->picture.width, c->picture.height, static_cast<std::int64_t>(x) - EdgeWidth,
                   static_cast<std::int64_t>(y) - EdgeWidth, ScreenWidth, ScreenHeight, area)) {
    blitRuns(c->picture, area, s.pictureRows());
    s.heldBase.drawnOver(area);
  }
}

}  // namespace tess
