// The ghost race in process: the ghost's world plays on a platform of its own and leaves the
// player's face and console untouched; the doors both go through say how far apart they came;
// the ghost's hero is placed where the player's would be drawn.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "characters/motion_playback.h"
#include "platform/recording/recording_backend.h"
#include "shell/game.h"
#include "shell/ghost_race.h"
#include "shell/test_play.h"
#include "session/ghost_replay.h"
#include "session/input_script.h"
#include "sim_run_support.h"
#include "../support/world_fixture.h"

namespace tess {
namespace {

using simtest::builtData;
using simtest::haveData;

std::vector<int> wordsOfFile(const std::string& path, ReplayStart* start = nullptr) {
  InputScript script;
  ScriptError error;
  EXPECT_TRUE(readInputScriptFile(path, script, error)) << path << ": " << error.what;
  if (start) *start = script.start;
  std::vector<int> words;
  for (std::int64_t p = 0; p < script.totalPasses; ++p) words.push_back(script.wordAt(p));
  return words;
}

std::vector<int> delayed(std::vector<int> words, int passes) {
  words.insert(words.begin(), static_cast<std::size_t>(passes), 0);
  return words;
}

GhostRace::WordAt wordsAt(const std::vector<int>& words) {
  return [&words](std::int64_t pass) { return words.at(static_cast<std::size_t>(pass)); };
}

// The player's game on the recording face, as the programs hold it.
class GhostRaceTest : public WorldTest {
protected:
  void SetUp() override {
    if (!haveData()) GTEST_SKIP() << "no built data folder";
    fake.dataRoot = builtData().string();
    fake.recording = false;
    WorldTest::SetUp();
  }
  void TearDown() override {
    shutDownGame();
    WorldTest::TearDown();
  }
  void startRun(const std::vector<int>& words, const ReplayStart& start = {}) {
    fake = RecordingBackend{};  // its pad words from the first again
    fake.dataRoot = builtData().string();
    fake.recording = false;
    fake.padWords = words;
    installBackend(&fake);
    ASSERT_EQ(startUpGame(GameOptions{true, 1}, world), 0);
    if (start.given) {
      ASSERT_TRUE(startTestPlay(start.stage, start.atTile, start.column, start.row, world, start.doorCamera));
    }
  }
};

// Nothing the ghost does reaches the player's face, and neither game sees the other's console,
// though the ghost's data is missing a file (its reader says so on its own console).
TEST_F(GhostRaceTest, TheGhostLeavesThePlayersFaceAndConsoleAlone) {
  simtest::ScratchDir scratch("ghost_side");
  const std::filesystem::path ghostData = scratch.copyOfData();
  std::filesystem::remove(ghostData / "stage" / "event.dat");
  const std::vector<int> words = wordsOfFile(TESSERA_SOURCE_DIR "/docs/scripts/route_stage1.txt");
  startRun(words);
  consolePrint("the player's own line");
  GhostRace ghost(ghostData.string(), wordsAt(words), static_cast<std::int64_t>(words.size()), 1, GhostStart{});
  std::string why;
  ASSERT_TRUE(ghost.start(why)) << why;
  fake.recording = true;
  for (int pass = 0; pass < 120; ++pass) {
    fake.forget();
    ASSERT_TRUE(ghost.step());
    ASSERT_TRUE(fake.calls.empty()) << "pass " << pass << ": the ghost called the player's face: " << fake.calls[0].op;
    ASSERT_TRUE(runMainLoopPass(world));
    ASSERT_EQ(consoleLineCount(), 1) << "pass " << pass;
    ASSERT_STREQ(consoleLine(0), "the player's own line");
  }
  EXPECT_EQ(installedBackend(), &fake);
  EXPECT_EQ(ghost.world().GameState, StatePlay);
}

// The route through stage 1's door, one of the two held back at the title: at the door the split
// is the passes between them, the ghost's world ends with its words and shows no more.
TEST_F(GhostRaceTest, ADoorBothTookSaysHowFarAheadOrBehindThePlayerIs) {
  const std::vector<int> route = wordsOfFile(TESSERA_SOURCE_DIR "/docs/scripts/route_stage1.txt");
  struct Case {
    int runDelay, ghostDelay;
  };
  for (const Case& c : {Case{0, 30}, Case{45, 0}}) {
    SCOPED_TRACE("run held " + std::to_string(c.runDelay) + ", ghost held " + std::to_string(c.ghostDelay));
    const std::vector<int> runWords = delayed(route, c.runDelay), ghostWords = delayed(route, c.ghostDelay);
    startRun(runWords);
    GhostRace ghost(builtData().string(), wordsAt(ghostWords), static_cast<std::int64_t>(ghostWords.size()), 1,
                    GhostStart{});
    std::string why;
    ASSERT_TRUE(ghost.start(why)) << why;
    std::vector<DoorSplit> splits;
    const std::int64_t passes = static_cast<std::int64_t>(std::max(runWords.size(), ghostWords.size()));
    for (std::int64_t pass = 0; pass < passes + 5; ++pass) {
      EXPECT_EQ(ghost.step(), pass < static_cast<std::int64_t>(ghostWords.size())) << pass;
      ASSERT_TRUE(runMainLoopPass(world));
      ghost.noteRun(world, pass);
      DoorSplit split;
      if (ghost.takeSplit(split)) splits.push_back(split);
    }
    EXPECT_FALSE(ghost.shown());
    EXPECT_EQ(ghost.passesPlayed(), static_cast<std::int64_t>(ghostWords.size()));
    ASSERT_EQ(splits.size(), 1u);
    EXPECT_EQ(splits[0].door.from, 1);
    EXPECT_EQ(splits[0].door.to, 2);
    EXPECT_EQ(splits[0].ticks(), c.runDelay - c.ghostDelay);
    EXPECT_EQ(splits[0].runPass - c.runDelay, splits[0].ghostPass - c.ghostDelay);
    shutDownGame();
    resetWorld(world);
  }
}

// F5: the ghost starts its run again from its start and plays it as the first time.
TEST_F(GhostRaceTest, ARestartedGhostPlaysItsRunAgainFromItsStart) {
  const std::vector<int> words = wordsOfFile(TESSERA_SOURCE_DIR "/docs/scripts/route_stage1.txt");
  startRun(words);
  GhostRace ghost(builtData().string(), wordsAt(words), static_cast<std::int64_t>(words.size()), 1, GhostStart{});
  std::string why;
  ASSERT_TRUE(ghost.start(why)) << why;
  auto play = [&](int passes) {
    std::vector<std::string> seen;
    for (int p = 0; p < passes; ++p) {
      EXPECT_TRUE(ghost.step());
      seen.push_back(ghostDumpText(ghost.world()) + " " + std::to_string(ghost.world().GameState));
    }
    return seen;
  };
  const std::vector<std::string> first = play(400);
  ASSERT_EQ(ghost.world().GameState, StatePlay);
  ASSERT_TRUE(ghost.restart(why)) << why;
  EXPECT_EQ(ghost.passesPlayed(), 0);
  EXPECT_EQ(ghost.world().GameState, StateTitle);
  EXPECT_EQ(play(400), first);
}

// A ghost of the player's own moves is drawn exactly over the player's hero, cell for cell, and
// not at all while the two are in different stages.
TEST_F(GhostRaceTest, TheGhostsHeroIsPlacedWhereThePlayersIsDrawn) {
  ReplayStart start;
  const std::vector<int> words = wordsOfFile(TESSERA_SOURCE_DIR "/replays/stage2/to_the_door.txt", &start);
  ASSERT_TRUE(start.given);
  startRun(words, start);
  GhostRace ghost(builtData().string(), wordsAt(words), static_cast<std::int64_t>(words.size()), 1,
                  GhostStart{start.given, start.stage, start.atTile, start.column, start.row, start.doorCamera});
  std::string why;
  ASSERT_TRUE(ghost.start(why)) << why;
  int drawn = 0;
  for (std::size_t pass = 0; pass < words.size(); ++pass) {
    ASSERT_TRUE(ghost.step());
    ASSERT_TRUE(runMainLoopPass(world));
    GhostSprite sprite;
    ASSERT_TRUE(ghostSprite(ghost.world(), world, sprite)) << pass;
    const Chara& p = player(world);
    ASSERT_EQ(sprite.handle, animationImage(p)) << pass;
    ASSERT_EQ(sprite.x, p.ScreenX) << pass;
    ASSERT_EQ(sprite.y, p.ScreenY) << pass;
    ASSERT_EQ(sprite.mirrored, p.Facing != 1) << pass;
    ++drawn;
  }
  EXPECT_EQ(drawn, static_cast<int>(words.size()));
  // The player goes on alone into the next stage, the ghost stays behind in stage 2's last pass.
  OwnWorld held;
  held.world = ghost.world();
  held.world.currentStage.StageNumber = world.currentStage.StageNumber + 1;
  GhostSprite sprite;
  EXPECT_FALSE(ghostSprite(held.world, world, sprite));
  held.world = ghost.world();
  held.world.GameState = StateTitle;
  EXPECT_FALSE(ghostSprite(held.world, world, sprite));
}

}  // namespace
}  // namespace tess
