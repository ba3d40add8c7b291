// Replays and captures through the window face, end to end on SDL's invisible video driver:
// the pad words come in as key events, the recorder keeps them, F9 saves them, and the runner
// replays the file to the same dump; F12's PNG is the runner's screenshot of the same pass;
// a folder that cannot be written stops nothing; a replay in the window ignores the keys; a run
// played slowed, paused and a pass at a time records one word a pass and replays clean, and its
// timer counts the passes played.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "key_events.h"
#include "platform/replay/play_session.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_run_tools.h"
#include "shell/game.h"
#include "session/session.h"
#include "shell/world.h"
#include "session/input_script.h"
#include "session/pass_dump.h"
#include "session/replay_checks_origin.h"
#include "session/session_backend.h"
#include "../support/world_fixture.h"
#include "../support/scratch_dir.h"
#include "../support/files.h"

namespace tess {
namespace {

namespace fs = std::filesystem;

constexpr unsigned Seed = 4711;

// Title "Start", "Heal" three times, "OK": play begins.
const std::string IntoPlay = "3 -\n1 z\n1 -\n1 z\n1 -\n1 z\n1 -\n1 z\n1 -\n1 up\n1 -\n1 z\n20 -\n";
// Then a walk off the start ledge, a stroke at the guard below, a jump over it into the first
// valley's lava (a death and the restart), the pause menu opened, moved in and closed, and a
// few attacks.
const std::string Playthrough =
    IntoPlay + "10 -\n56 right\n1 z\n30 -\n1 up+right\n68 right\n1034 -\n30 -\n1 esc\n5 -\n1 down\n5 -\n1 up\n5 -\n1 esc\n10 -\n20 left+z\n10 right+x\n";

// The scancode of each pad bit, bit 0 first.
constexpr SDL_Scancode BitKeys[] = {
    SDL_SCANCODE_DOWN, SDL_SCANCODE_LEFT, SDL_SCANCODE_RIGHT, SDL_SCANCODE_UP, SDL_SCANCODE_Z,
    SDL_SCANCODE_X,    SDL_SCANCODE_C,    SDL_SCANCODE_A,     SDL_SCANCODE_S,  SDL_SCANCODE_D,
    SDL_SCANCODE_Q,    SDL_SCANCODE_W,    SDL_SCANCODE_ESCAPE, SDL_SCANCODE_SPACE,
};

// Each key of `word` tapped down and up before the pass: the next pad word is exactly `word`.
void tapWord(int word) {
  for (int bit = 0; bit < 14; ++bit)
    if (word & (1 << bit)) {
      pushKey(SDL_KEYDOWN, BitKeys[bit]);
      pushKey(SDL_KEYUP, BitKeys[bit]);
    }
}

void press(SDL_Scancode key) {
  pushKey(SDL_KEYDOWN, key);
  pushKey(SDL_KEYUP, key);
}

std::vector<int> wordsOf(const std::string& text) {
  InputScript script;
  ScriptError error;
  EXPECT_TRUE(parseInputScript(text, script, error)) << error.what;
  std::vector<int> words;
  for (std::int64_t p = 0; p < script.totalPasses; ++p) words.push_back(script.wordAt(p));
  return words;
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

std::vector<fs::path> filesIn(const fs::path& folder) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) files.push_back(entry.path());
  return files;
}

// The RGB bytes of a PNG, row by row; empty when it does not load.
std::vector<unsigned char> pixelsOf(const fs::path& png, int& w, int& h) {
  std::vector<unsigned char> bytes;
  SDL_Surface* loaded = IMG_Load(png.c_str());
  if (!loaded) return bytes;
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
  SDL_FreeSurface(loaded);
  if (!rgb) return bytes;
  w = rgb->w;
  h = rgb->h;
  for (int y = 0; y < rgb->h; ++y) {
    const auto* row = static_cast<const unsigned char*>(rgb->pixels) + static_cast<std::ptrdiff_t>(y) * rgb->pitch;
    bytes.insert(bytes.end(), row, row + rgb->w * 3);
  }
  SDL_FreeSurface(rgb);
  return bytes;
}

// The window face with the list of sounds each pass started, as the runner's dump lists them.
class ListingWindow : public SdlBackend {
public:
  ListingWindow() : SdlBackend(Mode::Window, TESSERA_BINARY_DIR "/data") {}
  void playSound(int handle, int mode) override {
    if (mode == PlayLoop) started.push_back("bgm");
    if (mode == PlayOnce) started.push_back("effect");
    SdlBackend::playSound(handle, mode);
  }
  std::vector<const char*> started;
};

class WindowReplay : public WorldTest {
protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
    setenv("XDG_PICTURES_DIR", (dir / "pictures").c_str(), 1);
  }
  void TearDown() override {
    if (running) shutDownGame();
    installBackend(nullptr);
    backend.reset();
    for (const char* name : {"SDL_VIDEODRIVER", "SDL_AUDIODRIVER", "XDG_DATA_HOME", "XDG_PICTURES_DIR"})
      unsetenv(name);
  }

  // The window program as its main sets it up: a session that knows the seed the game gets.
  bool start(std::function<int(std::int64_t)> replay = nullptr) {
    resetWorld(world);
    session = std::make_unique<PlaySession>(Seed);
    if (replay) session->playBack(std::move(replay));
    backend = std::make_unique<ListingWindow>();
    backend->attachSession(session.get());
    backend->setPaced(false);
    installBackend(backend.get());
    running = startUpGame(GameOptions{true, Seed}, world) == 0;
    // what the run is played on and by which rules, as beginRun says it
    if (running) session->setHeaderLines(replayHeaderLines(world));
    return running;
  }

  // One pass per word, each word typed as key events; the dump line of every pass.
  std::vector<std::string> play(const std::vector<int>& words) {
    std::vector<std::string> dump;
    for (int word : words) {
      tapWord(word);
      backend->started.clear();
      const auto pass = static_cast<std::int64_t>(dump.size());
      if (!runMainLoopPass(world)) break;
      dump.push_back(dumpPass(world, pass, backend->started).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    }
    return dump;
  }

  // A key the pump handles between passes (F9, F12).
  void between(SDL_Scancode key) {
    press(key);
    ASSERT_EQ(backend->pumpMessages(), 0);
  }

  int sim(const std::string& args) {
    const std::string command = std::string(TESSERA_SIM) + " --data " + TESSERA_BINARY_DIR "/data " + args +
                                " 2>'" + (dir / "sim-stderr.txt").string() + "'";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  ScratchDir scratch{"window-replay"};
  fs::path dir = scratch.path();
  std::unique_ptr<PlaySession> session;
  std::unique_ptr<ListingWindow> backend;
  bool running = false;
};

TEST_F(WindowReplay, ARecordedPlaythroughReplaysInTheRunnerToTheSameDump) {
  if (!start()) GTEST_SKIP() << "SDL's dummy video driver is not available";
  const std::vector<int> words = wordsOf(Playthrough);
  const std::vector<std::string> original = play(words);
  ASSERT_EQ(original.size(), words.size());
  bool died = false, paused = false;
  for (const std::string& line : original) {
    const nlohmann::json j = nlohmann::json::parse(line);
    died = died || j["GameState"] == StateRestart;
    paused = paused || j["menus"]["pause"]["open"] == 1;
  }
  EXPECT_TRUE(died) << "the playthrough should include a death";
  EXPECT_TRUE(paused) << "the playthrough should open the pause menu";

  ::testing::internal::CaptureStderr();
  between(SDL_SCANCODE_F9);
  const std::string err = ::testing::internal::GetCapturedStderr();
  const std::vector<fs::path> saved = filesIn(dir / "data" / "tessera" / "replays");
  ASSERT_EQ(saved.size(), 1u) << err;
  const std::string name = saved[0].filename().string();
  EXPECT_TRUE(std::regex_match(name, std::regex(R"(tessera-\d{8}-\d{6}\.txt)"))) << name;
  EXPECT_EQ(backend->windowTitle(), "Replay saved: " + name);
  EXPECT_NE(err.find(saved[0].string()), std::string::npos) << err;

  const std::string text = readFile(saved[0]);
  EXPECT_NE(text.find("# seed: 4711\n"), std::string::npos) << text.substr(0, 300);
  EXPECT_NE(text.find("# passes: " + std::to_string(words.size()) + "\n"), std::string::npos);
  EXPECT_NE(text.find("\n68 right\n"), std::string::npos) << "key names, run-length encoded";

  const fs::path replayed = dir / "replayed.jsonl";
  ASSERT_EQ(sim("--replay '" + saved[0].string() + "' --no-render --dump '" + replayed.string() + "'"), 0)
      << readFile(dir / "sim-stderr.txt");
  const std::vector<std::string> again = linesOf(readFile(replayed));
  ASSERT_EQ(again.size(), original.size());
  for (std::size_t i = 0; i < original.size(); ++i) ASSERT_EQ(again[i], original[i]) << "pass " << i;
}

TEST_F(WindowReplay, F12SavesTheRunnersScreenshotOfThatPass) {
  if (!start()) GTEST_SKIP() << "SDL's dummy video driver is not available";
  const std::string script = IntoPlay + "40 right\n1 right+up\n12 right\n6 left+x\n";
  const std::vector<int> words = wordsOf(script);
  ASSERT_EQ(play(words).size(), words.size());
  between(SDL_SCANCODE_F12);

  const std::vector<fs::path> shots = filesIn(dir / "pictures" / "Tessera");
  ASSERT_EQ(shots.size(), 1u);
  const std::string last = std::to_string(words.size() - 1);
  EXPECT_TRUE(std::regex_match(shots[0].filename().string(), std::regex(R"(tessera-\d{8}-\d{6}-p)" + last + R"(\.png)")))
      << shots[0];
  EXPECT_EQ(backend->windowTitle(), "Screenshot saved: " + shots[0].filename().string())
      << "the toast names the file as the replay's does";

  std::ofstream(dir / "script.txt") << script;
  const fs::path expected = dir / "expected.png";
  ASSERT_EQ(sim("--input '" + (dir / "script.txt").string() + "' --seed " + std::to_string(Seed) + " --screenshot " +
                last + ":'" + expected.string() + "'"),
            0)
      << readFile(dir / "sim-stderr.txt");
  int w = 0, h = 0, ew = 0, eh = 0;
  const std::vector<unsigned char> got = pixelsOf(shots[0], w, h);
  const std::vector<unsigned char> want = pixelsOf(expected, ew, eh);
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 480);
  ASSERT_EQ(want.size(), std::size_t{640} * 480 * 3);
  EXPECT_TRUE(got == want) << "the capture differs from the runner's screenshot of pass " << last;
  int lit = 0;
  for (unsigned char b : want) lit += b != 0;
  EXPECT_GT(lit, 640 * 480) << "the compared picture should be a drawn stage";
}

TEST_F(WindowReplay, AnUnwritableReplayFolderStopsNothingAndSaysWhy) {
  std::ofstream(dir / "not-a-folder") << "x";
  setenv("XDG_DATA_HOME", (dir / "not-a-folder").c_str(), 1);
  if (!start()) GTEST_SKIP() << "SDL's dummy video driver is not available";
  const std::vector<int> words = wordsOf(IntoPlay);
  ASSERT_EQ(play(words).size(), words.size());

  ::testing::internal::CaptureStderr();
  between(SDL_SCANCODE_F9);
  const std::string err = ::testing::internal::GetCapturedStderr();
  const std::string why = "cannot make the folder " + (dir / "not-a-folder" / "tessera" / "replays").string();
  EXPECT_EQ(backend->windowTitle().rfind("Replay not saved: " + why, 0), 0u) << backend->windowTitle();
  EXPECT_NE(err.find("tessera: replay not saved: " + why), std::string::npos) << err;
  EXPECT_NE(err.find("Not a directory"), std::string::npos) << err;

  // The game goes on: play continues and the recording with it.
  const std::vector<std::string> more = play(wordsOf("30 right\n"));
  EXPECT_EQ(more.size(), 30u);
  EXPECT_EQ(world.GameState, StatePlay);
  EXPECT_EQ(session->recorder().passes(), static_cast<std::int64_t>(words.size()) + 30);
}

// During a replay the keys do nothing: the window runs the file's words (then none), and
// reaches what the runner reaches; F12 still captures.
TEST_F(WindowReplay, AReplayInTheWindowIgnoresTheKeys) {
  const std::string script = IntoPlay + "30 right+z\n";
  auto feed = std::make_shared<InputScript>();
  ScriptError error;
  ASSERT_TRUE(parseInputScript(script, *feed, error));
  if (!start([feed](std::int64_t pass) { return feed->wordAt(pass); })) GTEST_SKIP() << "no dummy video driver";
  // Keys that would take another way: left and Escape at every pass.
  const std::vector<int> noise(static_cast<std::size_t>(feed->totalPasses) + 20, 0x1002);
  const std::vector<std::string> shown = play(noise);

  std::ofstream(dir / "script.txt") << script << "20 -\n";
  const fs::path dump = dir / "expected.jsonl";
  ASSERT_EQ(sim("--input '" + (dir / "script.txt").string() + "' --seed " + std::to_string(Seed) +
                " --no-render --dump '" + dump.string() + "'"),
            0);
  EXPECT_TRUE(shown == linesOf(readFile(dump))) << "the window's replay left the file's way";

  between(SDL_SCANCODE_F12);
  EXPECT_EQ(filesIn(dir / "pictures" / "Tessera").size(), 1u) << backend->windowTitle();
}

// F9 and F12 belong to the window, not to the game: the pad word does not see them.
TEST_F(WindowReplay, TheSaveKeysAreNotPartOfThePadWord) {
  if (!start()) GTEST_SKIP() << "SDL's dummy video driver is not available";
  ASSERT_EQ(play(wordsOf("3 -\n")).size(), 3u);
  press(SDL_SCANCODE_F9);
  press(SDL_SCANCODE_F12);
  pushKey(SDL_KEYDOWN, SDL_SCANCODE_F12);
  ASSERT_EQ(backend->pumpMessages(), 0);
  EXPECT_EQ(backend->readPad(), 0);
  EXPECT_EQ(filesIn(dir / "data" / "tessera" / "replays").size(), 1u);
  EXPECT_EQ(filesIn(dir / "pictures" / "Tessera").size(), 2u) << "two presses, two files, no overwrite";
}

// The window program's own run (the session's playSession, as runInWindow sets it up) fed key events pass by pass; after the last word
// the pump presses F9 and closes the window.
// `keysAt`: the window's own keys pressed at a pump, after the pass's word.
class DrivenWindow : public SessionBackend {
public:
  explicit DrivenWindow(std::vector<int> words, std::map<std::size_t, std::vector<SDL_Scancode>> keysAt = {})
      : SessionBackend(TESSERA_BINARY_DIR "/data", nullptr, NoLimit, Mode::Window), words_(std::move(words)),
        keysAt_(std::move(keysAt)) {}
  int pumpMessages() override {
    const std::size_t pass = pumps_++;
    if (pass < words_.size()) tapWord(words_[pass]);
    if (auto keys = keysAt_.find(pass); keys != keysAt_.end())
      for (SDL_Scancode key : keys->second) press(key);
    if (pass == words_.size()) press(SDL_SCANCODE_F9);
    const int closed = SessionBackend::pumpMessages();
    return pass >= words_.size() ? 1 : closed;
  }

private:
  std::vector<int> words_;
  std::map<std::size_t, std::vector<SDL_Scancode>> keysAt_;
  std::size_t pumps_ = 0;
};

// The window program's run on `face`, unpaced, its stderr kept in `err`; its exit status.
int playInWindow(DrivenWindow& face, Session& session, std::string& err) {
  face.setPaced(false);
  runInWindow(session, face);
  installBackend(&face);
  ::testing::internal::CaptureStderr();
  const int status = playSession(session, face);
  err = ::testing::internal::GetCapturedStderr();
  installBackend(nullptr);
  return status;
}

std::vector<std::string> checkLinesOf(const std::string& text) {
  std::vector<std::string> checks;
  for (const std::string& line : linesOf(text))
    if (line.rfind("# check: ", 0) == 0) checks.push_back(line);
  return checks;
}

// A window run of more than two check intervals, whose last pass starts the cursor sound: F9's
// replay carries the periodic checks and the last pass's, each as the runner computes it, and
// replays clean.
TEST_F(WindowReplay, F9sChecksAreTheRunnersPeriodicAndLast) {
  const std::string script = "125 -\n1 z\n";
  Session session;
  std::string why;
  ASSERT_TRUE(openSession("", TestPlayRequest{}, session, why)) << why;
  const unsigned seed = session.seed;
  resetWorld(world);
  DrivenWindow face(wordsOf(script));
  std::string err;
  const int status = playInWindow(face, session, err);
  if (status == -1) GTEST_SKIP() << "SDL's dummy video driver is not available";
  ASSERT_EQ(status, 0) << err;
  const std::vector<fs::path> saved = filesIn(dir / "data" / "tessera" / "replays");
  ASSERT_EQ(saved.size(), 1u) << err;
  const std::string f9 = readFile(saved[0]);
  EXPECT_NE(f9.find("# passes: 126\n"), std::string::npos) << f9;

  std::ofstream(dir / "script.txt") << script;
  const fs::path recorded = dir / "recorded.txt";
  ASSERT_EQ(sim("--input '" + (dir / "script.txt").string() + "' --seed " + std::to_string(seed) +
                " --no-render --save-replay '" + recorded.string() + "'"),
            0)
      << readFile(dir / "sim-stderr.txt");
  const std::vector<std::string> checks = checkLinesOf(f9);
  ASSERT_EQ(checks.size(), 3u) << f9;
  EXPECT_EQ(checks[0].rfind("# check: 59 ", 0), 0u);
  EXPECT_EQ(checks[1].rfind("# check: 119 ", 0), 0u);
  EXPECT_EQ(checks[2].rfind("# check: 125 ", 0), 0u);
  EXPECT_EQ(checks, checkLinesOf(readFile(recorded)));
  EXPECT_EQ(sim("--replay '" + saved[0].string() + "' --no-render"), 0) << readFile(dir / "sim-stderr.txt");
}

// The playthrough in the window program's own run, slowed (F8), paused (F4) and a pass at a time
// (F2) on the way, with the timer and the pad display shown: F9's replay holds one word a pass and
// replays clean in the runner, and the timer's ticks are the passes played since the title's Start.
TEST_F(WindowReplay, ARunPlayedSlowedPausedAndAPassAtATimeReplaysClean) {
  const std::vector<int> words = wordsOf(Playthrough);
  std::map<std::size_t, std::vector<SDL_Scancode>> keys{
      {2, {SDL_SCANCODE_F6, SDL_SCANCODE_F7}}, {5, {SDL_SCANCODE_F8}}, {50, {SDL_SCANCODE_F8, SDL_SCANCODE_F8}},
      {100, {SDL_SCANCODE_F4, SDL_SCANCODE_F2}}, {141, {SDL_SCANCODE_F4}}, {400, {SDL_SCANCODE_F2}},
      {431, {SDL_SCANCODE_PAUSE}}, {600, {SDL_SCANCODE_F8}},
  };
  for (std::size_t p = 101; p < 141; ++p) keys[p] = {SDL_SCANCODE_F2};
  for (std::size_t p = 401; p < 431; ++p) keys[p] = {SDL_SCANCODE_F2};
  Session session;
  std::string why;
  ASSERT_TRUE(openSession("", TestPlayRequest{}, session, why)) << why;
  resetWorld(world);
  DrivenWindow face(words, keys);
  std::string err;
  const int status = playInWindow(face, session, err);
  if (status == -1) GTEST_SKIP() << "SDL's dummy video driver is not available";
  ASSERT_EQ(status, 0) << err;
  EXPECT_EQ(face.runTools().pacing.speed, 100) << "F8 went round to full speed";
  EXPECT_FALSE(face.runTools().pacing.paused);
  const std::vector<fs::path> saved = filesIn(dir / "data" / "tessera" / "replays");
  ASSERT_EQ(saved.size(), 1u) << err;
  const std::string f9 = readFile(saved[0]);
  EXPECT_NE(f9.find("# passes: " + std::to_string(words.size()) + "\n"), std::string::npos) << f9.substr(0, 400);

  const fs::path replayed = dir / "replayed.jsonl";
  ASSERT_EQ(sim("--replay '" + saved[0].string() + "' --no-render --dump '" + replayed.string() + "'"), 0)
      << readFile(dir / "sim-stderr.txt");
  const std::vector<std::string> dump = linesOf(readFile(replayed));
  ASSERT_EQ(dump.size(), words.size());
  std::int64_t start = -1;
  for (std::size_t p = 0; p < dump.size() && start < 0; ++p)
    if (nlohmann::json::parse(dump[p])["GameState"] != StateTitle) start = static_cast<std::int64_t>(p);
  ASSERT_GE(start, 0);
  const RunTimer& timer = face.runTools().timer;
  EXPECT_TRUE(timer.running());
  EXPECT_EQ(timer.ticks(), static_cast<std::int64_t>(words.size()) - 1 - start);
  for (std::size_t p = 0; p < dump.size(); ++p)
    ASSERT_EQ(nlohmann::json::parse(dump[p])["pad"]["current"], words[p]) << "pass " << p << ": the word played";
}

}  // namespace
}  // namespace tess
