// The stage start behind an event door and the game start from the title, carried out by the
// shell in the pass and order they were asked for.
#include "shell/requests.h"

#include "combat/enemy_setup.h"
#include "combat/stage_events.h"
#include "shell/game.h"
#include "shell/world.h"

namespace tess {
namespace {

constexpr int FirstStage = 1;

}  // namespace

void checkEvents(World& world) {
  for (int door = findDoorFrom(0, world, world); door >= 0; door = findDoorFrom(door + 1, world, world)) {
    keepLeftStage(world.frame.stage, world);  // the frame's picture shows the stage left
    changeStage(world.currentStage.Events[door], world, world);
    startStage(world, world);
    placeEnemies(world, world);
  }
}

void carryOutGameStart(World& world) {
  if (!world.gameStartRequest) return;
  world.gameStartRequest = false;
  world.testPlay = TestPlayStart{};  // a new game from the title is no test play
  world.currentStage = world.stageDefinitions[FirstStage];
  placePlayerAtStart(world, world);
  startStage(world, world);
  resetPlayerLife(world);
  const int bgm = world.stageDefinitions[FirstStage].BgmNumber;
  // a music number outside the table chooses no music
  world.bgmSound.handle = (bgm >= 0 && bgm < MusicTableSize) ? world.musicTable[bgm].handle : 0;
}

}  // namespace tess
