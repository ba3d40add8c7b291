// Stage 1 crossed from start to exit through the headless runner, on the shipped data, with the
// route kept under docs/scripts (the one the screenshots are taken on): east past the ten
// guards, down the shaft, west through the cave to the warden's hall, the warden felled by the
// sword, and out through the door into stage 2.
#include "sim_run_support.h"

#include <algorithm>
#include <regex>
#include <string>

namespace {

using namespace simtest;

constexpr int WardenSlot = 10;
constexpr int WardenDefence = 70;  // set by the game
constexpr int ScreenWidth = 640, ScreenHeight = 480;
const char* const Remake = " (after a change to the stages, the hero or the enemies the route no longer plays the "
                           "same: remake it with docs/scripts/remake.sh --plan)";

struct Route {
  std::string script;
  long wardenShot = -1, stageTwoShot = -1;
};

Route readRoute() {
  Route r;
  r.script = tess::readFile(fs::path(TESSERA_SOURCE_DIR) / "docs" / "scripts" / "route_stage1.txt");
  std::smatch m;
  if (std::regex_search(r.script, m, std::regex("# shot warden ([0-9]+)"))) r.wardenShot = std::stol(m[1]);
  if (std::regex_search(r.script, m, std::regex("# shot stage2 ([0-9]+)"))) r.stageTwoShot = std::stol(m[1]);
  return r;
}

TEST(CrossingE2e, StageOneFromStartThroughTheWardenToStageTwo) {
  if (!haveData()) GTEST_SKIP() << "no game data in " << builtData();
  const Route route = readRoute();
  ASSERT_FALSE(route.script.empty());
  ASSERT_GT(route.wardenShot, 0);
  ASSERT_GT(route.stageTwoShot, route.wardenShot);
  const ShippedValues shipped = readShippedValues(builtData());

  ScratchDir dir("crossing");
  const SimRun run = runSim(dir, route.script, builtData());
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  ASSERT_GT(run.passes.size(), static_cast<std::size_t>(route.stageTwoShot));

  const int stroke = std::max(1, shipped.attackDamage - WardenDefence);
  std::size_t change = 0, wardenDown = 0;
  float farthestEast = 0.0f, deepest = 0.0f;
  for (std::size_t i = IntoPlayPasses; i < run.passes.size() && change == 0; ++i) {
    const Json& now = run.at(i);
    const Json& before = run.at(i - 1);
    ASSERT_EQ(now["GameState"], 2) << "pass " << i << Remake;
    ASSERT_GT(now["player"]["Life"].get<int>(), 0) << "pass " << i << Remake;
    if (now["stage"]["StageNumber"] != 1) {
      change = i;
      break;
    }
    farthestEast = std::max(farthestEast, now["player"]["X"].get<float>());
    deepest = std::max(deepest, now["player"]["Y"].get<float>());
    // the warden loses life only to sword strokes, each the attack minus its defence
    const int lost = before["enemies"][WardenSlot]["Life"].get<int>() - now["enemies"][WardenSlot]["Life"].get<int>();
    if (lost != 0) {
      EXPECT_EQ(lost, stroke) << "pass " << i;
      EXPECT_EQ(now["player"]["MotionID"], AttackMotion) << "pass " << i;
    }
    if (wardenDown == 0 && now["enemies"][WardenSlot]["Life"].get<int>() <= 0) {
      wardenDown = i;
      EXPECT_EQ(now["enemies"][WardenSlot]["Alive"], 0);
    }
  }
  EXPECT_GT(farthestEast, 3500.0f) << "the route leads to the shaft at the east end";
  EXPECT_GT(deepest, 900.0f) << "and down into the cave";
  ASSERT_NE(wardenDown, 0u) << "the warden was never felled" << Remake;
  ASSERT_NE(change, 0u) << "the door was never reached" << Remake;
  EXPECT_GT(change, wardenDown);

  // the door opened when the hit box of the pass before touched its spot
  const Json& touching = run.at(change - 1)["player"];
  const float doorX = static_cast<float>(shipped.doorPosX * 32), doorY = static_cast<float>(shipped.doorPosY * 32);
  EXPECT_LE(touching["HitLeft"].get<float>(), doorX);
  EXPECT_GE(touching["HitRight"].get<float>(), doorX);
  EXPECT_LE(touching["HitTop"].get<float>(), doorY);
  EXPECT_GE(touching["HitBottom"].get<float>(), doorY);
  const Json& arrived = run.at(change);
  EXPECT_EQ(arrived["stage"]["StageNumber"], shipped.doorTargetStage);
  EXPECT_EQ(arrived["stage"]["MapFile"], "stage\\stage0102.dat");
  EXPECT_EQ(arrived["stage"]["ActiveCount"], 4);  // stage 2: three guards and the warden
  EXPECT_EQ(arrived["player"]["X"], static_cast<float>(shipped.doorTargetX * 32 - shipped.standX1));

  // the pictures are taken where they show what they are named after
  const Json& shot = run.at(static_cast<std::size_t>(route.wardenShot));
  const float wardenOnScreenX = shot["enemies"][WardenSlot]["X"].get<float>() - shot["camera"]["X"].get<float>();
  const float wardenOnScreenY = shot["enemies"][WardenSlot]["Y"].get<float>() - shot["camera"]["Y"].get<float>();
  EXPECT_EQ(shot["stage"]["StageNumber"], 1);
  EXPECT_EQ(shot["enemies"][WardenSlot]["Alive"], 1);
  EXPECT_GT(wardenOnScreenX, 60.0f);
  EXPECT_LT(wardenOnScreenX, ScreenWidth - 60.0f);
  EXPECT_GT(wardenOnScreenY, 90.0f);
  EXPECT_LT(wardenOnScreenY, ScreenHeight - 90.0f);
  EXPECT_EQ(run.at(static_cast<std::size_t>(route.stageTwoShot))["stage"]["StageNumber"], 2);
}

}  // namespace
