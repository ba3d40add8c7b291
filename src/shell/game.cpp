// The program's spine: start-up, one main-loop pass per displayed frame, the death test,
// the requested sounds and game start, the restart after a death and the seed.
#include "shell/game.h"

#include <ctime>

#include "characters/life_effects.h"
#include "characters/tile_collision.h"
#include "combat/enemy_setup.h"
#include "combat/thrown_weapon.h"
#include "core/shared_state.h"
#include "datafiles/chara_sheet.h"
#include "datafiles/event_file.h"
#include "datafiles/stage_file.h"
#include "menus/screens.h"
#include "platform/platform.h"
#include "shell/play_frame.h"
#include "shell/requests.h"
#include "shell/sound.h"
#include "shell/test_play.h"
#include "shell/world.h"
#include "stages/stage_files.h"
#include "view/play_view.h"

namespace tess {

void resetPlayerLife(World& world) {
  Chara& p = player(world);
  p.NonDamageMode = 0;
  p.Life = p.Maxlife;
  p.Alive = true;
}

// A player with no positive Maxlife (a missing or broken character sheet) has no life to lose:
// it is never counted down, so the game is not caught restarting it on every pass.
int isPlayerDown(const World& world) {
  const Chara& p = player(world);
  return (p.Life <= 0 && p.Maxlife > 0) ? 1 : 0;
}

void restartAfterDeath(World& world) {
  if (!isPlayerDown(world)) return;
  Chara& p = player(world);
  if (world.testPlay.active != 0) {
    returnToTestPlaySpot(world);
  } else {
    p.X = static_cast<float>(world.stageDefinitions[1].StartX);
    p.Y = static_cast<float>(world.stageDefinitions[1].StartY);
  }
  p.SpeedY = 0;
  p.SpeedX = 0;
  resetPlayerLife(world);
  world.camera = Camera{0, 0};
  if (world.testPlay.active != 0) frameTestPlaySpot(world);
  placeEnemies(world, world);
  p.CurrentMotion = p.MotionTable[DefaultMotion];
  // The body and the tiles under the feet are those of the spot the player is put back on, not
  // those of the spot of the death: a death in lava would otherwise be met again at once. Runs
  // recorded before keep the old way (restartKeepsFeet, set from the replay's header).
  if (!world.restartKeepsFeet) {
    updateBodyBox(p);
    summariseFootTiles(p, world);
  }
  world.GameState = StatePlay;
}

namespace {

// Start-up after the platform has started: the data files, pictures and sounds, the menus.
void loadGame(const GameOptions& options, World& world) {
  setTransparentColour(255, 0, 255);
  setDefaultFontSize(18);
  seedRandom(world.random, options.fixedSeed ? options.seed : static_cast<unsigned>(std::time(nullptr)));
  // the stage file, when there is one, replaces the built-in definitions it names
  fillStageDefinitions(world);
  readStageFile(world, world);
  loadStageBackgrounds(world);
  world.musicTable[1].handle = loadSound("sound\\Stage01.mp3");
  Chara& p = player(world);
  p.Status = StatusCode::Good;
  readCharaSheet(world, world);
  loadMotionSheets(world);
  resetPlayerLife(world);
  initMagicDefs(world);
  readEventFile(world, world);
  loadStageMarkers(world);
  for (MagicSlot& s : p.MagicSlots) s.available = true;
  p.FaceImage = loadImage("media\\face.png");
  world.cursorSound.handle = loadSound("sound\\effect_sounds\\menu_cursor.wav");
  world.bgmSound.level = 12;
  initMenuPalette(world);
  initEffectSound(world);
  setupThrownWeapon(world);
  world.GameState = StateTitle;
  selectBackBuffer();
  createFonts(world);
}

}  // namespace

int startUpGame(const GameOptions& options, World& world) {
  setWindowedMode();
  if (startPlatform() == -1) return -1;
  loadGame(options, world);
  return 0;
}

void reloadGame(const GameOptions& options, World& world) {
  resetWorld(world);
  releaseLoadedData();  // the pictures, sounds and fonts are read again too
  clearConsole();
  loadGame(options, world);
}

namespace {

// The pass's update after the pump: the pad word, the state's step, the death test, the
// requested sounds, the latch. What it shows is kept for the picture (world.frame, world.shown).
void updatePass(World& world) {
  world.padState.current = readPad();
  world.frame.play = 0;
  world.shown = MenuShown{};
  switch (world.GameState) {
    case StateTitle:
      runTitleMenu(world, world);
      carryOutGameStart(world);
      break;
    case StatePlay: runPlayFrame(world); break;
    case StateRestart: restartAfterDeath(world); break;
    case StateMagicScreen:
      if (world.magicMenu.open) runMagicScreen(world, world, world);
      break;
    default: break;
  }
  if (isPlayerDown(world)) world.GameState = StateRestart;
  if (world.musicRequest) {
    playSoundSlot(world.bgmSound, PlayLoop);
    world.musicRequest = false;
  }
  if (world.cursorSoundRequest) {
    playSoundSlot(world.effectSound, PlayOnce);
    world.cursorSoundRequest = false;
  }
  endFramePadLatch(world.padState);
}

}  // namespace

bool runMainLoopPass(World& world, PassPicture picture) {
  if (pumpMessages() != 0) return false;
  if (world.quitRequest) return false;
  if (picture == PassPicture::NotDrawn) {
    updatePass(world);
    return true;
  }
  clearScreen();
  updatePass(world);
  drawPicture(world);
  flipScreen();
  return true;
}

void shutDownGame() { shutDownPlatform(); }

int runGame(const GameOptions& options, World& world) {
  if (startUpGame(options, world) == -1) return -1;
  while (runMainLoopPass(world)) {
  }
  shutDownGame();
  return 0;
}

}  // namespace tess
