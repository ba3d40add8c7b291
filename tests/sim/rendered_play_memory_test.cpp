// Memory in rendered play through the offscreen SDL face: after one lap of warm-up no pass of
// the next lap (walking both ways, throws, casts, the door, a death, the pause screens, new
// games) allocates, and fifty game starts leave the face's image table as it was after the first.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "shell/game.h"
#include "shell/world.h"
#include "session/input_script.h"
#include "session/session_backend.h"
#include "sim_run_support.h"
#include "../support/counted_allocations.h"
#include "../support/world_fixture.h"

namespace tess {
namespace {

using simtest::builtData;
using simtest::haveData;

// Pause, Title, OK (the pause cursor already on Title), then Start and OK on the remembered
// magic screen: one new game, back in play.
const char* const NewGameScript =
    "1 esc\n1 -\n1 z\n1 -\n1 z\n5 -\n"
    "1 z\n1 -\n1 z\n30 -\n";

struct RenderedRun {
  World& world;
  InputScript script;
  std::unique_ptr<SessionBackend> face;
  std::int64_t pass = 0;

  RenderedRun(World& w, const std::string& text) : world(w) {
    ScriptError error;
    EXPECT_TRUE(parseInputScript(text, script, error)) << error.line << ": " << error.what;
    face = std::make_unique<SessionBackend>(builtData().string(), &script, SessionBackend::NoLimit);
    installBackend(face.get());
    GameOptions options;
    options.fixedSeed = true;
    EXPECT_EQ(startUpGame(options, world), 0);
  }
  ~RenderedRun() {
    shutDownGame();
    installBackend(nullptr);
  }
  bool step() {
    face->beginPass(pass++);
    return runMainLoopPass(world);
  }
};

// What one lap went through, to show that the lap still reaches every state it is meant to.
struct LapSeen {
  bool door = false, death = false, status = false, config = false, title = false, magic = false;
  bool mirrored = false, thrown = false;
  void note(const World& world) {
    door |= world.currentStage.StageNumber == 2;
    death |= player(world).Life <= 0;
    status |= world.statusPanel.open != 0;
    config |= world.configMenu.open != 0;
    title |= world.GameState == StateTitle;
    magic |= world.GameState == StateMagicScreen;
    mirrored |= world.GameState == StatePlay && player(world).Facing == -1;
    thrown |= player(world).Weapons[0].Alive != 0;
  }
  bool all() const { return door && death && status && config && title && magic && mirrored && thrown; }
};

TEST(RenderedPlayMemory, NoPassOfASecondLapThroughEveryStateAllocates) {
  OwnWorld held;
  World& world = held.world;
  if (!haveData()) GTEST_SKIP() << "no built data folder";
  const std::string lap = readFile(TESSERA_SOURCE_DIR "/tests/sim/scripts/every_state_lap.txt");
  RenderedRun run(world, lap + lap);
  const std::int64_t lapPasses = run.script.totalPasses / 2;
  long worst = 0;
  std::int64_t worstPass = -1;
  // The second lap starts from the very record the first started from: the game at its title
  // with the handles its start-up loaded. The face keeps whatever the first lap loaded.
  const World start = world;
  for (int round = 0; round < 2; ++round) {
    world = start;
    LapSeen seen;
    for (std::int64_t i = 0; i < lapPasses; ++i) {
      bool running = false;
      const long made = allocation_count::during([&] { running = run.step(); });
      ASSERT_TRUE(running) << "the game ended at pass " << run.pass;
      seen.note(world);
      if (round == 1 && made > worst) {
        worst = made;
        worstPass = i;
      }
    }
    EXPECT_TRUE(seen.all()) << "lap " << round << " missed a state: door " << seen.door << " death " << seen.death
                            << " status " << seen.status << " config " << seen.config << " title " << seen.title
                            << " magic " << seen.magic << " facing left " << seen.mirrored << " throw " << seen.thrown;
    EXPECT_EQ(world.GameState, StateTitle);
  }
  EXPECT_EQ(worst, 0) << "pass " << worstPass << " of the second lap allocated " << worst << " times";
}

TEST(RenderedPlayMemory, FiftyGameStartsLeaveTheImageTableAsOneLapLeftIt) {
  OwnWorld held;
  World& world = held.world;
  if (!haveData()) GTEST_SKIP() << "no built data folder";
  // One lap through every state (every sheet loaded, every mirrored copy made), then fifty new games.
  const std::string lap = readFile(TESSERA_SOURCE_DIR "/tests/sim/scripts/every_state_lap.txt");
  std::string text = lap;
  for (int i = 0; i < 50; ++i) text += NewGameScript;
  InputScript lapScript;
  ScriptError error;
  ASSERT_TRUE(parseInputScript(lap, lapScript, error));
  const std::int64_t lapPasses = lapScript.totalPasses;
  RenderedRun run(world, text);
  int starts = 0;
  std::size_t afterLap = 0;
  int previous = world.GameState;
  while (run.pass < run.script.totalPasses) {
    ASSERT_TRUE(run.step());
    if (run.pass == lapPasses) afterLap = run.face->imageTableBytes();
    if (run.pass > lapPasses && world.GameState == StatePlay && previous != StatePlay) ++starts;
    previous = world.GameState;
  }
  EXPECT_EQ(starts, 50);
  EXPECT_GT(afterLap, 0u);
  EXPECT_EQ(run.face->imageTableBytes(), afterLap);
}

}  // namespace
}  // namespace tess
