// The window's layer: the keys panel, the hint, the messages, the replay counter, the life bar,
// the ghost race's note and the runner's timer, pad display and pacing status, each a card
// rendered with the game's font at the window's scale and kept until its text or the scale
// changes, then drawn over the scaled picture on the window's surface or through its renderer.
#include "platform/sdl/sdl_overlay.h"

#include <algorithm>

#include "platform/replay/pad_keys.h"
#include "platform/sdl/sdl_run_tools.h"

namespace tess {

// Keeps a small overlay of text cards and bars in step with the values the window hands to it.
// look() copies what shows at a given time into plain values, which expire() checks for cards
// coming and going and layOut() compares with the values each cached card was made from. layOut()
// renders the stale cards again, places those on show and returns them in drawing order.
// drawOnto() then blits their surfaces, while drawWith() copies them through textures made from
// those surfaces. Cards, textures and the font are held between frames until drop(), fontFor() or
// release() frees them.
const KeyLine KeyLines[] = {
    {"Keyboard", nullptr},
    {"Arrow keys, numeric pad 2 4 6 8", "move the cursor; walk, jump (up), crouch (down)"},
    {"Z", "confirm; attack (with Space: magic of slot 1)"},
    {"X", "throw the weapon (with Space: slot 2)"},
    {"C", "with Space: magic of slot 3"},
    {"Space", "hold it to turn Z / X / C into magic"},
    {"Escape", "pause menu; close the open pause screen"},
    {"A S D Q W", "read, not used"},
    {"F11, Alt+Enter", "fullscreen"},
    {"F9", "save a replay of the game so far"},
    {"F5", "read the data files again and start again", NotInPage},  // the page's data is its own package
    {"F12", "save a screenshot"},
    {"F3", "clean view: hide the debug text and attack boxes, show life as a bar",
     "clean view: hide the debug text and attack boxes"},  // the life bar is the window layer's
    {"F6", "timer in game ticks, with each stage's time at its door"},
    {"F7", "input display: the pad word of each pass"},
    {"F8", "slow motion: 75 %, 50 %, 25 %, full speed"},
    {"F4, Pause", "pause and go on"},
    {"F2", "frame advance: one pass, then paused"},
    {"F1", "show or hide these keys"},
    {"Controller", nullptr},
    {"D-pad, left stick", "the arrow keys"},
    {"A, B, X", "Z, X, C"},
    {"Y, LB, Back, LT, RT", "A, S, D, Q, W"},
    {"Start", "Escape (pause)"},
    {"RB", "Space (magic)"},
};
// Counted here because the header declares the array without a size, so sizeof works only where
// the initialiser is in view.
const std::size_t KeyLineCount = sizeof KeyLines / sizeof KeyLines[0];

namespace {

constexpr const char* KeysTitle = "Keys  (F1 or Escape closes this; the game waits)";
// Sizes at a scale of 1; the layer grows with the picture's whole steps.
constexpr int FontSize = 14;
// Space around a card's content, also used between the label, bar and value of the life card.
constexpr int Padding = 5;
// Distance of the cards from the picture's edge; stacked cards keep half of it between them, so at
// scale 2 that is 12 and 6 pixels.
constexpr int Margin = 6;
constexpr int ColumnGap = 14;
constexpr int HeadingGap = 4;
constexpr Uint32 PanelColour = 0xD8000000u;  // ARGB: black, mostly opaque
constexpr SDL_Color TextColour{255, 255, 255, 255};
constexpr SDL_Color KeyColour{140, 200, 255, 255};
constexpr SDL_Color HeadingColour{255, 220, 120, 255};
// The life bar, at a scale of 1: its length and height, and its colours (ARGB).
constexpr int LifeBarWidth = 160;
constexpr int LifeBarHeight = 10;
constexpr Uint32 LifeFullColour = 0xFF30D050u;
constexpr Uint32 LifeLowColour = 0xFFE04030u;
constexpr Uint32 LifeEmptyColour = 0xFF402020u;
constexpr Uint32 LifeFrameColour = 0xFFF0F0F0u;
// The comparison is strict: at 25 of 100 the bar still has its full colour, at 24 it turns.
constexpr int LifeLowPercent = 25;

// The fill overwrites the pixels, alpha included, so 0xD8 stays in the surface and takes effect
// when the blend mode applies at the later blit. The ARGB8888 format lets the colour constants be
// used as they are. The caller owns the result and must expect nullptr.
SDL_Surface* panel(int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  SDL_FillRect(s, nullptr, PanelColour);
  SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
  return s;
}

// Takes ownership of `text` and frees it after the blit, so a caller that needs its size must read
// it first. A null text is skipped, which lets a render call be passed straight in.
void put(SDL_Surface* text, SDL_Surface* onto, int x, int y) {
  if (!text) return;
  SDL_Rect at{x, y, text->w, text->h};
  SDL_SetSurfaceBlendMode(text, SDL_BLENDMODE_BLEND);
  SDL_BlitSurface(text, nullptr, onto, &at);
  SDL_FreeSurface(text);
}

}  // namespace

std::string WindowLayer::replayText() const {
  const std::string total = std::to_string(replayTotal_);
  // The pass can run beyond the total: with 100 passes, pass 101 reads "Replay ended: 100 / 100"
  // instead of counting on.
  if (replayPass_ > replayTotal_) return "Replay ended: " + total + " / " + total;
  return "Replay " + std::to_string(replayPass_) + " / " + total;
}

std::string WindowLayer::lifeText() const {
  return "Life " + std::to_string(life_) + " / " + std::to_string(lifeMost_);
}

// Decides whether a cached card can be kept, so each value a card draws has to be compared here; a
// value left out would leave the old picture on screen after it changed.
bool LayerLook::sameCard(LayerCard card, const LayerLook& a, const LayerLook& b) {
  switch (card) {
    case MessageCard: return a.message == b.message;
    case ReplayCard: return a.replayPass == b.replayPass && a.replayTotal == b.replayTotal;
    case LifeCard: return a.life == b.life && a.lifeMost == b.lifeMost;
    case GhostNoteCard: return a.ghostNote == b.ghostNote;
    case TimerCard: return a.timer == b.timer;
    case PadCard: return a.padWord == b.padWord;
    case PacingCard: return a.paused == b.paused && a.speed == b.speed;
    default: return true;  // the keys and the hint: texts of their own
  }
}

// The single = in the conditions is meant: each stores whether the card shows and tests it at
// once. Values of hidden cards keep their defaults, so a change in something hidden does not make
// two looks differ.
LayerLook WindowLayer::look(Uint64 now) const {
  LayerLook l;
  bool* on = l.showing;
  on[KeysCard] = keys_;
  on[HintCard] = hintShown(now);
  if ((on[MessageCard] = messageShown(now))) l.message = messageRevision_;
  if ((on[ReplayCard] = replayTotal_ > 0)) {
    l.replayPass = replayPass_;
    l.replayTotal = replayTotal_;
  }
  if ((on[LifeCard] = lifeOn_)) {
    l.life = life_;
    l.lifeMost = lifeMost_;
  }
  if ((on[GhostNoteCard] = ghostNoteShown(now))) l.ghostNote = ghostNoteRevision_;
  if ((on[TimerCard] = timer_ != nullptr)) {
    TimerLook& t = l.timer;
    t.running = timer_->running();
    t.ticks = timer_->ticks();
    // The stage and its ticks are copied only while the timer runs; a stopped timer leaves them at
    // 0 in the look.
    if (t.running) {
      t.stage = timer_->stage();
      t.stageTicks = timer_->stageTicks();
    }
    // Starts at the last TimerCardSplits doors, or at 0 when there are fewer, so t.splits cannot
    // pass the end of the fixed array.
    for (int i = std::max(0, timer_->splitCount() - TimerCardSplits); i < timer_->splitCount(); ++i) {
      const RunSplit& s = timer_->split(i);
      t.split[t.splits++] = TimerLook::Split{s.from, s.to, s.tick, s.stageTicks};
    }
  }
  if ((on[PadCard] = padWord_ >= 0)) l.padWord = padWord_;
  if ((on[PacingCard] = pacingShown())) {
    l.speed = pacing_.speed;
    l.paused = pacing_.paused;
  }
  if ((l.ghostOn = ghostOn_)) {
    l.ghostHandle = ghost_.handle;
    l.ghostX = ghost_.x;
    l.ghostY = ghost_.y;
    l.ghostMirrored = ghost_.mirrored;
  }
  return l;
}

// Compares with the previous call and stores the new state, so a second call at the same time
// returns false unless a setter changed something. It sees only cards appearing or going, not a
// changed text. The loop runs to the end because every entry of wasShowing_ must be updated.
bool WindowLayer::expire(Uint64 now) {
  const LayerLook l = look(now);
  bool changed = false;
  for (int i = 0; i < LayerCardCount; ++i) {
    changed = changed || l.showing[i] != wasShowing_[i];
    wasShowing_[i] = l.showing[i];
  }
  return changed;
}

// Uses the same show conditions as look(), so a condition changed in one has to be changed in the
// other.
std::vector<std::string> WindowLayer::lines(Uint64 now) const {
  std::vector<std::string> out;
  if (keys_) {
    out.push_back(KeysTitle);
    for (std::size_t i = 0; i < KeyLineCount; ++i)
      out.push_back(KeyLines[i].action ? std::string(KeyLines[i].key) + ": " + KeyLines[i].action : KeyLines[i].key);
  }
  if (hintShown(now)) out.push_back(HintText);
  if (messageShown(now)) out.push_back(message_);
  if (replayTotal_ > 0) out.push_back(replayText());
  if (lifeOn_) out.push_back(lifeText());
  if (ghostNoteShown(now)) out.push_back(ghostNote_);
  // The ghost's place and cell, so that a ghost that moves over a still picture is shown again.
  if (ghostOn_)
    out.push_back("Ghost at " + std::to_string(ghost_.x) + "," + std::to_string(ghost_.y) + (ghost_.mirrored ? " facing left" : "") +
                  " image " + std::to_string(ghost_.handle));
  if (timer_) {
    const std::vector<std::string> timer = timerLines(*timer_, TimerCardSplits);
    out.insert(out.end(), timer.begin(), timer.end());
  }
  if (padWord_ >= 0) out.push_back(padLine(padWord_));
  if (pacingShown()) out.push_back(pacing_.statusText());
  return out;
}

// Holds one font, for one scale; another scale closes it first. Finished cards are plain surfaces
// and do not need it any more. After a failed open font_ stays null, so the next call tries again.
TTF_Font* WindowLayer::fontFor(int scale) {
  if (font_ && fontScale_ == scale) return font_;
  if (font_) TTF_CloseFont(font_);
  font_ = nullptr;
  fontScale_ = scale;
  if (fontFile_.empty() || !TTF_WasInit()) return nullptr;
  font_ = TTF_OpenFontIndex(fontFile_.c_str(), FontSize * scale, fontIndex_);
  return font_;
}

SDL_Surface* WindowLayer::renderLine(TTF_Font* font, int scale, const std::string& text, int wrapWidth) {
  // wrapWidth 0: broken at its newlines only, as wide as its longest line
  SDL_Surface* t = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), TextColour, static_cast<Uint32>(std::max(0, wrapWidth)));
  if (!t) return nullptr;
  const int pad = Padding * scale;
  SDL_Surface* card = panel(t->w + 2 * pad, t->h + 2 * pad);
  // put() frees the text; without a card it is never called, so the text is freed here instead.
  if (card) put(t, card, pad, pad);
  else SDL_FreeSurface(t);
  return card;
}

SDL_Surface* WindowLayer::renderKeys(TTF_Font* font, int scale) {
  const int pad = Padding * scale, gap = ColumnGap * scale, headingGap = HeadingGap * scale;
  const int skip = TTF_FontLineSkip(font);
  int keyWidth = 0, actionWidth = 0, titleWidth = 0, h = 0;
  TTF_SizeUTF8(font, KeysTitle, &titleWidth, &h);
  for (std::size_t i = 0; i < KeyLineCount; ++i) {
    int w = 0;
    // Headings have no second column and are left out of the column widths.
    if (!KeyLines[i].action) continue;
    TTF_SizeUTF8(font, KeyLines[i].key, &w, &h);
    keyWidth = std::max(keyWidth, w);
    TTF_SizeUTF8(font, KeyLines[i].action, &w, &h);
    actionWidth = std::max(actionWidth, w);
  }
  // One line for the title, one for each entry and a gap before each heading: with 25 entries, two
  // of them headings, that is 26 line skips, two gaps and the padding. The drawing loop below must
  // advance y by the same steps.
  int height = 2 * pad + skip;
  for (std::size_t i = 0; i < KeyLineCount; ++i) height += skip + (KeyLines[i].action ? 0 : headingGap);
  SDL_Surface* card = panel(2 * pad + std::max(titleWidth, keyWidth + gap + actionWidth), height);
  if (!card) return nullptr;
  int y = pad;
  put(TTF_RenderUTF8_Blended(font, KeysTitle, TextColour), card, pad, y);
  y += skip;
  for (std::size_t i = 0; i < KeyLineCount; ++i) {
    const KeyLine& line = KeyLines[i];
    if (!line.action) {
      y += headingGap;
      put(TTF_RenderUTF8_Blended(font, line.key, HeadingColour), card, pad, y);
    } else {
      put(TTF_RenderUTF8_Blended(font, line.key, KeyColour), card, pad, y);
      put(TTF_RenderUTF8_Blended(font, line.action, TextColour), card, pad + keyWidth + gap, y);
    }
    y += skip;
  }
  return card;
}

// "Life", the bar (red under a quarter) and the value, on a panel like the other cards.
SDL_Surface* WindowLayer::renderLife(TTF_Font* font, int scale) {
  const int pad = Padding * scale, gap = Padding * scale;
  const int barW = LifeBarWidth * scale, barH = LifeBarHeight * scale, frame = std::max(1, scale);
  SDL_Surface* label = TTF_RenderUTF8_Blended(font, "Life", TextColour);
  SDL_Surface* value = TTF_RenderUTF8_Blended(font, (std::to_string(std::max(0, life_)) + " / " + std::to_string(lifeMost_)).c_str(), TextColour);
  // Either text may have failed, so the one that exists is freed before giving up.
  if (!label || !value) {
    if (label) SDL_FreeSurface(label);
    if (value) SDL_FreeSurface(value);
    return nullptr;
  }
  const int h = std::max({label->h, value->h, barH + 2 * frame});
  SDL_Surface* card = panel(2 * pad + label->w + gap + barW + 2 * frame + gap + value->w, h + 2 * pad);
  if (!card) {
    SDL_FreeSurface(label);
    SDL_FreeSurface(value);
    return nullptr;
  }
  // The sizes are copied now because put() frees both surfaces, and the later positions still need
  // them.
  const int labelW = label->w, labelH = label->h, valueH = value->h;
  put(label, card, pad, pad + (h - labelH) / 2);
  // Moves up by the frame so that the bar itself is centred: at scale 1 with h 18, (18 - 10) / 2 -
  // 1 gives 3, and the 12 pixel outline leaves 3 below as well.
  const int barX = pad + labelW + gap, barY = pad + (h - barH) / 2 - frame;
  SDL_Rect outline{barX, barY, barW + 2 * frame, barH + 2 * frame};
  SDL_FillRect(card, &outline, LifeFrameColour);
  SDL_Rect empty{barX + frame, barY + frame, barW, barH};
  SDL_FillRect(card, &empty, LifeEmptyColour);
  // setLife() shows the card only for a maximum above 0, so the division has a divisor. The clamp
  // keeps the fill inside the bar: 30 of 120 at scale 2 fills 320 * 30 / 120 = 80 pixels. The
  // wider type keeps the product from overflowing.
  const long long filled = static_cast<long long>(barW) * std::clamp(life_, 0, lifeMost_) / lifeMost_;
  SDL_Rect full{barX + frame, barY + frame, static_cast<int>(filled), barH};
  const bool low = static_cast<long long>(life_) * 100 < static_cast<long long>(lifeMost_) * LifeLowPercent;
  if (full.w > 0) SDL_FillRect(card, &full, low ? LifeLowColour : LifeFullColour);
  put(value, card, barX + barW + 2 * frame + gap, pad + (h - valueH) / 2);
  return card;
}

// The null surface is what makes layOut() render the card again; the texture goes too, as it was
// made from the old surface.
void WindowLayer::drop(Card& card) {
  if (card.texture) SDL_DestroyTexture(card.texture);
  if (card.surface) SDL_FreeSurface(card.surface);
  card.texture = nullptr;
  card.textureOf = nullptr;
  card.surface = nullptr;
}

// The result points into cards_, so it is good only until the next layout or release(). Without a
// font it is empty and no card is drawn.
WindowLayer::Shown WindowLayer::layOut(const PictureLayout& at, Uint64 now) {
  Shown shown;
  const int scale = at.scale;
  TTF_Font* font = fontFor(scale);
  if (!font) return shown;
  const int margin = Margin * scale;
  const LayerLook looks = look(now);
  // A card is rendered again only when what it reads, the scale or the picture's width changed;
  // its text is made only then.
  auto ready = [&](LayerCard i, auto text) -> Card* {
    Card& c = cards_[i];
    // The picture's width counts because wrapped texts break to fit it. A card hidden for a while
    // is not touched, so it can return without being rendered again.
    if (!c.surface || c.scale != scale || c.width != at.w || !LayerLook::sameCard(i, c.from, looks)) {
      drop(c);
      // The wrap width leaves room for both margins and the card's padding: a picture 640 wide at
      // scale 1 gives 640 - 12 - 10 = 618 for the text and a card of at most 628. Only the last
      // two branches call text().
      c.surface = i == KeysCard    ? renderKeys(font, scale)
                  : i == LifeCard  ? renderLife(font, scale)
                  : i == PadCard   ? renderPadCard(font, scale, padWord_)
                  : i == TimerCard ? renderLine(font, scale, text(), 0)
                                   : renderLine(font, scale, text(), std::max(1, at.w - 2 * margin - 2 * Padding * scale));
      // The surface stays null, so this card is left out now and tried again at the next layout.
      if (!c.surface) return nullptr;
      c.from = looks;
      c.scale = scale;
      c.width = at.w;
    }
    c.place.w = c.surface->w;
    c.place.h = c.surface->h;
    return &c;
  };
  // Wraps a constant text as a function, since ready() expects one it can call late. The keys,
  // life and pad cards pass an empty text that is never read.
  auto fixed = [](const char* text) { return [text] { return std::string(text); }; };
  // The small cards stack up from the picture's bottom right corner.
  int bottom = at.y + at.h - margin;
  // In a picture 480 high at y 0 and scale 1, bottom starts at 474; a card 24 high goes to y 450
  // and the next one must end at 447.
  auto stack = [&](Card* c) {
    if (!c) return;
    c->place.x = at.x + at.w - margin - c->place.w;
    c->place.y = bottom - c->place.h;
    bottom = c->place.y - margin / 2;
    shown.cards[shown.count++] = c;
  };
  auto place = [&](Card* c, int x, int y) {
    if (!c) return;
    c->place.x = x;
    c->place.y = y;
    shown.cards[shown.count++] = c;
  };
  const bool* on = looks.showing;
  // The order of these calls is the order upwards from the corner; a card that is hidden or failed
  // leaves no gap.
  if (on[ReplayCard]) stack(ready(ReplayCard, [this] { return replayText(); }));
  if (on[PacingCard]) stack(ready(PacingCard, [this] { return pacing_.statusText(); }));
  if (on[HintCard]) stack(ready(HintCard, fixed(HintText)));
  if (on[MessageCard]) stack(ready(MessageCard, [this] { return message_; }));
  if (on[GhostNoteCard]) stack(ready(GhostNoteCard, [this] { return ghostNote_; }));
  // The life bar takes the picture's top left corner, where the debug text would be.
  if (Card* c = on[LifeCard] ? ready(LifeCard, fixed("")) : nullptr) place(c, at.x + margin, at.y + margin);
  // The timer takes the top right corner, the pad display the bottom left.
  if (Card* c = on[TimerCard] ? ready(TimerCard, [this] { return joinedLines(timerLines(*timer_, TimerCardSplits)); }) : nullptr)
    place(c, at.x + at.w - margin - c->place.w, at.y + margin);
  if (Card* c = on[PadCard] ? ready(PadCard, fixed("")) : nullptr) place(c, at.x + margin, at.y + at.h - margin - c->place.h);
  // Placed last, so the panel covers the other cards. If it is higher than the picture it starts
  // at the picture's top, keeping the title in view.
  if (Card* c = on[KeysCard] ? ready(KeysCard, fixed("")) : nullptr)
    place(c, at.x + (at.w - c->place.w) / 2, at.y + std::max(0, (at.h - c->place.h) / 2));
  return shown;
}

void WindowLayer::drawOnto(SDL_Surface* target, const PictureLayout& at, Uint64 now) {
  if (ghostOn_) drawGhostOnto(target, at);
  const Shown shown = layOut(at, now);
  for (int i = 0; i < shown.count; ++i) {
    Card* c = shown.cards[i];
    // SDL_BlitSurface writes the clipped rectangle back, so it gets a copy and the card's own
    // place stays whole.
    SDL_Rect place = c->place;
    SDL_BlitSurface(c->surface, nullptr, target, &place);
  }
}

void WindowLayer::drawWith(SDL_Renderer* renderer, const PictureLayout& at, Uint64 now) {
  if (ghostOn_) drawGhostWith(renderer, at);
  const Shown shown = layOut(at, now);
  for (int i = 0; i < shown.count; ++i) {
    Card* c = shown.cards[i];
    // A kept texture still matches its surface, because drop() removes both together; only a first
    // draw or another renderer needs a new one.
    if (!c->texture || c->textureOf != renderer) {
      if (c->texture) SDL_DestroyTexture(c->texture);
      c->texture = SDL_CreateTextureFromSurface(renderer, c->surface);
      c->textureOf = renderer;
      // A failed texture stays null, so only this card is skipped and the next draw tries again.
      if (!c->texture) continue;
      SDL_SetTextureBlendMode(c->texture, SDL_BLENDMODE_BLEND);
    }
    SDL_RenderCopy(renderer, c->texture, nullptr, &c->place);
  }
}

// Must run while the renderer still exists, since textures belong to it. The font file's name is
// kept, so a later draw can open the font and render the cards afresh.
void WindowLayer::release() {
  for (Card& c : cards_) drop(c);
  releaseGhost();
  if (font_) TTF_CloseFont(font_);
  font_ = nullptr;
  fontScale_ = 0;
}

}  // namespace tess
