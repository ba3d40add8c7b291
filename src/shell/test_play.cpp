// Test play from a chosen spot: the stage start without the title's new game, the player put
// where the definition's start or a door onto the chosen tile would put them, and the way back
// to that spot after a death.
#include "shell/test_play.h"

#include <algorithm>

#include "core/saturating_math.h"

#include "combat/enemy_setup.h"
#include "combat/stage_events.h"
#include "shell/game.h"
#include "shell/world.h"
#include "stages/stage_files.h"

namespace tess {
namespace {

// Where the camera puts the test-play spot on the screen: the left of the dead zone, mid-height.
constexpr int TestPlayViewX = 256;
constexpr int TestPlayViewY = 240;
// The first screen, where the camera stands after a stage start.
constexpr int ScreenWidth = 640;
constexpr int ScreenHeight = 480;

void enterTestStage(World& world) {
  world.currentStage = world.stageDefinitions[world.testPlay.definition];
  clearTileMap(world);
  startStage(world, world);
}

// As a door onto the tile would place a standing player: the tile box's top-left on the tile's.
void placeOnTestSpot(World& world) {
  const TestPlayStart& t = world.testPlay;
  if (t.atTile == 0) {
    placePlayerAtStart(world, world);
    return;
  }
  Chara& p = player(world);
  const Motion& stand = p.MotionTable[DefaultMotion];
  p.X = static_cast<float>(static_cast<long long>(t.column) * TileSize - stand.BodyOffset.left);
  p.Y = static_cast<float>(static_cast<long long>(t.row) * TileSize - stand.BodyOffset.top);
}

}  // namespace

void frameTestPlaySpot(World& world) {
  // the stage start leaves the camera at (0, 0), as a door does; a spot beyond that first screen
  // (where no door could show the hero) is framed instead
  const Chara& p = player(world);
  const int x = truncToInt(p.X), y = truncToInt(p.Y);
  if (world.testPlay.doorCamera != 0 && x < ScreenWidth && y < ScreenHeight) return;
  world.camera = Camera{std::max(0, x - TestPlayViewX), std::max(0, y - TestPlayViewY)};
}

bool testPlayHasStart(int definition, const World& world) {
  if (definition < 0 || definition >= StageDefinitionCount) return false;
  const StageInfo& s = world.stageDefinitions[definition];
  return s.StartX != 0 || s.StartY != 0;
}

bool startTestPlay(int definition, bool atTile, int column, int row, World& world, bool doorCamera) {
  if (!stageDefinitionPlayable(definition, world)) return false;
  world.testPlay = TestPlayStart{1, definition, atTile ? 1 : 0, column, row, doorCamera ? 1 : 0};
  enterTestStage(world);
  placeOnTestSpot(world);
  frameTestPlaySpot(world);
  resetPlayerLife(world);
  const int bgm = world.currentStage.BgmNumber;
  world.bgmSound.handle = (bgm >= 0 && bgm < MusicTableSize) ? world.musicTable[bgm].handle : 0;
  world.musicRequest = true;
  world.playRunning = true;
  world.playStarted = true;
  world.GameState = StatePlay;
  return true;
}

void returnToTestPlaySpot(World& world) {
  if (world.currentStage.StageNumber != world.testPlay.definition) enterTestStage(world);
  placeOnTestSpot(world);
}

}  // namespace tess
