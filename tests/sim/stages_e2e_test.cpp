// Stages as data, end to end through the headless runner: a stage file that restates the
// built-in stages plays and draws the route exactly as no file does; a stage of the test's own,
// started with --stage/--at, stands its guards and warden where the file says (without --at the
// hero stands on its StartX/StartY), starts again on the same spot after a death and is left
// through its door; a saved replay plays back clean on the same data and names the first pass
// that changed on changed data.
#include "sim_run_support.h"

#include <cmath>
#include <regex>
#include <string>

namespace {

using namespace simtest;

std::string crlf(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

using tess::readFile;
using tess::writeFile;

// The built-in definitions 1 and 2, written out.
const std::string BuiltInStages = crlf(
    "[Stage]\n"
    "StageNumber=1\n"
    "TileImageFile=media\\stage01.png\n"
    "PassFile=stage\\stage01pass.dat\n"
    "MapFile=stage\\stage01.dat\n"
    "MapRows=40\n"
    "BackgroundImage=media\\bg_image01.jpg\n"
    "BgmNumber=1\n"
    "StartX=55\n"
    "StartY=200\n"
    "EnemyCount=10\n"
    "BossIndex=10\n"
    "ActiveCount=11\n"
    "EventCount=1\n"
    "MarkerImage=media\\tes.bmp\n"
    "[/Stage]\n"
    "[Stage]\n"
    "StageNumber=2\n"
    "TileImageFile=media\\stage01.png\n"
    "PassFile=stage\\stage01pass.dat\n"
    "MapFile=stage\\stage0102.dat\n"
    "MapRows=17\n"
    "BgmNumber=1\n"
    "StartX=0\n"
    "StartY=0\n"
    "EnemyCount=0\n"
    "BossIndex=0\n"
    "ActiveCount=0\n"
    "EventCount=0\n"
    "[/Stage]\n");

// Stage 5 of the test's own: 20 rows of air over a rock floor from row 15, with lava under
// columns 0 to 3; two guards, the warden, and a door at column 12, row 14 into stage 2.
constexpr int DoorColumn = 12;
const std::string TestStage = crlf(
    "[Stage]\n"
    "StageNumber=5\n"
    "TileImageFile=media\\stage01.png\n"
    "PassFile=stage\\stage01pass.dat\n"
    "MapFile=stage\\test05.dat\n"
    "MapRows=20\n"
    "BgmNumber=1\n"
    "StartX=200\n"
    "StartY=300\n"
    "EnemyCount=2\n"
    "Enemy=1500,380\n"
    "Enemy=1900,380\n"
    "BossIndex=2\n"
    "Boss=2600,300\n"
    "ActiveCount=3\n"
    "EventCount=1\n"
    "MarkerImage=media\\tes.bmp\n"
    "[/Stage]\n");
const std::string TestStageDoor = crlf(
    "[Event]\n"
    "StageID=5\n"
    "EventID=0\n"
    "PosX=12\n"
    "PosY=14\n"
    "EventType_Move=1\n"
    "ChangeStage=2,11,2\n"
    "[/Event]\n");

std::string testStageMap() {
  std::string map;
  for (int r = 0; r < 20; ++r) {
    std::string row(400, r < 15 ? '0' : '1');
    if (r == 15) row.replace(0, 4, "2222");
    map += row + "\r\n";
  }
  return map;
}

// A data folder with the test's stage 5 in it.
fs::path dataWithTestStage(const ScratchDir& dir) {
  const fs::path data = dir.copyOfData();
  writeFile(data / "stage" / "stages.dat", TestStage);
  writeFile(data / "stage" / "test05.dat", testStageMap());
  writeFile(data / "stage" / "event.dat", readFile(data / "stage" / "event.dat") + TestStageDoor);
  return data;
}

TEST(StagesE2e, AFileRestatingTheBuiltInStagesPlaysTheRouteAsNoFile) {
  if (!haveData()) GTEST_SKIP() << "no game data in " << builtData();
  const std::string route = readFile(fs::path(TESSERA_SOURCE_DIR) / "docs" / "scripts" / "route_stage1.txt");
  ScratchDir dir("stages_restated");
  const fs::path data = dir.copyOfData();
  // The pictures as well as the dump: the background and the door's marker are in no dump. Pass
  // 100 is stage 1 with its background, 1785 its door's marker beside the hero, 1865 stage 2.
  const int shots[] = {100, 1785, 1865};
  const auto shotsAs = [&](const std::string& name) {
    std::string args;
    for (int pass : shots)
      args += " --screenshot " + std::to_string(pass) + ":'" +
              (dir.path() / (name + std::to_string(pass) + ".png")).string() + "'";
    return args;
  };
  fs::remove(data / "stage" / "stages.dat");
  const SimRun without = runSim(dir, route, data, shotsAs("without"));
  writeFile(data / "stage" / "stages.dat", BuiltInStages);
  const SimRun with = runSim(dir, route, data, shotsAs("with"));
  ASSERT_EQ(without.exitCode, 0) << without.stderrText;
  ASSERT_EQ(with.exitCode, 0) << with.stderrText;
  ASSERT_EQ(with.passes.size(), without.passes.size());
  // the route reaches stage 2, so both definitions are played
  EXPECT_EQ(without.passes.back()["stage"]["StageNumber"], 2);
  EXPECT_EQ(without.at(1785)["stage"]["StageNumber"], 1);
  for (std::size_t i = 0; i < with.passes.size(); ++i) ASSERT_EQ(with.at(i), without.at(i)) << "pass " << i;
  for (int pass : shots) {
    const std::string a = readFile(dir.path() / ("without" + std::to_string(pass) + ".png"));
    EXPECT_FALSE(a.empty()) << "no picture of pass " << pass;
    EXPECT_EQ(readFile(dir.path() / ("with" + std::to_string(pass) + ".png")), a) << "the picture of pass " << pass;
  }
}

TEST(StagesE2e, ATestStageStartsOnItsTilePlacedFromTheFileAndIsLeftThroughItsDoor) {
  if (!haveData()) GTEST_SKIP() << "no game data in " << builtData();
  const ShippedValues shipped = readShippedValues(builtData());
  ScratchDir dir("stages_test_play");
  const fs::path data = dataWithTestStage(dir);
  const SimRun run = runSim(dir, "200 right\n", data, "--no-render --stage 5 --at 5,10");
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  ASSERT_FALSE(run.passes.empty());
  // the first pass is already play, in stage 5, with the stage's music and empty magic slots
  const Json& first = run.at(0);
  EXPECT_EQ(first["GameState"], 2);
  EXPECT_EQ(first["playStarted"], 1);
  EXPECT_EQ(first["stage"]["StageNumber"], 5);
  EXPECT_EQ(first["sound"]["started"], Json::array({"bgm"}));
  for (const Json& slot : first["magicSlots"]) EXPECT_EQ(slot["occupied"], 0);
  // the hero where a door onto column 5, row 10 puts them (the first pass's speeds move them next)
  EXPECT_EQ(first["player"]["X"].get<double>(), 5 * 32 - shipped.standX1);
  EXPECT_EQ(first["player"]["Y"].get<double>(), 10 * 32 - shipped.standY1);
  // guards and warden where the Enemy= and Boss= lines put them
  EXPECT_NEAR(first["enemies"][0]["X"].get<double>(), 1500, 3.0);
  EXPECT_NEAR(first["enemies"][1]["X"].get<double>(), 1900, 3.0);
  EXPECT_EQ(first["enemies"][2]["X"], 2600);
  EXPECT_EQ(first["enemies"][2]["Maxlife"], 1200);
  // walking right reaches the door and stage 2
  std::size_t change = 0;
  for (std::size_t i = 1; i < run.passes.size() && change == 0; ++i)
    if (run.at(i)["stage"]["StageNumber"] == 2) change = i;
  ASSERT_GT(change, 0u) << "the hero never reached the door; last pass: " << run.passes.back()["player"].dump();
  const Json& before = run.at(change - 1)["player"];
  EXPECT_GE(before["HitRight"].get<double>(), DoorColumn * 32.0 - 4.0);
  EXPECT_NEAR(run.at(change)["player"]["X"].get<double>(), 2 * 32 - shipped.standX1, 8.0);
}

TEST(StagesE2e, WithoutAtTheTestPlayStartsWhereTheStageSays) {
  if (!haveData()) GTEST_SKIP() << "no game data in " << builtData();
  ScratchDir dir("stages_test_start");
  const fs::path data = dataWithTestStage(dir);
  const SimRun run = runSim(dir, "5 -\n", data, "--no-render --stage 5");
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  ASSERT_FALSE(run.passes.empty());
  const Json& first = run.at(0);
  EXPECT_EQ(first["GameState"], 2);
  EXPECT_EQ(first["stage"]["StageNumber"], 5);
  // StartX=200, StartY=300 of the file's block
  EXPECT_EQ(first["player"]["X"].get<double>(), 200.0);
  EXPECT_EQ(first["player"]["Y"].get<double>(), 300.0);
}

// "No warden" written as a block without BossIndex and Boss= lines, whose ActiveCount counts the
// guards only, plays pass for pass as BossIndex=-1: no slot is given the warden (before, the
// missing BossIndex put the warden over guard 0).
TEST(StagesE2e, AStageWithoutBossLinesPlaysWithoutAWardenAsBossIndexMinusOne) {
  if (!haveData()) GTEST_SKIP() << "no game data in " << builtData();
  const std::string warden = crlf("BossIndex=2\nBoss=2600,300\nActiveCount=3\n");
  ASSERT_NE(TestStage.find(warden), std::string::npos);
  const std::string script = "40 right\n10 z\n60 right\n";
  std::vector<SimRun> runs;
  for (const std::string& noWarden : {crlf("BossIndex=-1\nActiveCount=2\n"), crlf("ActiveCount=2\n")}) {
    ScratchDir dir("stages_test_no_warden");
    const fs::path data = dataWithTestStage(dir);
    std::string stages = TestStage;
    writeFile(data / "stage" / "stages.dat", stages.replace(stages.find(warden), warden.size(), noWarden));
    runs.push_back(runSim(dir, script, data, "--no-render --stage 5"));
    ASSERT_EQ(runs.back().exitCode, 0) << runs.back().stderrText;
    const Json& first = runs.back().at(0);
    EXPECT_EQ(first["stage"]["BossIndex"], -1);
    for (const Json& e : first["enemies"]) EXPECT_NE(e["Maxlife"], 1200) << "a warden in slot " << e["slot"];
    for (int guard : {0, 1}) EXPECT_EQ(first["enemies"][guard]["Maxlife"], 200) << "guard " << guard;
  }
  ASSERT_EQ(runs[0].passes.size(), runs[1].passes.size());
  for (std::size_t i = 0; i < runs[0].passes.size(); ++i) ASSERT_EQ(runs[0].at(i), runs[1].at(i)) << "pass " << i;
}

TEST(StagesE2e, ADeathInTestPlayStartsAgainOnTheSameSpot) {
  if (!haveData()) GTEST_SKIP() << "no game data in " << builtData();
  const ShippedValues shipped = readShippedValues(builtData());
  ScratchDir dir("stages_test_death");
  const fs::path data = dataWithTestStage(dir);
  // over the lava of columns 0 to 3
  const SimRun run = runSim(dir, "400 -\n", data, "--no-render --stage 5 --at 1,10");
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  std::size_t restart = 0;
  for (std::size_t i = 0; i + 1 < run.passes.size() && restart == 0; ++i)
    if (run.at(i)["GameState"] == 3) restart = i;
  ASSERT_GT(restart, 0u) << "the hero never died in the lava";
  // the pass after the death is the restart
  const Json& back = run.at(restart + 1)["player"];
  EXPECT_EQ(back["X"].get<double>(), 1 * 32 - shipped.standX1);
  EXPECT_EQ(back["Y"].get<double>(), 10 * 32 - shipped.standY1);
  EXPECT_EQ(back["Life"], back["Maxlife"]);
  EXPECT_EQ(run.at(restart + 1)["stage"]["StageNumber"], 5);
}

// Stage 6 of the test's own, all lava under 15 rows of air, entered from stage 5 through a
// door onto its column 5, row 10: the hero falls in and dies there.
const std::string LavaStage = crlf(
    "[Stage]\n"
    "StageNumber=6\n"
    "TileImageFile=media\\stage01.png\n"
    "PassFile=stage\\stage01pass.dat\n"
    "MapFile=stage\\test06.dat\n"
    "MapRows=20\n"
    "BgmNumber=1\n"
    "StartX=200\n"
    "StartY=300\n"
    "EnemyCount=0\n"
    "BossIndex=0\n"
    "ActiveCount=0\n"
    "EventCount=0\n"
    "[/Stage]\n");

fs::path dataWithDoorIntoLava(const ScratchDir& dir) {
  const fs::path data = dataWithTestStage(dir);
  writeFile(data / "stage" / "stages.dat", TestStage + LavaStage);
  std::string map;
  for (int r = 0; r < 20; ++r) map += std::string(400, r < 15 ? '0' : '2') + "\r\n";
  writeFile(data / "stage" / "test06.dat", map);
  std::string events = readFile(data / "stage" / "event.dat");
  events.replace(events.rfind("ChangeStage=2,11,2"), 18, "ChangeStage=5,10,6");  // the test door, last
  writeFile(data / "stage" / "event.dat", events);
  return data;
}

// The first pass at which `pred` holds, or 0.
template <typename Pred>
std::size_t firstPass(const SimRun& run, std::size_t from, Pred pred) {
  for (std::size_t i = from; i < run.passes.size(); ++i)
    if (pred(run.at(i))) return i;
  return 0;
}

// A test play left through a door, then a death in the stage behind it: the restart goes back
// to the test spot in the test play's own stage, not to that spot in the stage of the death.
TEST(StagesE2e, ADeathAfterADoorInTestPlayStartsAgainInTheTestStage) {
  if (!haveData()) GTEST_SKIP() << "no game data in " << builtData();
  const ShippedValues shipped = readShippedValues(builtData());
  ScratchDir dir("stages_door_death");
  const fs::path data = dataWithDoorIntoLava(dir);
  const SimRun run = runSim(dir, "200 right\n200 -\n", data, "--no-render --stage 5 --at 5,10");
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  const std::size_t door = firstPass(run, 0, [](const Json& j) { return j["stage"]["StageNumber"] == 6; });
  ASSERT_GT(door, 0u) << "the hero never went through the door";
  const std::size_t death = firstPass(run, door, [](const Json& j) { return j["GameState"] == 3; });
  ASSERT_GT(death, 0u) << "the hero never died in stage 6's lava";
  EXPECT_EQ(run.at(death)["stage"]["StageNumber"], 6);
  const Json& back = run.at(death + 1);
  EXPECT_EQ(back["stage"]["StageNumber"], 5);
  EXPECT_EQ(back["stage"]["MapFile"], "stage\\test05.dat");
  EXPECT_EQ(back["player"]["X"].get<double>(), 5 * 32 - shipped.standX1);
  EXPECT_EQ(back["player"]["Y"].get<double>(), 10 * 32 - shipped.standY1);
}

// After a test play, "Title" and a new game are no test play: a death there starts again at
// stage 1's start, in stage 1.
TEST(StagesE2e, ANewGameFromTheTitleAfterATestPlayIsAGameFromStageOne) {
  if (!haveData()) GTEST_SKIP() << "no game data in " << builtData();
  ScratchDir dir("stages_new_game");
  const fs::path data = dataWithTestStage(dir);
  // pause, "Title" (two rows down), its "OK"; then "Start", Heal three times, "OK", and a walk
  // off the start ledge into the first valley
  const std::string script = "10 -\n1 esc\n5 -\n1 down\n1 -\n1 down\n1 -\n1 z\n5 -\n1 z\n5 -\n"
                             "1 z\n1 -\n1 z\n1 -\n1 z\n1 -\n1 z\n1 -\n1 up\n1 -\n1 z\n20 -\n1200 right\n30 -\n";
  const SimRun run = runSim(dir, script, data, "--no-render --stage 5 --at 5,10");
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  const std::size_t title = firstPass(run, 0, [](const Json& j) { return j["GameState"] == 1; });
  ASSERT_GT(title, 0u) << "the pause menu's Title never reached the title";
  const std::size_t play = firstPass(run, title, [](const Json& j) { return j["GameState"] == 2; });
  ASSERT_GT(play, 0u) << "the new game never started";
  EXPECT_EQ(run.at(play)["stage"]["StageNumber"], 1);
  const std::size_t death = firstPass(run, play, [](const Json& j) { return j["GameState"] == 3; });
  ASSERT_GT(death, 0u) << "the hero never died in stage 1";
  const Json& back = run.at(death + 1);
  EXPECT_EQ(back["GameState"], 2);
  EXPECT_EQ(back["stage"]["StageNumber"], 1);
  EXPECT_EQ(back["player"]["X"].get<double>(), 55.0);
  EXPECT_EQ(back["player"]["Y"].get<double>(), 200.0);
}

TEST(StagesE2e, TheStageOptionsRefuseWhatTheyCannotStart) {
  if (!haveData()) GTEST_SKIP() << "no game data in " << builtData();
  ScratchDir dir("stages_refused");
  const fs::path data = dataWithTestStage(dir);
  struct Case {
    std::string extra, says;
  };
  for (const Case& c : {Case{"--stage 7", "stage 7 has no map"},
                        Case{"--stage 2", "stage 2 has no start: give the tile to start on with --at COL,ROW"}, Case{"--stage 10", "--stage 10 is out of range"},
                        Case{"--at 3,4", "--at needs --stage"}, Case{"--stage 5 --at 400,2", "--at takes COL,ROW"},
                        Case{"--stage 5 --at 3", "--at takes COL,ROW"}}) {
    const SimRun run = runSim(dir, "10 -\n", data, "--no-render " + c.extra);
    EXPECT_EQ(run.exitCode, 2) << c.extra;
    EXPECT_NE(run.stderrText.find(c.says), std::string::npos) << c.extra << ": " << run.stderrText;
  }
}

// Runs tessera-sim with `args` and gives its exit code; its stderr goes to `err`.
int sim(const std::string& args, const fs::path& err) {
  const std::string command = std::string("'") + TESSERA_SIM + "' " + args + " 2>'" + err.string() + "'";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(StagesE2e, ASavedReplayPlaysBackCleanAndNamesThePassThatChangedOnChangedData) {
  if (!haveData()) GTEST_SKIP() << "no game data in " << builtData();
  ScratchDir dir("stages_replay");
  const fs::path data = dataWithTestStage(dir);
  const fs::path script = dir.path() / "walk.txt", replay = dir.path() / "replay.txt", err = dir.path() / "err.txt";
  writeFile(script, "130 right\n10 z\n100 -\n");
  const std::string on = "--no-render --data '" + data.string() + "' ";
  ASSERT_EQ(sim(on + "--input '" + script.string() + "' --stage 5 --at 5,10 --save-replay '" + replay.string() + "'",
                err),
            0)
      << readFile(err);
  const std::string saved = readFile(replay);
  EXPECT_NE(saved.find("# seed: 1\n"), std::string::npos) << saved;
  EXPECT_NE(saved.find("# stage: 5 at 5,10\n"), std::string::npos) << saved;
  EXPECT_NE(saved.find("# passes: 240\n"), std::string::npos) << saved;
  // a check at the end of every 60 passes and one at the last
  for (const char* check : {"# check: 59 ", "# check: 119 ", "# check: 179 ", "# check: 239 "})
    EXPECT_NE(saved.find(check), std::string::npos) << check << " in\n" << saved;

  EXPECT_EQ(sim(on + "--replay '" + replay.string() + "'", err), 0) << readFile(err);
  EXPECT_EQ(readFile(err), "");
  // the same run, dumped, from the replay and from the script
  const fs::path a = dir.path() / "a.jsonl", b = dir.path() / "b.jsonl";
  ASSERT_EQ(sim(on + "--replay '" + replay.string() + "' --dump '" + a.string() + "'", err), 0);
  ASSERT_EQ(sim(on + "--input '" + script.string() + "' --stage 5 --at 5,10 --dump '" + b.string() + "'", err), 0);
  EXPECT_EQ(readFile(a), readFile(b));

  // the second guard moved: the run differs from when it met the hero's view, and says so once
  std::string stages = readFile(data / "stage" / "stages.dat");
  stages.replace(stages.find("Enemy=1900,380"), 14, "Enemy=1200,380");
  writeFile(data / "stage" / "stages.dat", stages);
  EXPECT_EQ(sim(on + "--replay '" + replay.string() + "'", err), 3);
  const std::string said = readFile(err);
  std::smatch m;
  ASSERT_TRUE(std::regex_search(said, m,
                                std::regex("replay differs from its recording at pass ([0-9]+): the data or the game "
                                           "changed since it was recorded\n")))
      << said;
  EXPECT_EQ(std::stoi(m[1]) % 60, 59);
  EXPECT_EQ(said.find("replay differs", m.position(0) + 1), std::string::npos) << "said more than once: " << said;
}

TEST(StagesE2e, AReplayWithoutChecksPlaysAsBefore) {
  if (!haveData()) GTEST_SKIP() << "no game data in " << builtData();
  ScratchDir dir("stages_unchecked");
  const fs::path replay = dir.path() / "old.txt", err = dir.path() / "err.txt";
  writeFile(replay, "# seed: 7\n# passes: 30\n30 -\n");
  EXPECT_EQ(sim("--no-render --data '" + builtData().string() + "' --replay '" + replay.string() + "'", err), 0)
      << readFile(err);
  EXPECT_EQ(readFile(err), "");
}

// Test play leaves the camera where a door onto the spot leaves it: at (0, 0) for a spot on the
// first screen (the door of stage 1 into stage 2, at tile 2,11), framed on a spot beyond it. A
// replay recorded before says no "# camera: door" and keeps the framing it was recorded with.
TEST(StagesE2e, TestPlayFramesTheSpotAsADoorDoes) {
  if (!haveData()) GTEST_SKIP() << "no game data in " << builtData();
  const ShippedValues shipped = readShippedValues(builtData());
  ScratchDir dir("stages_camera");
  const fs::path dump = dir.path() / "d.jsonl", err = dir.path() / "err.txt", replay = dir.path() / "r.txt";
  auto firstCamera = [&](const std::string& args) {
    EXPECT_EQ(sim("--no-render --data '" + builtData().string() + "' --dump '" + dump.string() + "' " + args, err), 0)
        << args << ": " << readFile(err);
    std::ifstream in(dump);
    std::string line;
    std::getline(in, line);
    const Json camera = Json::parse(line)["camera"];
    return std::pair<int, int>{camera["X"], camera["Y"]};
  };
  EXPECT_EQ(firstCamera("--frames 1 --stage 2 --at 2,11"), (std::pair<int, int>{0, 0}));
  const int farX = 100 * 32 - shipped.standX1, farY = 11 * 32 - shipped.standY1;
  EXPECT_EQ(firstCamera("--frames 1 --stage 2 --at 100,11"), (std::pair<int, int>{farX - 256, farY - 240}));

  writeFile(replay, "# seed: 1\n# stage: 2 at 2,11\n2 -\n");
  EXPECT_EQ(firstCamera("--replay '" + replay.string() + "'"), (std::pair<int, int>{0, 11 * 32 - shipped.standY1 - 240}));
  ASSERT_EQ(sim("--no-render --data '" + builtData().string() + "' --stage 2 --at 2,11 --frames 2 --save-replay '" +
                    replay.string() + "'",
                err),
            0);
  EXPECT_NE(readFile(replay).find("# stage: 2 at 2,11\n# camera: door\n"), std::string::npos) << readFile(replay);
  EXPECT_EQ(firstCamera("--replay '" + replay.string() + "'"), (std::pair<int, int>{0, 0}));
}

}  // namespace
