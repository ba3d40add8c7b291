// Every shipped stage has a replay in replays/stageN/, and each one finishes its stage: it
// starts in stage N and, but for the last room, which has no door, ends past N's door; the
// route through every stage reaches the last room from the title at its seed, as a script and as
// the replay the README plays in the window.
// (That the replays play as recorded, checks and all, is ShippedReplaysPlayAsRecorded; here
// they are played in process, a pad word a pass, for speed.)
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/pad_bits.h"
#include "shell/game.h"
#include "shell/test_play.h"
#include "shell/world.h"
#include "../support/held_pad.h"
#include "../support/world_fixture.h"

namespace fs = std::filesystem;

namespace {

constexpr int FirstStage = 1, LastRoom = 7;

// A script's pad words, and from a replay's header its seed and test-play stage.
struct Script {
  std::vector<int> words;
  unsigned seed = 1;
  int stage = 0;  // 0: from the title
};

int wordOf(const std::string& keys) {
  if (keys == "-") return 0;
  if (!keys.empty() && std::isdigit(static_cast<unsigned char>(keys[0]))) return std::stoi(keys, nullptr, 0);
  static const std::pair<const char*, int> names[] = {
      {"down", tess::PadDown},     {"left", tess::PadLeft},     {"right", tess::PadRight}, {"up", tess::PadUp},
      {"z", tess::PadButton1},     {"x", tess::PadButton2},     {"c", tess::PadButton3},   {"a", tess::PadButton4},
      {"s", tess::PadButton5},     {"d", tess::PadButton6},     {"q", tess::PadButton7},   {"w", tess::PadButton8},
      {"esc", tess::PadPause},     {"space", tess::PadMagic}};
  int word = 0;
  std::stringstream in(keys);
  std::string name;
  while (std::getline(in, name, '+')) {
    bool known = false;
    for (const auto& [n, bit] : names)
      if (name == n) {
        word |= bit;
        known = true;
      }
    EXPECT_TRUE(known) << "key '" << name << "'";
  }
  return word;
}

Script readScript(const fs::path& file) {
  Script s;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("# seed: ", 0) == 0) s.seed = static_cast<unsigned>(std::stoul(line.substr(8)));
    if (line.rfind("# stage: ", 0) == 0) s.stage = std::stoi(line.substr(9));
    if (line.empty() || line[0] == '#') continue;
    std::stringstream fields(line);
    long count = 0;
    std::string keys;
    fields >> count >> keys;
    s.words.insert(s.words.end(), static_cast<std::size_t>(count), wordOf(keys));
  }
  return s;
}

using tess::HeldPad;

// Where a run went: the stage it is in after its last pass (0 at the title) and the furthest
// stage it reached on the way, or -1 for both if it could not start.
struct Reached {
  int last = -1, furthest = -1;
};

Reached play(const Script& s, unsigned seed) {
  HeldPad pad;
  tess::OwnWorld held;
  tess::World& world = held.world;
  Reached r;
  if (tess::startHeldGame(pad, std::string(TESSERA_BINARY_DIR) + "/data", seed, world) &&
      (s.stage == 0 || tess::startTestPlay(s.stage, false, 0, 0, world))) {
    r.furthest = 0;
    for (int word : s.words) {
      pad.word = word;
      if (!tess::runMainLoopPass(world)) break;
      r.furthest = std::max(r.furthest, world.currentStage.StageNumber);
    }
    r.last = world.currentStage.StageNumber;
  }
  tess::endHeldGame();
  return r;
}

int stageAfter(const Script& s, unsigned seed) { return play(s, seed).last; }

}  // namespace

TEST(StageReplays, EachStageHasAReplayThatTakesItsDoor) {
  for (int stage = FirstStage; stage <= LastRoom; ++stage) {
    SCOPED_TRACE("stage " + std::to_string(stage));
    const fs::path dir = fs::path(TESSERA_SOURCE_DIR) / "replays" / ("stage" + std::to_string(stage));
    bool any = false;
    for (const auto& f : fs::directory_iterator(dir)) {
      if (f.path().extension() != ".txt") continue;
      any = true;
      const Script s = readScript(f.path());
      EXPECT_EQ(s.stage, stage) << f.path();
      EXPECT_EQ(stageAfter(s, s.seed), stage == LastRoom ? LastRoom : stage + 1) << f.path();
    }
    EXPECT_TRUE(any) << "no replay in " << dir;
  }
}

TEST(StageReplays, TheRouteThroughEveryStageReachesTheLastRoom) {
  const Script route = readScript(fs::path(TESSERA_SOURCE_DIR) / "docs" / "scripts" / "route_all_stages.txt");
  ASSERT_FALSE(route.words.empty());
  EXPECT_EQ(stageAfter(route, 1), LastRoom) << "at its own seed";
}

// The route answers no guard: it kills each from where it cannot reach the hero and brings the
// hero back to a wall after every fight, so the same pad words take every door whatever the
// guards choose, at a seed it was made at (5) and at seeds it was not (150, 299).
TEST(StageReplays, TheRouteReachesTheLastRoomAtOtherSeeds) {
  const Script route = readScript(fs::path(TESSERA_SOURCE_DIR) / "docs" / "scripts" / "route_all_stages.txt");
  ASSERT_FALSE(route.words.empty());
  for (const unsigned seed : {5u, 150u, 299u}) {
    const Reached r = play(route, seed);
    EXPECT_EQ(r.furthest, LastRoom) << "at seed " << seed;
    EXPECT_EQ(r.last, LastRoom) << "at seed " << seed;
  }
}

// The README's route in the window is the replay, which carries its seed: played at that seed it
// takes every door to the last room too.
TEST(StageReplays, TheRoutesReplayReachesTheLastRoomAtItsOwnSeed) {
  const Script replay = readScript(fs::path(TESSERA_SOURCE_DIR) / "docs" / "scripts" / "route_all_stages_replay.txt");
  ASSERT_FALSE(replay.words.empty());
  EXPECT_EQ(stageAfter(replay, replay.seed), LastRoom) << "at seed " << replay.seed;
}
