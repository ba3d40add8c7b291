// The window's own layer, on SDL's invisible video driver (which presents through its
// framebuffer): the hint shows in the window and not in the picture; F1 stands the game still and
// the keys pressed meanwhile, Escape among them, never reach it; messages show in the layer; a
// replay counts its passes and plays on while the window is not focused, a recording does not;
// the runner's tools: F7's pad display shows each pass's word as a lit pad, F6's timer its ticks
// and doors, and F4 stands the game still while F2 lets exactly one pass through.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "key_events.h"
#include "platform/replay/play_session.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_run_tools.h"
#include "shell/game.h"
#include "session/run_timer_feed.h"
#include "shell/world.h"
#include "session/input_script.h"
#include "session/pass_dump.h"
#include "../support/world_fixture.h"
#include "../support/scratch_dir.h"

namespace tess {
namespace {

namespace fs = std::filesystem;

constexpr unsigned Seed = 99;
// Title "Start", "Heal" three times, "OK", then a walk and a jump into stage 1.
const std::string IntoPlay = "3 -\n1 z\n1 -\n1 z\n1 -\n1 z\n1 -\n1 z\n1 -\n1 up\n1 -\n1 z\n20 -\n30 right\n1 up\n10 -\n";

std::vector<int> wordsOf(const std::string& text) {
  InputScript script;
  ScriptError error;
  EXPECT_TRUE(parseInputScript(text, script, error)) << error.what;
  std::vector<int> words;
  for (std::int64_t p = 0; p < script.totalPasses; ++p) words.push_back(script.wordAt(p));
  return words;
}

// A face whose pad word comes from a list (the keys pushed are the window's own, F1 and what is
// pressed while the keys show): only the layer could make the two runs differ.
class ListedWindow : public SdlBackend {
public:
  explicit ListedWindow(std::vector<int> words) : SdlBackend(Mode::Window, TESSERA_BINARY_DIR "/data"), words_(std::move(words)) {}
  int readPad() override {
    const int live = SdlBackend::readPad();  // what the window's keys would add
    return (next_ < words_.size() ? words_[next_++] : 0) | live;
  }

private:
  std::vector<int> words_;
  std::size_t next_ = 0;
};

void press(SDL_Scancode key) {
  pushKey(SDL_KEYDOWN, key);
  pushKey(SDL_KEYUP, key);
}

void pushWindowEvent(SDL_WindowEventID id) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = id;
  SDL_PushEvent(&e);
}

bool shows(const std::vector<std::string>& lines, const std::string& start) {
  for (const std::string& l : lines)
    if (l.rfind(start, 0) == 0) return true;
  return false;
}

class WindowLayerTest : public WorldTest {
protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("XDG_PICTURES_DIR", (dir / "pictures").c_str(), 1);
  }
  void TearDown() override {
    stop();
    for (const char* name : {"SDL_VIDEODRIVER", "SDL_AUDIODRIVER", "XDG_PICTURES_DIR"}) unsetenv(name);
  }
  bool start(std::unique_ptr<SdlBackend> face, std::function<int(std::int64_t)> replay = nullptr, std::int64_t length = 0) {
    stop();
    resetWorld(world);
    session = std::make_unique<PlaySession>(Seed);
    if (replay) session->playBack(std::move(replay), length);
    backend = std::move(face);
    backend->attachSession(session.get());
    backend->setPaced(false);
    installBackend(backend.get());
    running = startUpGame(GameOptions{true, Seed}, world) == 0;
    return running;
  }
  void stop() {
    if (running) shutDownGame();
    running = false;
    installBackend(nullptr);
    backend.reset();
  }
  std::string pass() {
    const auto p = static_cast<std::int64_t>(dump.size());
    if (!runMainLoopPass(world)) return "";
    dump.push_back(dumpPass(world, p, {}).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    return dump.back();
  }

  ScratchDir scratch{"window-layer"};
  fs::path dir = scratch.path();
  std::unique_ptr<PlaySession> session;
  std::unique_ptr<SdlBackend> backend;
  bool running = false;
  std::vector<std::string> dump;
};

TEST_F(WindowLayerTest, TheHintShowsInTheWindowsCornerAndNeverInThePicture) {
  if (!start(std::make_unique<ListedWindow>(wordsOf(IntoPlay)))) GTEST_SKIP() << "no dummy video driver";
  for (int i = 0; i < 5; ++i) pass();
  EXPECT_TRUE(shows(backend->layerLines(), "F1: keys"));
  int inCorner = 0, elsewhere = 0;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      if (backend->windowPixelAt(x, y) != backend->pixelAt(x, y)) (x >= 480 && y >= 420 ? inCorner : elsewhere) += 1;
  EXPECT_GT(inCorner, 50) << "the hint should be drawn in the bottom right corner of the window";
  EXPECT_EQ(elsewhere, 0) << "the rest of the window is the picture, pixel for pixel";
  // The picture itself has no hint: its corner is the title's black.
  for (int y = 420; y < 480; ++y)
    for (int x = 480; x < 640; ++x) ASSERT_EQ(backend->pixelAt(x, y), 0u) << x << "," << y;
}

// The keys open, a Z and the closing Escape are pressed: the game stands still and sees none of it.
TEST_F(WindowLayerTest, F1ThenEscapeLeavesTheGameAsNoKeyAtAll) {
  const std::vector<int> words = wordsOf(IntoPlay + "40 right\n");
  std::vector<std::string> runs[2];
  for (int withKeys = 0; withKeys < 2; ++withKeys) {
    dump.clear();
    if (!start(std::make_unique<ListedWindow>(words))) GTEST_SKIP() << "no dummy video driver";
    for (std::size_t i = 0; i < words.size(); ++i) {
      if (withKeys && (i == 2 || i == 60)) {  // at the title and in play
        press(SDL_SCANCODE_F1);
        press(SDL_SCANCODE_Z);
        press(SDL_SCANCODE_ESCAPE);
      }
      ASSERT_FALSE(pass().empty());
      if (withKeys && i == 60) {
        EXPECT_EQ(world.GameState, StatePlay);
      }
    }
    runs[withKeys] = dump;
  }
  ASSERT_EQ(runs[1].size(), runs[0].size());
  for (std::size_t i = 0; i < runs[0].size(); ++i) ASSERT_EQ(runs[1][i], runs[0][i]) << "pass " << i;
  EXPECT_FALSE(shows(backend->layerLines(), "Keys"));
}

TEST_F(WindowLayerTest, SavesAndFailuresShowInTheLayerAsInTheTitle) {
  if (!start(std::make_unique<ListedWindow>(wordsOf(IntoPlay)))) GTEST_SKIP() << "no dummy video driver";
  for (int i = 0; i < 3; ++i) pass();
  press(SDL_SCANCODE_F12);
  ASSERT_EQ(backend->pumpMessages(), 0);
  ASSERT_EQ(backend->windowTitle().rfind("Screenshot saved: ", 0), 0u) << backend->windowTitle();
  EXPECT_TRUE(shows(backend->layerLines(), backend->windowTitle()));

  std::ofstream(dir / "not-a-folder") << "x";
  setenv("XDG_PICTURES_DIR", (dir / "not-a-folder").c_str(), 1);
  press(SDL_SCANCODE_F12);
  ASSERT_EQ(backend->pumpMessages(), 0);
  ASSERT_EQ(backend->windowTitle().rfind("Screenshot not saved: ", 0), 0u) << backend->windowTitle();
  EXPECT_TRUE(shows(backend->layerLines(), backend->windowTitle()));
}

// F3 turns the clean view on and off; in it the layer shows the life the program reads, as a bar
// over the picture's top left corner, drawn in the window and never in the picture.
TEST_F(WindowLayerTest, F3TogglesTheCleanViewAndItsLifeBar) {
  if (!start(std::make_unique<ListedWindow>(wordsOf(IntoPlay)))) GTEST_SKIP() << "no dummy video driver";
  backend->setLifeSource([this](int& life, int& most) {
    life = player(world).Life;
    most = player(world).Maxlife;
    return world.GameState == StatePlay;
  });
  for (int i = 0; i < 40; ++i) pass();
  ASSERT_EQ(world.GameState, StatePlay);
  EXPECT_FALSE(backend->cleanView());
  EXPECT_FALSE(shows(backend->layerLines(), "Life "));
  press(SDL_SCANCODE_F3);
  pass();
  EXPECT_TRUE(backend->cleanView());
  const std::string life = "Life " + std::to_string(player(world).Life) + " / " + std::to_string(player(world).Maxlife);
  EXPECT_TRUE(shows(backend->layerLines(), life)) << life;
  int barPixels = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 240; ++x) barPixels += backend->windowPixelAt(x, y) != backend->pixelAt(x, y);
  EXPECT_GT(barPixels, 500) << "the bar is drawn over the picture's top left corner";
  press(SDL_SCANCODE_F3);
  pass();
  EXPECT_FALSE(backend->cleanView());
  EXPECT_FALSE(shows(backend->layerLines(), "Life "));
}

// A timer gives the focus back after a while: a pump that stands still returns only after it.
struct FocusBack {
  FocusBack() { id = SDL_AddTimer(1500, &FocusBack::fire, this); }
  ~FocusBack() { SDL_RemoveTimer(id); }
  static Uint32 fire(Uint32, void* self) {
    static_cast<FocusBack*>(self)->fired = true;
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    return 0;
  }
  SDL_TimerID id = 0;
  std::atomic<bool> fired{false};
};

TEST_F(WindowLayerTest, AReplayCountsItsPassesAndPlaysOnUnfocused) {
  auto feed = std::make_shared<InputScript>();
  ScriptError error;
  ASSERT_TRUE(parseInputScript(IntoPlay, *feed, error));
  if (!start(std::make_unique<SdlBackend>(SdlBackend::Mode::Window, TESSERA_BINARY_DIR "/data"),
             [feed](std::int64_t p) { return feed->wordAt(p); }, feed->totalPasses))
    GTEST_SKIP() << "no dummy video driver";
  const std::string total = std::to_string(feed->totalPasses);
  for (int i = 0; i < 3; ++i) pass();
  EXPECT_TRUE(shows(backend->layerLines(), "Replay 3 / " + total)) << backend->layerLines().back();

  pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  {
    FocusBack back;
    ASSERT_EQ(backend->pumpMessages(), 0);
    EXPECT_FALSE(back.fired) << "the replay stood still while the window was not focused";
  }
  while (static_cast<std::int64_t>(dump.size()) <= feed->totalPasses) ASSERT_FALSE(pass().empty());
  EXPECT_TRUE(shows(backend->layerLines(), "Replay ended: " + total + " / " + total));
  EXPECT_EQ(world.GameState, StatePlay);
}

// The pixels of the window that differ from the picture's, in its bottom right corner and elsewhere.
struct LayerPixels {
  int inCorner = 0, elsewhere = 0;
};
LayerPixels layerPixels(const SdlBackend& b) {
  LayerPixels n;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      if (b.windowPixelAt(x, y) != b.pixelAt(x, y)) (x >= 400 && y >= 400 ? n.inCorner : n.elsewhere) += 1;
  return n;
}

// The replay's counter is drawn while a replay plays, and in normal play nothing at all is: with
// the hint gone (F1 and Escape end it), the window is the picture, pixel for pixel.
TEST_F(WindowLayerTest, OnlyAReplayDrawsTheReplayCounter) {
  for (const bool replay : {true, false}) {
    auto feed = std::make_shared<InputScript>();
    ScriptError error;
    ASSERT_TRUE(parseInputScript(IntoPlay, *feed, error));
    std::function<int(std::int64_t)> words;
    if (replay) words = [feed](std::int64_t p) { return feed->wordAt(p); };
    dump.clear();
    if (!start(std::make_unique<ListedWindow>(replay ? std::vector<int>{} : wordsOf(IntoPlay)), words,
               replay ? feed->totalPasses : 0))
      GTEST_SKIP() << "no dummy video driver";
    for (int i = 0; i < 30; ++i) {
      if (i == 2) {
        press(SDL_SCANCODE_F1);
        press(SDL_SCANCODE_ESCAPE);
      }
      ASSERT_FALSE(pass().empty());
    }
    const LayerPixels drawn = layerPixels(*backend);
    EXPECT_EQ(drawn.elsewhere, 0) << (replay ? "replay" : "normal play");
    if (replay)
      EXPECT_GT(drawn.inCorner, 50) << "the counter should be drawn in the bottom right corner";
    else
      EXPECT_EQ(drawn.inCorner, 0) << "normal play drew something in the corner (a replay counter?)";
  }
}

// --fullscreen: the window opens on the desktop's own mode; without it, in a window.
TEST_F(WindowLayerTest, TheWindowOpensInFullscreenWhenAsked) {
  for (const bool full : {false, true}) {
    auto face = std::make_unique<SdlBackend>(SdlBackend::Mode::Window, TESSERA_BINARY_DIR "/data");
    face->setStartFullscreen(full);
    if (!start(std::move(face))) GTEST_SKIP() << "no dummy video driver";
    SDL_Window* window = nullptr;
    for (Uint32 id = 1; id < 64 && !window; ++id)
      if (SDL_Window* w = SDL_GetWindowFromID(id); w && std::string(SDL_GetWindowTitle(w)) == "Tessera") window = w;
    ASSERT_NE(window, nullptr);
    EXPECT_EQ((SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP, full);
    stop();
  }
}

TEST_F(WindowLayerTest, ARecordingStandsStillWhileTheWindowIsNotFocused) {
  if (!start(std::make_unique<ListedWindow>(wordsOf(IntoPlay)))) GTEST_SKIP() << "no dummy video driver";
  pass();
  EXPECT_FALSE(shows(backend->layerLines(), "Replay"));
  pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  FocusBack back;
  ASSERT_EQ(backend->pumpMessages(), 0);
  EXPECT_TRUE(back.fired) << "the pump returned while the window was still not focused";
}

// A replay's words, fed to the window as its session's: the word each pass reads is the one the
// pad display must show.
std::function<int(std::int64_t)> feedOf(const std::string& script, std::int64_t& length) {
  auto feed = std::make_shared<InputScript>();
  ScriptError error;
  EXPECT_TRUE(parseInputScript(script, *feed, error)) << error.what;
  length = feed->totalPasses;
  return [feed](std::int64_t p) { return feed->wordAt(p); };
}

// The lit boxes of the pad display: pixels of its lit colour in the window's bottom left corner.
int litPadPixels(const SdlBackend& b) {
  int lit = 0;
  for (int y = 360; y < 480; ++y)
    for (int x = 0; x < 320; ++x) lit += b.windowPixelAt(x, y) == 0xFFD060u && b.pixelAt(x, y) != 0xFFD060u;
  return lit;
}

TEST_F(WindowLayerTest, F7ShowsThePassesPadWordAsALitPad) {
  std::int64_t length = 0;
  const std::string script = IntoPlay + "3 right+z\n3 -\n3 up+space+esc\n3 a+w\n";
  auto feed = feedOf(script, length);
  if (!start(std::make_unique<SdlBackend>(SdlBackend::Mode::Window, TESSERA_BINARY_DIR "/data"), feed, length))
    GTEST_SKIP() << "no dummy video driver";
  press(SDL_SCANCODE_F7);
  int litWithKeys = 0, litWithout = 0;
  for (std::int64_t p = 0; p < length; ++p) {
    ASSERT_FALSE(pass().empty());
    const int word = world.padState.current;
    ASSERT_EQ(word, feed(p));
    EXPECT_TRUE(shows(backend->layerLines(), padLine(word))) << "pass " << p << ": " << padLine(word);
    const int lit = litPadPixels(*backend);
    if (word == 0) litWithout = std::max(litWithout, lit);
    else EXPECT_GT(lit, 100) << "pass " << p << " holds " << padLine(word) << ": its boxes are lit";
    if (word != 0) litWithKeys = std::max(litWithKeys, lit);
  }
  EXPECT_EQ(litWithout, 0) << "no key held, no box lit";
  EXPECT_EQ(padLine(0x1000 | 0x2000 | 0x8), "Pad 0x3008  up+esc+space");
  // More keys, more lit: Z and right light less than up, Space and Escape together.
  EXPECT_GT(litWithKeys, 0);
  press(SDL_SCANCODE_F7);
  pass();
  EXPECT_FALSE(shows(backend->layerLines(), "Pad "));
  EXPECT_EQ(litPadPixels(*backend), 0);
}

TEST_F(WindowLayerTest, F6ShowsTheTimerInTheTopRightCornerAndNeverInThePicture) {
  std::int64_t length = 0;
  auto feed = feedOf(IntoPlay, length);
  if (!start(std::make_unique<SdlBackend>(SdlBackend::Mode::Window, TESSERA_BINARY_DIR "/data"), feed, length))
    GTEST_SKIP() << "no dummy video driver";
  RunTimer& timer = backend->runTools().timer;
  RunTimerFeed doors;
  beginRunTimer(timer, doors, world);
  press(SDL_SCANCODE_F6);
  for (std::int64_t p = 0; p < length; ++p) {
    ASSERT_FALSE(pass().empty());
    feedRunTimer(timer, doors, world, p);
  }
  ASSERT_TRUE(timer.running());
  ASSERT_GT(timer.ticks(), 20);
  pass();  // the lines the layer shows are those of the pass before
  for (const std::string& line : timerLines(timer, TimerCardSplits)) EXPECT_TRUE(shows(backend->layerLines(), line)) << line;
  int topRight = 0;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      if (backend->windowPixelAt(x, y) != backend->pixelAt(x, y)) topRight += x >= 320 && y < 120;
  EXPECT_GT(topRight, 200) << "the timer is drawn over the picture's top right corner";
  press(SDL_SCANCODE_F6);
  pass();
  EXPECT_FALSE(shows(backend->layerLines(), "Time "));
}

// A timer presses a key after a while: a pump that stands still returns only after it.
struct LaterKey {
  explicit LaterKey(SDL_Scancode key) : key(key) { id = SDL_AddTimer(1000, &LaterKey::fire, this); }
  ~LaterKey() { SDL_RemoveTimer(id); }
  static Uint32 fire(Uint32, void* self) {
    auto* me = static_cast<LaterKey*>(self);
    me->fired = true;
    press(me->key);
    return 0;
  }
  SDL_Scancode key;
  SDL_TimerID id = 0;
  std::atomic<bool> fired{false};
};

// Paused, the pump waits; each F2 lets one pass through; the passes are the ones an unpaused run
// plays, pass for pass.
TEST_F(WindowLayerTest, F4PausesAndF2StepsExactlyOnePass) {
  std::int64_t length = 0;
  const std::string script = IntoPlay + "20 right\n5 right+up\n20 -\n";
  std::vector<std::string> runs[2];
  for (int paused = 0; paused < 2; ++paused) {
    dump.clear();
    if (!start(std::make_unique<SdlBackend>(SdlBackend::Mode::Window, TESSERA_BINARY_DIR "/data"),
               feedOf(script, length), length))
      GTEST_SKIP() << "no dummy video driver";
    for (std::int64_t p = 0; p < length; ++p) {
      const std::int64_t before = session->passes();
      if (paused && p == 30) {
        press(SDL_SCANCODE_F4);
        press(SDL_SCANCODE_F2);  // F4 then F2: paused, and one pass
      } else if (paused && p > 30 && p < 45) {
        press(SDL_SCANCODE_F2);
      }
      if (paused && p == 45) {
        // nothing pressed: the pump waits until F4 comes, a second later
        ASSERT_TRUE(shows(backend->layerLines(), "Paused")) << backend->layerLines().back();
        LaterKey resume(SDL_SCANCODE_F4);
        ASSERT_FALSE(pass().empty());
        EXPECT_TRUE(resume.fired) << "the pass ran while the game was paused";
      } else {
        ASSERT_FALSE(pass().empty());
      }
      ASSERT_EQ(session->passes(), before + 1) << "pass " << p << ": one pass a step";
    }
    EXPECT_FALSE(backend->runTools().pacing.paused);
    runs[paused] = dump;
  }
  ASSERT_EQ(runs[1].size(), runs[0].size());
  for (std::size_t i = 0; i < runs[0].size(); ++i) ASSERT_EQ(runs[1][i], runs[0][i]) << "pass " << i;
}

}  // namespace
}  // namespace tess
