// The runner's tools' keys and the pad display's card, drawn as a small pad: one box a pad bit,
// lit while the pass's word holds it.
#include "platform/sdl/sdl_run_tools.h"

#include <algorithm>
#include <cstdio>

#include "core/pad_bits.h"
#include "platform/replay/pad_keys.h"

namespace tess {
namespace {

// One box of the pad, at a scale of 1, inside the card's padding.
struct PadBox {
  int bit;
  int x, y, w, h;
  const char* label;  // nullptr: the direction pad's arms, whose place says what they are
};

constexpr int Arm = 16;
// Places are worked out by hand on one grid: the arms fill a 3 by 3 block of Arm cells with its
// corners and centre left free, and the button rows start at y 0 and y 26. A box added or moved
// past the right or bottom end needs PadWidth or PadHeight changed with it.
constexpr PadBox PadBoxes[] = {
    {PadUp, Arm, 0, Arm, Arm, nullptr},
    {PadLeft, 0, Arm, Arm, Arm, nullptr},
    {PadRight, 2 * Arm, Arm, Arm, Arm, nullptr},
    {PadDown, Arm, 2 * Arm, Arm, Arm, nullptr},
    {PadButton1, 58, 0, 24, 22, "Z"},
    {PadButton2, 86, 0, 24, 22, "X"},
    {PadButton3, 114, 0, 24, 22, "C"},
    {PadPause, 142, 0, 40, 22, "Esc"},
    {PadMagic, 58, 26, 80, 22, "Space"},
    {PadButton4, 142, 26, 16, 22, "A"},
    {PadButton5, 160, 26, 16, 22, "S"},
    {PadButton6, 178, 26, 16, 22, "D"},
    {PadButton7, 196, 26, 16, 22, "Q"},
    {PadButton8, 214, 26, 16, 22, "W"},
};
// The far edges of the table: the last box ends at 214 + 16 = 230, and both the lower row (26 +
// 22) and the arms (3 * 16) end at 48.
constexpr int PadWidth = 230, PadHeight = 48;
constexpr int CardPadding = 5;
constexpr Uint32 CardColour = 0xD8000000u;   // ARGB, as the layer's other cards
constexpr Uint32 LitColour = 0xFFFFD060u;
constexpr Uint32 UnlitColour = 0xFF3A3A3Au;
constexpr Uint32 EdgeColour = 0xFF909090u;
constexpr SDL_Color LitText{20, 20, 20, 255};
constexpr SDL_Color UnlitText{200, 200, 200, 255};
constexpr SDL_Color WordText{255, 255, 255, 255};

// Text larger than the box spills evenly over its sides, since the offset goes negative; a 10
// pixel wide label in a 24 pixel box starts 7 in. When the font cannot render it, the box stays
// without a label.
void putText(TTF_Font* font, const char* text, SDL_Color colour, SDL_Surface* onto, const SDL_Rect& centredIn) {
  SDL_Surface* t = TTF_RenderUTF8_Blended(font, text, colour);
  if (!t) return;
  SDL_Rect at{centredIn.x + (centredIn.w - t->w) / 2, centredIn.y + (centredIn.h - t->h) / 2, t->w, t->h};
  SDL_SetSurfaceBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_BlitSurface(t, nullptr, onto, &at);
  SDL_FreeSurface(t);
}

}  // namespace

bool runToolsKey(RunTools& tools, SDL_Keycode key) {
  switch (key) {
    case SDLK_F6: tools.timerShown = !tools.timerShown; return true;
    case SDLK_F7: tools.padShown = !tools.padShown; return true;
    case SDLK_F8: tools.pacing.cycleSpeed(); return true;
    case SDLK_F4:
    case SDLK_PAUSE: tools.pacing.togglePause(); return true;
    case SDLK_F2: tools.pacing.step(); return true;
    default: return false;
  }
}

std::string padLine(int word) {
  char hex[16];
  // Only the low 16 bits are printed, so even a negative word gives four digits; the key names get
  // the whole word.
  std::snprintf(hex, sizeof hex, "0x%04X", static_cast<unsigned>(word) & 0xFFFFu);
  return "Pad " + std::string(hex) + "  " + padKeysText(word);
}

std::string joinedLines(const std::vector<std::string>& lines) {
  std::string text;
  // The break depends on the text so far, not on the index, so empty lines at the front vanish
  // while later ones stay.
  for (const std::string& l : lines) text += (text.empty() ? "" : "\n") + l;
  return text;
}

// The caller owns the returned surface and frees it; null means it could not be created.
SDL_Surface* renderPadCard(TTF_Font* font, int scale, int word) {
  const int pad = CardPadding * scale;
  const int skip = TTF_FontLineSkip(font);
  // Three paddings in height: above the pad, between pad and line, and below the line.
  SDL_Surface* card = SDL_CreateRGBSurfaceWithFormat(0, PadWidth * scale + 2 * pad, PadHeight * scale + skip + 3 * pad,
                                                     32, SDL_PIXELFORMAT_ARGB8888);
  if (!card) return nullptr;
  // SDL_FillRect overwrites pixels, alpha included, so the card keeps its translucency until it is
  // blended over the picture.
  SDL_FillRect(card, nullptr, CardColour);
  SDL_SetSurfaceBlendMode(card, SDL_BLENDMODE_BLEND);
  const int edge = std::max(1, scale);
  for (const PadBox& b : PadBoxes) {
    const bool lit = (word & b.bit) != 0;
    SDL_Rect outer{pad + b.x * scale, pad + b.y * scale, b.w * scale, b.h * scale};
    // The border is what remains of this fill once the smaller inner one covers it.
    SDL_FillRect(card, &outer, EdgeColour);
    SDL_Rect inner{outer.x + edge, outer.y + edge, outer.w - 2 * edge, outer.h - 2 * edge};
    SDL_FillRect(card, &inner, lit ? LitColour : UnlitColour);
    if (b.label) putText(font, b.label, lit ? LitText : UnlitText, card, outer);
  }
  // the direction pad's hub
  SDL_Rect hub{pad + Arm * scale, pad + Arm * scale, Arm * scale, Arm * scale};
  SDL_FillRect(card, &hub, UnlitColour);
  SDL_Rect line{pad, pad * 2 + PadHeight * scale, PadWidth * scale, skip};
  SDL_Surface* t = TTF_RenderUTF8_Blended(font, padLine(word).c_str(), WordText);
  // Without the text the card is still returned, showing the boxes alone.
  if (t) {
    SDL_Rect at{line.x, line.y, t->w, t->h};
    SDL_SetSurfaceBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_BlitSurface(t, nullptr, card, &at);
    SDL_FreeSurface(t);
  }
  return card;
}

}  // namespace tess
