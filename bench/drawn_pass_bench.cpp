// The game's drawn pass against a bare SDL loop that draws the same frames: the real game on the
// offscreen SDL face, fed the timing script, and a plain SDL program (surfaces, colour keys,
// SDL_FillRect, SDL_BlitSurface, SDL_ttf text blended from cached surfaces) replaying each
// pass's recorded draws. Both run the same passes; the ratio benchmark times them side by side.
// The floor: one copy of a whole picture, timed beside each game pass in the same way.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>
#include <benchmark/benchmark.h>
#include <fontconfig/fontconfig.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/backend.h"
#include "shell/game.h"
#include "shell/world.h"
#include "session/input_script.h"
#include "session/session_backend.h"

namespace {

using namespace tess;

// One minute of the timing script: the title, the magic screen and the walk on stage 1 (or of
// the script TESSERA_BENCH_SCRIPT names).
constexpr std::int64_t DefaultPasses = 3600;
constexpr int Width = 640;
constexpr int Height = 480;
constexpr int TextEdge = 1;  // the game rings its text with one black pixel

std::int64_t passCount() {
  const char* n = std::getenv("TESSERA_BENCH_PASSES");
  const long long v = n ? std::atoll(n) : 0;
  return v > 0 ? v : DefaultPasses;
}

// What one pass drew, as the bare loop needs it.
struct Draw {
  enum Kind { Image, Box, Text } kind;
  int x = 0, y = 0, x2 = 0, y2 = 0;
  int handle = 0;  // image handle, or font (-1 the default)
  bool keyed = false, mirrored = false;
  Colour colour = 0;
  std::string text;
};

// Where an image handle's pixels come from.
struct Cell {
  std::string path;
  Uint32 key = 0;  // 0x00RRGGBB
  SDL_Rect rect{0, 0, 0, 0};  // w = 0: the whole file
};

// The offscreen face the timing runs on, with a tap that lists each pass's draws and loads.
class TapBackend : public SessionBackend {
public:
  using SessionBackend::SessionBackend;
  bool tapping = false;
  std::vector<std::vector<Draw>> frames;
  std::map<int, Cell> cells;
  std::map<int, int> fonts;  // handle -> size; bold from thickness 6
  std::map<int, bool> bold;
  int defaultSize = 16;

  void clear() override {
    if (tapping) frames.emplace_back();
    SessionBackend::clear();
  }
  void setTransparentColour(int r, int g, int b) override {
    key_ = (static_cast<Uint32>(r) << 16) | (static_cast<Uint32>(g) << 8) | static_cast<Uint32>(b);
    SessionBackend::setTransparentColour(r, g, b);
  }
  int loadImage(const char* path) override {
    const int h = SessionBackend::loadImage(path);
    if (h) cells[h] = Cell{path, key_, {}};
    return h;
  }
  void loadDividedImage(const char* path, int count, int columns, int rows, int w, int h, int* handles) override {
    SessionBackend::loadDividedImage(path, count, columns, rows, w, h, handles);
    for (int i = 0; i < count; ++i)
      if (handles[i]) cells[handles[i]] = Cell{path, key_, SDL_Rect{i % columns * w, i / columns * h, w, h}};
  }
  void setDefaultFontSize(int size) override {
    defaultSize = size;
    SessionBackend::setDefaultFontSize(size);
  }
  int createFont(int pixelSize, int thickness) override {
    const int h = SessionBackend::createFont(pixelSize, thickness);
    fonts[h] = pixelSize > 0 ? pixelSize : defaultSize;
    bold[h] = thickness >= 6;
    return h;
  }
  void drawImage(int x, int y, int handle, int transparent, bool mirrored) override {
    if (tapping && !frames.empty())
      frames.back().push_back(Draw{Draw::Image, x, y, 0, 0, handle, transparent == 1, mirrored, 0, {}});
    SessionBackend::drawImage(x, y, handle, transparent, mirrored);
  }
  void drawBox(int x1, int y1, int x2, int y2, Colour colour) override {
    if (tapping && !frames.empty()) frames.back().push_back(Draw{Draw::Box, x1, y1, x2, y2, 0, false, false, colour, {}});
    SessionBackend::drawBox(x1, y1, x2, y2, colour);
  }
  void drawText(int x, int y, const char* text, Colour colour, int font) override {
    if (tapping && !frames.empty()) frames.back().push_back(Draw{Draw::Text, x, y, 0, 0, font, false, false, colour, text});
    SessionBackend::drawText(x, y, text, colour, font);
  }

private:
  Uint32 key_ = 0x00FF00FF;
};

std::string japaneseFontFile(int& index) {
  std::string file;
  index = 0;
  if (!FcInit()) return file;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif:lang=ja"));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
    FcChar8* name = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &name) == FcResultMatch) file = reinterpret_cast<const char*>(name);
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  return file;
}

// A plain SDL program drawing the recorded frames: each file loaded once and converted to the
// picture's format, a colour key on the sheets that hold the transparent colour, a mirrored copy
// for mirrored draws, and text rendered once per string and colour, then blended.
class BareLoop {
public:
  BareLoop(const TapBackend& tap, const std::string& dataRoot) : tap_(tap), root_(dataRoot) {
    screen_ = SDL_CreateRGBSurfaceWithFormat(0, Width, Height, 32, SDL_PIXELFORMAT_RGB888);
    TTF_Init();
    fontFile_ = japaneseFontFile(fontIndex_);
  }
  ~BareLoop() {
    for (auto& [k, s] : sheets_) {
      SDL_FreeSurface(s.plain);
      SDL_FreeSurface(s.mirrored);
    }
    for (auto& [k, t] : texts_) SDL_FreeSurface(t);
    for (auto& [k, f] : fonts_) TTF_CloseFont(f);
    SDL_FreeSurface(screen_);
    TTF_Quit();
  }

  void draw(const std::vector<Draw>& frame) {
    SDL_FillRect(screen_, nullptr, 0);
    for (const Draw& d : frame) {
      if (d.kind == Draw::Image) image(d);
      if (d.kind == Draw::Box) box(d);
      if (d.kind == Draw::Text) text(d);
    }
  }
  SDL_Surface* picture() const { return screen_; }

private:
  struct Sheet {
    SDL_Surface* plain = nullptr;
    SDL_Surface* mirrored = nullptr;
    bool hasKey = false;  // some pixel is of the transparent colour
  };

  Sheet& sheetOf(const Cell& c) {
    Sheet& s = sheets_[{c.path, c.key}];
    if (s.plain) return s;
    std::string path = c.path;
    for (char& ch : path)
      if (ch == '\\') ch = '/';
    SDL_Surface* loaded = IMG_Load((root_ + "/" + path).c_str());
    s.plain = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
    SDL_FreeSurface(loaded);
    s.mirrored = SDL_CreateRGBSurfaceWithFormat(0, s.plain->w, s.plain->h, 32, SDL_PIXELFORMAT_RGB888);
    for (int y = 0; y < s.plain->h; ++y) {
      const auto* from = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s.plain->pixels) + y * s.plain->pitch);
      auto* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s.mirrored->pixels) + y * s.mirrored->pitch);
      for (int x = 0; x < s.plain->w; ++x) {
        to[s.plain->w - 1 - x] = from[x];
        s.hasKey = s.hasKey || (from[x] & 0xFFFFFFu) == c.key;
      }
    }
    return s;
  }

  SDL_Surface* keyedOf(const Cell& c, bool mirrored) {
    SDL_Surface*& k = keyed_[{c.path, c.key, mirrored}];
    if (k) return k;
    Sheet& s = sheetOf(c);
    k = SDL_ConvertSurfaceFormat(mirrored ? s.mirrored : s.plain, SDL_PIXELFORMAT_RGB888, 0);
    SDL_SetColorKey(k, SDL_TRUE, SDL_MapRGB(k->format, c.key >> 16 & 0xFF, c.key >> 8 & 0xFF, c.key & 0xFF));
    return k;
  }

  void image(const Draw& d) {
    auto found = tap_.cells.find(d.handle);
    if (found == tap_.cells.end()) return;
    const Cell& c = found->second;
    Sheet& s = sheetOf(c);
    SDL_Rect src = c.rect.w ? c.rect : SDL_Rect{0, 0, s.plain->w, s.plain->h};
    if (d.mirrored) src.x = s.plain->w - (src.x + src.w);
    SDL_Surface* from = d.keyed && s.hasKey ? keyedOf(c, d.mirrored) : d.mirrored ? s.mirrored : s.plain;
    SDL_Rect dst{d.x, d.y, 0, 0};
    SDL_BlitSurface(from, &src, screen_, &dst);
  }

  void box(const Draw& d) {
    SDL_Rect r{d.x, d.y, d.x2 - d.x, d.y2 - d.y};
    SDL_FillRect(screen_, &r, SDL_MapRGB(screen_->format, d.colour >> 16 & 0xFF, d.colour >> 8 & 0xFF, d.colour & 0xFF));
  }

  TTF_Font* fontOf(int font) {
    TTF_Font*& f = fonts_[font];
    if (f || fontFile_.empty()) return f;
    const auto size = tap_.fonts.find(font);
    f = TTF_OpenFontIndex(fontFile_.c_str(), font < 0 || size == tap_.fonts.end() ? tap_.defaultSize : size->second,
                          fontIndex_);
    if (!f) return f;
    TTF_SetFontHinting(f, TTF_HINTING_MONO);
    if (font >= 0 && tap_.bold.count(font) && tap_.bold.at(font)) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
    return f;
  }

  // The glyphs in their colour over a one-pixel black ring: the black glyphs blitted at the nine
  // offsets, then the coloured ones in the middle.
  SDL_Surface* textOf(const Draw& d) {
    SDL_Surface*& t = texts_[{d.handle, d.colour, d.text}];
    if (t) return t;
    TTF_Font* f = fontOf(d.handle);
    if (!f) return nullptr;
    SDL_Surface* black = TTF_RenderUTF8_Solid(f, d.text.c_str(), SDL_Color{0, 0, 0, 255});
    SDL_Surface* fill = TTF_RenderUTF8_Solid(
        f, d.text.c_str(), SDL_Color{Uint8(d.colour >> 16), Uint8(d.colour >> 8), Uint8(d.colour), 255});
    if (!black || !fill) return nullptr;
    t = SDL_CreateRGBSurfaceWithFormat(0, black->w + 2 * TextEdge, black->h + 2 * TextEdge, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(t, nullptr, 0);
    for (int dy = 0; dy <= 2 * TextEdge; ++dy)
      for (int dx = 0; dx <= 2 * TextEdge; ++dx) {
        SDL_Rect at{dx, dy, 0, 0};
        SDL_BlitSurface(black, nullptr, t, &at);
      }
    SDL_Rect middle{TextEdge, TextEdge, 0, 0};
    SDL_BlitSurface(fill, nullptr, t, &middle);
    SDL_FreeSurface(black);
    SDL_FreeSurface(fill);
    SDL_SetSurfaceBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
  }

  void text(const Draw& d) {
    if (SDL_Surface* t = textOf(d)) {
      SDL_Rect dst{d.x - TextEdge, d.y - TextEdge, 0, 0};
      SDL_BlitSurface(t, nullptr, screen_, &dst);
    }
  }

  const TapBackend& tap_;
  std::string root_;
  SDL_Surface* screen_ = nullptr;
  std::string fontFile_;
  int fontIndex_ = 0;
  std::map<std::tuple<std::string, Uint32>, Sheet> sheets_;
  std::map<std::tuple<std::string, Uint32, bool>, SDL_Surface*> keyed_;
  std::map<int, TTF_Font*> fonts_;
  std::map<std::tuple<int, Colour, std::string>, SDL_Surface*> texts_;
};

// The game, its recorded frames and the bare loop, made once for every benchmark.
struct Session {
  InputScript script;
  std::unique_ptr<TapBackend> game;
  std::unique_ptr<BareLoop> bare;
  std::int64_t passes = 0;
  std::string fault;  // why the session cannot be timed
  bool started = false;
  std::unique_ptr<World> world = std::make_unique<World>();

  Session() {
    passes = passCount();
    const std::string data = TESSERA_BINARY_DIR "/data";
    ScriptError error;
    const char* asked = std::getenv("TESSERA_BENCH_SCRIPT");
    const std::string file = asked && asked[0] ? asked : TESSERA_SOURCE_DIR "/bench/play_script.txt";
    if (!readInputScriptFile(file, script, error)) {
      fault = "cannot read the timing script";
      return;
    }
    game = std::make_unique<TapBackend>(data, &script, SessionBackend::NoLimit);
    installBackend(game.get());
    game->tapping = true;
    if (!restart()) return;
    // The game's pictures of a few passes, to hold the bare loop's against.
    std::map<std::int64_t, std::vector<Colour>> shots;
    const std::int64_t probes[] = {0, 40, passes / 2, passes - 1};
    for (std::int64_t pass = 0; pass < passes; ++pass) {
      if (!gamePass(pass)) {
        fault = "the game stopped early";
        return;
      }
      for (std::int64_t p : probes)
        if (p == pass) shots[pass] = gamePicture();
    }
    game->tapping = false;
    if (static_cast<std::int64_t>(game->frames.size()) != passes) {
      fault = "a pass did not clear the picture";
      return;
    }
    bare = std::make_unique<BareLoop>(*game, data);
    for (auto& [pass, shot] : shots) {
      bare->draw(game->frames[static_cast<std::size_t>(pass)]);
      if (barePicture() != shot) fault = "the bare loop draws another picture at pass " + std::to_string(pass);
    }
  }

  bool restart() {
    if (started) shutDownGame();
    started = true;
    resetWorld(*world);
    if (startUpGame(GameOptions{true, 1}, *world) != 0) {
      fault = "the offscreen face cannot start";
      return false;
    }
    return true;
  }

  bool gamePass(std::int64_t pass, PassPicture picture = PassPicture::Drawn) {
    game->beginPass(pass);
    return runMainLoopPass(*world, picture);
  }

  std::vector<Colour> gamePicture() const {
    std::vector<Colour> p;
    for (int y = 0; y < Height; ++y)
      for (int x = 0; x < Width; ++x) p.push_back(game->pixelAt(x, y));
    return p;
  }
  std::vector<Colour> barePicture() const {
    std::vector<Colour> p;
    const SDL_Surface* s = bare->picture();
    for (int y = 0; y < Height; ++y)
      for (int x = 0; x < Width; ++x)
        p.push_back(reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x] & 0xFFFFFFu);
    return p;
  }
};

Session& session() {
  static Session s;
  return s;
}

// The floor under a drawn pass: one copy of a whole 640 x 480 picture into another, the least
// a pass that draws a full-screen background can cost.
struct CopyFloor {
  std::vector<Colour> from = std::vector<Colour>(static_cast<std::size_t>(Width) * Height, 0x123456u);
  std::vector<Colour> to = std::vector<Colour>(static_cast<std::size_t>(Width) * Height, 0);
};

// Kept out of line so that a profile names each side's cost (bench/drawn_pass_callgrind.sh).
[[gnu::noinline]] bool timedGamePass(Session& s, std::int64_t pass) { return s.gamePass(pass); }
[[gnu::noinline]] bool timedUndrawnPass(Session& s, std::int64_t pass) {
  return s.gamePass(pass, PassPicture::NotDrawn);
}
[[gnu::noinline]] void timedBareFrame(Session& s, std::int64_t pass) {
  s.bare->draw(s.game->frames[static_cast<std::size_t>(pass)]);
}
[[gnu::noinline]] void timedFloorCopy(CopyFloor& f) {
  std::memcpy(f.to.data(), f.from.data(), f.to.size() * sizeof(Colour));
  benchmark::ClobberMemory();
}

bool ready(benchmark::State& state, Session& s) {
  if (!s.fault.empty()) state.SkipWithError(s.fault.c_str());
  return s.fault.empty() && s.restart();
}

// One iteration: one main-loop pass of the game, drawn, in order through the script.
void BM_GameDrawnPass(benchmark::State& state) {
  Session& s = session();
  if (!ready(state, s)) return;
  std::int64_t pass = 0;
  for (auto _ : state) timedGamePass(s, pass++);
}

// One iteration: the same pass without its picture (the runner's --no-render): the rules alone,
// which a drawn pass spends beside its drawing.
void BM_UndrawnPass(benchmark::State& state) {
  Session& s = session();
  if (!ready(state, s)) return;
  std::int64_t pass = 0;
  for (auto _ : state) timedUndrawnPass(s, pass++);
}

// One iteration: the same pass's frame drawn by the bare SDL loop.
void BM_BareSdlFrame(benchmark::State& state) {
  Session& s = session();
  if (!s.fault.empty()) return state.SkipWithError(s.fault.c_str());
  std::int64_t pass = 0;
  for (auto _ : state) timedBareFrame(s, pass++);
}

// One iteration: a game pass and the bare loop's frame of it, each timed; `ratio` is the
// game's time over the bare loop's, over the whole run.
void BM_DrawnPassOverBareSdl(benchmark::State& state) {
  Session& s = session();
  if (!ready(state, s)) return;
  using Clock = std::chrono::steady_clock;
  Clock::duration gameTime{}, bareTime{};
  std::int64_t pass = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    timedGamePass(s, pass);
    const auto t1 = Clock::now();
    timedBareFrame(s, pass);
    gameTime += t1 - t0;
    bareTime += Clock::now() - t1;
    ++pass;
  }
  const double n = static_cast<double>(pass);
  state.counters["game_us"] = std::chrono::duration<double, std::micro>(gameTime).count() / n;
  state.counters["bare_us"] = std::chrono::duration<double, std::micro>(bareTime).count() / n;
  state.counters["ratio"] = static_cast<double>(gameTime.count()) / static_cast<double>(bareTime.count());
}

// One iteration: one copy of a whole picture (the floor).
void BM_FullPictureCopy(benchmark::State& state) {
  CopyFloor floor;
  for (auto _ : state) timedFloorCopy(floor);
}

// One iteration: a game pass and one copy of a whole picture, each timed; `ratio` is the game's
// time over the copy's, over the whole run.
void BM_DrawnPassOverCopyFloor(benchmark::State& state) {
  Session& s = session();
  if (!ready(state, s)) return;
  CopyFloor floor;
  using Clock = std::chrono::steady_clock;
  Clock::duration gameTime{}, copyTime{};
  std::int64_t pass = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    timedGamePass(s, pass);
    const auto t1 = Clock::now();
    timedFloorCopy(floor);
    gameTime += t1 - t0;
    copyTime += Clock::now() - t1;
    ++pass;
  }
  const double n = static_cast<double>(pass);
  state.counters["game_us"] = std::chrono::duration<double, std::micro>(gameTime).count() / n;
  state.counters["copy_us"] = std::chrono::duration<double, std::micro>(copyTime).count() / n;
  state.counters["ratio"] = static_cast<double>(gameTime.count()) / static_cast<double>(copyTime.count());
}

// Every benchmark runs the recorded passes once, from the first.
BENCHMARK(BM_GameDrawnPass)->Iterations(passCount())->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UndrawnPass)->Iterations(passCount())->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareSdlFrame)->Iterations(passCount())->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawnPassOverBareSdl)->Iterations(passCount())->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullPictureCopy)->Iterations(passCount())->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawnPassOverCopyFloor)->Iterations(passCount())->Unit(benchmark::kMicrosecond);

}  // namespace
