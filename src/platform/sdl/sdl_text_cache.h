// The SDL faces' text: the font file (looked up once, sdl_font_lookup_<system>.cpp), the default
// face and the faces the game asked for, and the cache of rendered strings, each kept as runs of
// opaque pixels by font, colour and text (sdl_text_cache.cpp).
#pragma once

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/platform.h"
#include "platform/sdl/sprite_blit.h"

namespace tess {

struct FontFace {
  TTF_Font* font = nullptr;  // nullptr: no font file could be opened; text draws nothing
  int size = 0;
  int thickness = 0;
};

struct CachedText {
  int font = 0;
  Colour colour = 0;
  std::string text;
  bool drawn = false;  // false: the text could not be rendered and draws nothing
  RunPicture picture;  // the glyphs and their edge; every pixel fully opaque or fully transparent
  std::uint64_t lastUse = 0;
};

struct SdlTextCache {
  std::string fontFile;
  int fontIndex = 0;
  bool fontLookedUp = false;
  int defaultSize = 16;
  FontFace defaultFont;
  std::vector<FontFace> fonts;  // handle h is fonts[h - 1]
  std::unordered_map<std::uint64_t, CachedText> texts;
  std::uint64_t uses = 0;

  void lookUpFontFile();  // sdl_font_lookup_<system>.cpp
  FontFace openFace(int size, int thickness) const;
  const FontFace* faceOf(int font) const;  // font -1: the default
  // The string's runs in the picture's pixel format; nullptr when it draws nothing.
  const CachedText* render(int font, const char* text, Colour colour, const SDL_PixelFormat* pictureFormat);
  void flush();      // every rendered string let go
  void freeFonts();  // and every face; the kept draws that name them must have landed
  // The default face at `size` from now on (the rendered strings let go), opened when `open`.
  void setDefaultSize(int size, bool open);
  int createFont(int pixelSize, int thickness);  // the handle
};

}  // namespace tess
