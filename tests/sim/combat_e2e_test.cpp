// Combat and the stage's rules through the headless runner: the hero's sword costs the guard
// below the start ledge the attack minus its defence; a fall into lava restarts stage 1 with
// every enemy as new; and the exit door (moved next to the start in a copy of the data) leads
// into stage 2.
#include "sim_run_support.h"

#include <algorithm>
#include <string>
#include <vector>


namespace {

using namespace simtest;

constexpr int GuardCount = 10;
constexpr int WardenSlot = 10;
constexpr int GuardDefence = 20;  // every guard's, set by the game
constexpr int GuardLife = 200;
constexpr int WardenLife = 1200;
constexpr float StartX = 55.0f, StartY = 200.0f;

// One run shared by the attack and the restart checks: into play, along the start ledge to
// the guard standing below its end, one sword stroke, then a jump over the guard and on into
// the lava pit of the first valley, and a while with no key after the restart.
class SwordAndLavaE2e : public ::testing::Test {
protected:
  static inline SimRun run;
  static inline ShippedValues shipped;
  static inline std::size_t attackPass = 0;  // the pass of the stroke's key

  static void SetUpTestSuite() {
    if (!haveData()) return;
    shipped = readShippedValues(builtData());
    const std::string script = std::string(IntoPlayScript) +
                               "30 -\n"
                               "56 right\n"
                               "1 z\n"
                               "30 -\n"
                               "1 up+right\n"
                               "68 right\n"
                               "72 -\n";
    attackPass = IntoPlayPasses + 30 + 56;
    ScratchDir dir("sword_and_lava");
    run = runSim(dir, script, builtData());
  }

  void SetUp() override {
    if (!haveData()) GTEST_SKIP() << "no game data in " << builtData();
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    ASSERT_GT(run.passes.size(), attackPass + 150);
  }

  static int life(const Json& pass, int slot) { return pass["enemies"][slot]["Life"]; }
};

TEST_F(SwordAndLavaE2e, OneStrokeCostsTheGuardTheAttackMinusItsDefence) {
  const int expected = std::max(1, shipped.attackDamage - GuardDefence);
  ASSERT_GT(shipped.attackDamage, 0);
  EXPECT_EQ(run.at(attackPass)["player"]["MotionID"], AttackMotion);

  // Over the stroke (and a while after it) the guard loses life exactly once, by the expected amount.
  std::vector<std::size_t> hits;
  for (std::size_t i = attackPass; i < attackPass + 30; ++i) {
    for (int slot = 1; slot <= WardenSlot; ++slot) EXPECT_EQ(life(run.at(i), slot), life(run.at(i - 1), slot)) << i;
    if (life(run.at(i), 0) != life(run.at(i - 1), 0)) hits.push_back(i);
  }
  ASSERT_EQ(hits.size(), 1u);
  const std::size_t hit = hits[0];
  EXPECT_EQ(life(run.at(hit - 1), 0), GuardLife);
  EXPECT_EQ(life(run.at(hit), 0), GuardLife - expected);
  const Json& guard = run.at(hit)["enemies"][0];
  EXPECT_GT(guard["NonDamageMode"], 0);  // briefly out of reach of a second hit
  EXPECT_EQ(guard["Alive"], 1);
  // and it is knocked back the way the hero faces
  EXPECT_EQ(run.at(hit)["player"]["Facing"], 1);
  EXPECT_GT(run.at(hit + 2)["enemies"][0]["X"].get<float>(), run.at(hit - 1)["enemies"][0]["X"].get<float>());
}

TEST_F(SwordAndLavaE2e, DeathInLavaRestartsStageOneWithEveryEnemyAsNew) {
  std::size_t death = 0;
  for (std::size_t i = attackPass; i < run.passes.size() && death == 0; ++i)
    if (run.at(i)["player"]["Life"].get<int>() <= 0) death = i;
  ASSERT_NE(death, 0u) << "the hero never died";
  const Json& dying = run.at(death);
  EXPECT_EQ(dying["GameState"], 3);
  EXPECT_EQ(dying["stage"]["StageNumber"], 1);
  EXPECT_GT(dying["camera"]["X"].get<int>(), 0);  // it died away from the start
  EXPECT_LT(life(dying, 0), GuardLife);          // the guard still bears the stroke

  const Json& back = run.at(death + 1);
  EXPECT_EQ(back["GameState"], 2);
  const Json& p = back["player"];
  EXPECT_EQ(p["X"], StartX);
  EXPECT_EQ(p["Y"], StartY);
  EXPECT_EQ(p["SpeedX"], 0);
  EXPECT_EQ(p["SpeedY"], 0);
  EXPECT_EQ(p["Life"], p["Maxlife"]);
  EXPECT_EQ(p["Alive"], 1);
  EXPECT_EQ(back["camera"]["X"], 0);
  EXPECT_EQ(back["camera"]["Y"], 0);
  for (int i = 0; i < GuardCount; ++i) {
    SCOPED_TRACE("guard " + std::to_string(i));
    const Json& g = back["enemies"][i];
    EXPECT_EQ(g["X"], 380.0f + 330.0f * static_cast<float>(i));
    EXPECT_EQ(g["Y"], 120.0f);
    EXPECT_EQ(g["Life"], GuardLife);
    EXPECT_EQ(g["Alive"], 1);
  }
  const Json& warden = back["enemies"][WardenSlot];
  EXPECT_EQ(warden["X"], 300.0f);
  EXPECT_EQ(warden["Y"], 880.0f);
  EXPECT_EQ(warden["Life"], WardenLife);
  EXPECT_EQ(back["playRunning"], 1);
  EXPECT_EQ(back["magicSlots"][0]["name"], "Heal");  // the slots stay as they were

  // Play goes on from the start: at the end the hero stands on the start ledge, alive.
  const std::size_t last = run.passes.size() - 1;
  for (std::size_t i = last - 30; i <= last; ++i) {
    EXPECT_EQ(run.at(i)["GameState"], 2) << i;
    EXPECT_EQ(run.at(i)["player"]["Life"], run.at(i)["player"]["Maxlife"]) << i;
  }
  EXPECT_EQ(run.at(last)["player"]["X"], StartX);
  EXPECT_EQ(run.at(last)["player"]["SpeedY"], 0);
  EXPECT_LT(run.at(last)["player"]["BodyBottom"].get<float>(), 320.0f);  // on the ledge, not in the valley
}

// Rewrites the door's spot in a copy of the event file, keeping every other line as shipped.
void moveDoor(const fs::path& data, int posX, int posY) {
  const fs::path file = data / "stage" / "event.dat";
  std::ifstream in(file, std::ios::binary);
  std::ostringstream out;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("PosX=", 0) == 0) line = "PosX=" + std::to_string(posX) + "\r";
    if (line.rfind("PosY=", 0) == 0) line = "PosY=" + std::to_string(posY) + "\r";
    out << line << '\n';
  }
  in.close();
  std::ofstream(file, std::ios::binary) << out.str();
}

TEST(StageChangeE2e, TheDoorLeadsIntoStageTwoAtItsTargetTile) {
  if (!haveData()) GTEST_SKIP() << "no game data in " << builtData();
  ScratchDir dir("stage_change");
  const fs::path data = dir.copyOfData();
  // the door's spot on the start ledge, 160 pixels in, where the walking hero's hit box reaches it
  constexpr int DoorColumn = 5, DoorRow = 8;
  moveDoor(data, DoorColumn, DoorRow);
  const ShippedValues v = readShippedValues(data);
  ASSERT_EQ(v.doorTargetStage, 2);

  const std::string script = std::string(IntoPlayScript) +
                             "30 -\n"
                             "24 right\n"
                             "40 -\n";
  const SimRun run = runSim(dir, script, data);
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;

  std::size_t change = 0;
  for (std::size_t i = IntoPlayPasses; i < run.passes.size() && change == 0; ++i)
    if (run.at(i)["stage"]["StageNumber"] != 1) change = i;
  ASSERT_NE(change, 0u) << "the door was never opened";
  // the hero had walked into the door's spot with the hit box of the pass before
  EXPECT_GE(run.at(change - 1)["player"]["HitRight"].get<float>(), static_cast<float>(DoorColumn * 32));

  const Json& now = run.at(change);
  EXPECT_EQ(now["GameState"], 2);
  EXPECT_EQ(now["stage"]["StageNumber"], 2);
  EXPECT_EQ(now["stage"]["MapFile"], "stage\\stage0102.dat");
  EXPECT_EQ(now["stage"]["ActiveCount"], 4);  // its three guards and the warden behind its door
  EXPECT_EQ(now["stage"]["EventCount"], 1);  // the shipped stage file gives stage 2 its door into stage 3
  EXPECT_EQ(now["camera"]["X"], 0);
  // the body's left edge on the target column; its feet in the rows of the target tile and the
  // one below it (a new stage's first frame holds the feet on the top of the row they are in)
  const Json& p = now["player"];
  const float targetLeft = static_cast<float>(v.doorTargetX * 32);
  EXPECT_EQ(p["X"], targetLeft - static_cast<float>(v.standX1));
  EXPECT_EQ(p["BodyLeft"], targetLeft);
  const float placedBottom = static_cast<float>(v.doorTargetY * 32 - v.standY1 + v.standY2);
  EXPECT_LE(p["BodyBottom"].get<float>(), placedBottom);
  EXPECT_GT(p["BodyBottom"].get<float>(), static_cast<float>(v.doorTargetY * 32));

  // then it drops onto stage 2's ground below the target tile and stands there
  const Json& last = run.passes.back();
  EXPECT_EQ(last["stage"]["StageNumber"], 2);
  EXPECT_EQ(last["player"]["X"], p["X"]);
  EXPECT_EQ(last["player"]["SpeedY"], 0);
  EXPECT_GE(last["player"]["BodyBottom"].get<float>(), placedBottom);
  EXPECT_LE(last["player"]["BodyBottom"].get<float>(), placedBottom + 3 * 32);
  EXPECT_EQ(last["player"]["Life"], last["player"]["Maxlife"]);
}

}  // namespace
