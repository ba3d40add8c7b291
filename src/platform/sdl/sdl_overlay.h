// The window's own layer, drawn over the scaled picture at the window's scale and never into the
// picture: the keys (F1), the first-start hint, the two-second messages, the replay's counter,
// in the clean view the player's life as a bar, in a ghost race the ghost's hero, translucent,
// with the race's note at each door (sdl_ghost.cpp), and the runner's tools (sdl_run_tools.h):
// the timer (F6), the pad display (F7) and what slow motion and the pause are doing.
#pragma once

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/sdl/sdl_present.h"
#include "platform/sdl/sdl_run_tools.h"

namespace tess {

// One line of the keys panel: a heading (no action) or a key and what it does. The page's panel
// shows the same lines (tessera_keys), each in the window's words unless `page` gives its own;
// NotInPage leaves out a key the page has not.
struct KeyLine {
  const char* key;
  const char* action;          // nullptr: `key` is a heading
  const char* page = nullptr;  // the page's words; nullptr: the window's
};
inline constexpr const char NotInPage[] = "";
// The README's keys, keyboard then controller, in the window and in the page.
extern const KeyLine KeyLines[];
extern const std::size_t KeyLineCount;

constexpr const char* HintText = "F1: keys";
// How long the hint shows after the window opens, and a message after it is given.
constexpr Uint64 HintMilliseconds = 6000;
constexpr Uint64 MessageMilliseconds = 2000;
constexpr Uint64 GhostNoteMilliseconds = 4000;
constexpr int GhostTextureCache = 16;  // the hero's sheets; more are made again as they are drawn

// The ghost's hero as the layer draws it: a cell of a sheet of the player's face, at a place in
// the 640 x 480 picture.
struct GhostLook {
  int handle = 0;                      // the player's face's handle of the cell
  const SDL_Surface* sheet = nullptr;  // its pixels with the transparent colour keyed out (ARGB8888)
  SDL_Rect cell{0, 0, 0, 0};
  int x = 0, y = 0;
  bool mirrored = false;
};

// The cards of the layer, each rendered on its own.
enum LayerCard {
  KeysCard, HintCard, MessageCard, ReplayCard, LifeCard, GhostNoteCard, TimerCard, PadCard, PacingCard, LayerCardCount
};

// The timer card's content: the time, the latest doors and the stage being played.
struct TimerLook {
  struct Split {
    int from = 0, to = 0;
    std::int64_t tick = 0, stageTicks = 0;
    bool operator==(const Split&) const = default;
  };
  bool running = false;
  std::int64_t ticks = 0, stageTicks = 0;
  int stage = 0;
  int splits = 0;  // of `split`, the oldest first
  Split split[TimerCardSplits];
  bool operator==(const TimerLook&) const = default;
};

// What the layer shows at a moment, as plain values and nothing allocated: two looks alike show
// alike. A card's values are set only while it shows, and a text of the program's (a message, a
// door's note) is known by its revision, which changes with the text.
struct LayerLook {
  bool showing[LayerCardCount] = {};
  std::uint32_t message = 0, ghostNote = 0;
  std::int64_t replayPass = 0, replayTotal = 0;
  int life = 0, lifeMost = 0;
  TimerLook timer;
  int padWord = -1;
  int speed = FullSpeed;
  bool paused = false;
  bool ghostOn = false;  // the ghost is drawn under the cards, not a card of its own
  int ghostHandle = 0, ghostX = 0, ghostY = 0;
  bool ghostMirrored = false;
  bool operator==(const LayerLook&) const = default;
  // Whether card `card` reads the same in both (its text and drawing, not whether it shows).
  static bool sameCard(LayerCard card, const LayerLook& a, const LayerLook& b);
};

class WindowLayer {
public:
  WindowLayer() = default;
  WindowLayer(const WindowLayer&) = delete;
  WindowLayer& operator=(const WindowLayer&) = delete;
  ~WindowLayer() { release(); }

  void setFont(const std::string& file, int index) {
    fontFile_ = file;
    fontIndex_ = index;
  }
  void start(Uint64 now) { hintUntil_ = now + HintMilliseconds; }
  void showKeys(bool on) {
    keys_ = on;
    if (on) hintUntil_ = 0;  // the hint has done its work
  }
  bool keysShown() const { return keys_; }
  void showMessage(const std::string& text, Uint64 now) {
    if (text != message_) ++messageRevision_;
    message_ = text;
    messageUntil_ = now + MessageMilliseconds;
  }
  // pass: the pass on show, counted from 1; total: the replay's passes (0: no replay).
  void setReplay(std::int64_t pass, std::int64_t total) {
    replayPass_ = pass;
    replayTotal_ = total;
  }
  // The clean view's life bar: shown while `on` (in play), `life` of `most` filled.
  void setLife(bool on, int life, int most) {
    lifeOn_ = on && most > 0;
    life_ = life;
    lifeMost_ = most;
  }
  // The ghost's hero while `on`, drawn under the cards; and the race's note at a door.
  void setGhost(bool on, const GhostLook& look) {
    ghostOn_ = on && look.sheet != nullptr;
    ghost_ = look;
  }
  void showGhostNote(const std::string& text, Uint64 now) {
    if (text != ghostNote_) ++ghostNoteRevision_;
    ghostNote_ = text;
    ghostNoteUntil_ = now + GhostNoteMilliseconds;
  }
  // The runner's tools: the timer (nullptr: hidden; read as the layer is drawn, so it must
  // outlive the layer's use of it), the pad word of the pass on show (negative: hidden) and the
  // pacing, whose status shows while it is slowed or paused.
  void setRunTools(const RunTimer* timer, int padWord, const RunPacing& pacing) {
    timer_ = timer;
    padWord_ = padWord;
    pacing_ = pacing;
  }
  // True when something shown comes or goes by `now` (the picture must be shown again).
  bool expire(Uint64 now);
  // What the layer shows at `now`: the window presents again only when it changes.
  LayerLook look(Uint64 now) const;
  // What the layer shows at `now`, one entry per line of text (tests read it).
  std::vector<std::string> lines(Uint64 now) const;

  // Draws the layer over a picture placed at `at`, onto the window's surface or through its renderer.
  void drawOnto(SDL_Surface* target, const PictureLayout& at, Uint64 now);
  void drawWith(SDL_Renderer* renderer, const PictureLayout& at, Uint64 now);
  // Frees the fonts, the rendered cards and their textures (before the renderer goes).
  void release();

private:
  // A rendered piece of the layer, kept while what it reads, the scale and the picture's width
  // stay the same.
  struct Card {
    SDL_Surface* surface = nullptr;  // nullptr: not rendered
    SDL_Texture* texture = nullptr;
    SDL_Renderer* textureOf = nullptr;
    SDL_Rect place{0, 0, 0, 0};
    LayerLook from;
    int scale = 0, width = 0;
  };
  // The cards to draw, in order.
  struct Shown {
    Card* cards[LayerCardCount] = {};
    int count = 0;
  };

  bool hintShown(Uint64 now) const { return now < hintUntil_; }
  bool messageShown(Uint64 now) const { return !message_.empty() && now < messageUntil_; }
  bool ghostNoteShown(Uint64 now) const { return !ghostNote_.empty() && now < ghostNoteUntil_; }
  bool pacingShown() const { return pacing_.paused || pacing_.slowed(); }
  // sdl_ghost.cpp: the hero blended into the window's surface, or drawn through a texture.
  void drawGhostOnto(SDL_Surface* target, const PictureLayout& at) const;
  void drawGhostWith(SDL_Renderer* renderer, const PictureLayout& at);
  SDL_Rect ghostPlace(const PictureLayout& at) const;
  void releaseGhost();
  std::string replayText() const;
  std::string lifeText() const;
  SDL_Surface* renderLife(TTF_Font* font, int scale);
  TTF_Font* fontFor(int scale);
  // Renders the cards that show now and places them; returns the ones to draw.
  Shown layOut(const PictureLayout& at, Uint64 now);
  SDL_Surface* renderKeys(TTF_Font* font, int scale);
  SDL_Surface* renderLine(TTF_Font* font, int scale, const std::string& text, int wrapWidth);
  static void drop(Card& card);

  std::string fontFile_;
  int fontIndex_ = 0;
  TTF_Font* font_ = nullptr;
  int fontScale_ = 0;
  bool keys_ = false;
  Uint64 hintUntil_ = 0;
  std::string message_;
  std::uint32_t messageRevision_ = 0;
  Uint64 messageUntil_ = 0;
  std::int64_t replayPass_ = 0, replayTotal_ = 0;
  bool lifeOn_ = false;
  int life_ = 0, lifeMost_ = 0;
  bool ghostOn_ = false;
  GhostLook ghost_;
  std::string ghostNote_;
  std::uint32_t ghostNoteRevision_ = 0;
  Uint64 ghostNoteUntil_ = 0;
  struct GhostTexture {
    const SDL_Surface* sheet = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
  };
  GhostTexture ghostTextures_[GhostTextureCache];
  int nextGhostTexture_ = 0;
  const RunTimer* timer_ = nullptr;
  int padWord_ = -1;
  RunPacing pacing_;
  bool wasShowing_[LayerCardCount] = {};
  Card cards_[LayerCardCount];
};

}  // namespace tess
