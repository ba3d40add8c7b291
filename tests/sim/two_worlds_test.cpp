// Two games in one process: each world holds the whole of its game, so two runs interleaved
// pass by pass, on different scripts and seeds, dump pass for pass what each dumps alone.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "core/pad_bits.h"
#include "platform/recording/recording_backend.h"
#include "shell/game.h"
#include "session/input_script.h"
#include "session/replay_checks.h"
#include "sim_run_support.h"
#include "../support/world_fixture.h"

namespace tess {
namespace {

using simtest::builtData;
using simtest::haveData;

// The pad words of a script, one a pass.
std::vector<int> wordsOf(const InputScript& script) {
  std::vector<int> words;
  for (std::int64_t p = 0; p < script.totalPasses; ++p) words.push_back(script.wordAt(p));
  return words;
}

std::vector<int> wordsOfText(const std::string& text) {
  InputScript script;
  ScriptError error;
  EXPECT_TRUE(parseInputScript(text, script, error)) << error.line << ": " << error.what;
  return wordsOf(script);
}

std::vector<int> wordsOfFile(const std::string& path) {
  InputScript script;
  ScriptError error;
  EXPECT_TRUE(readInputScriptFile(path, script, error)) << path << ": " << error.what;
  return wordsOf(script);
}

// Into play, then `passes` of seeded random play: walks, jumps, attacks, throws, casts and pauses.
std::vector<int> randomPlay(unsigned seed, int passes) {
  std::vector<int> words = wordsOfText(simtest::IntoPlayScript);
  const int keys[] = {0,       PadRight, PadLeft, PadRight | PadUp, PadLeft | PadUp, PadDown, PadButton1,
                      PadButton2, PadButton1 | PadMagic, PadButton2 | PadMagic, PadPause, PadUp};
  std::mt19937 g(seed);
  while (static_cast<int>(words.size()) < passes) {
    const int word = keys[g() % std::size(keys)];
    const int hold = 1 + static_cast<int>(g() % 24);
    for (int i = 0; i < hold; ++i) words.push_back(word);
    words.push_back(0);
  }
  return words;
}

// One game: its own platform face (the recording one on the built data, answering the pad from
// its list of words), its own world and the dump of every pass it ran.
struct Game {
  RecordingBackend face;
  OwnWorld held;
  std::vector<std::string> dump;
  bool running = true;
  bool played = false;  // the run was in play at some pass

  Game(std::vector<int> words, unsigned seed) {
    face.dataRoot = builtData().string();
    face.recording = false;
    face.padWords = std::move(words);
    installBackend(&face);
    EXPECT_EQ(startUpGame(GameOptions{true, seed}, held.world), 0);
  }
  ~Game() {
    installBackend(&face);
    shutDownGame();
    installBackend(nullptr);
  }
  void pass() {
    if (!running) return;
    installBackend(&face);
    running = runMainLoopPass(held.world);
    if (!running) return;
    played |= held.world.GameState == StatePlay;
    dump.push_back(passDumpLine(held.world, static_cast<std::int64_t>(dump.size()), {}));
  }
};

std::vector<std::string> alone(const std::vector<int>& words, unsigned seed, int passes) {
  Game run(words, seed);
  for (int p = 0; p < passes; ++p) run.pass();
  return run.dump;
}

// The first pass at which two dumps differ, or -1.
long firstDifference(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  for (std::size_t i = 0; i < a.size() || i < b.size(); ++i)
    if (i >= a.size() || i >= b.size() || a[i] != b[i]) return static_cast<long>(i);
  return -1;
}

struct Pairing {
  const char* name;
  std::vector<int> (*first)();
  unsigned firstSeed;
  std::vector<int> (*second)();
  unsigned secondSeed;
};

constexpr int Passes = 1200;

std::vector<int> route() { return wordsOfFile(TESSERA_SOURCE_DIR "/docs/scripts/route_stage1.txt"); }
std::vector<int> randomA() { return randomPlay(11, Passes); }
std::vector<int> randomB() { return randomPlay(12, Passes); }

TEST(TwoWorlds, InterleavedRunsEachDumpAsTheyDoAlone) {
  if (!haveData()) GTEST_SKIP() << "no built data folder";
  const Pairing pairings[] = {
      {"the route beside random play", route, 1, randomA, 7},
      {"two random plays", randomA, 3, randomB, 4},
      {"one script, two seeds", randomA, 1, randomA, 2},
  };
  for (const Pairing& k : pairings) {
    const std::vector<int> firstWords = k.first(), secondWords = k.second();
    const std::vector<std::string> firstAlone = alone(firstWords, k.firstSeed, Passes);
    const std::vector<std::string> secondAlone = alone(secondWords, k.secondSeed, Passes);
    // The two games must differ, or a shared state would go unseen.
    ASSERT_NE(firstDifference(firstAlone, secondAlone), -1) << k.name;

    Game first(firstWords, k.firstSeed);
    Game second(secondWords, k.secondSeed);
    for (int p = 0; p < Passes; ++p) {
      first.pass();
      second.pass();
    }
    EXPECT_TRUE(first.played && second.played) << k.name;
    EXPECT_EQ(firstDifference(first.dump, firstAlone), -1) << k.name << ": the first world";
    EXPECT_EQ(firstDifference(second.dump, secondAlone), -1) << k.name << ": the second world";
  }
}

// A world copied in the middle of a run goes on as the original does: the copy is the whole game.
TEST(TwoWorlds, ACopiedWorldPlaysOnAsTheOriginal) {
  if (!haveData()) GTEST_SKIP() << "no built data folder";
  const std::vector<int> words = randomA();
  const std::vector<std::string> whole = alone(words, 5, Passes);
  Game run(words, 5);
  for (int p = 0; p < Passes / 2; ++p) run.pass();
  OwnWorld copy;
  copy.world = run.held.world;
  RecordingBackend face = run.face;  // and its face a copy of the original's, at the same word
  std::vector<std::string> dump(run.dump);
  for (int p = Passes / 2; p < Passes; ++p) {
    installBackend(&face);
    ASSERT_TRUE(runMainLoopPass(copy.world));
    dump.push_back(passDumpLine(copy.world, p, {}));
    run.pass();  // the original goes on beside it
  }
  installBackend(nullptr);
  EXPECT_EQ(firstDifference(dump, whole), -1);
  EXPECT_EQ(firstDifference(run.dump, whole), -1);
}

}  // namespace
}  // namespace tess
