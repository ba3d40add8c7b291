// Every piece of mutable game state, in one record with one instance. It is zero at
// program start; resetWorld() puts a fresh one in place (tests use it between cases).
#pragma once

#include <random>

#include "characters/chara.h"
#include "core/pad_bits.h"
#include "core/saturating_math.h"
#include "menus/widgets.h"
#include "stages/stage.h"

namespace tess {

enum GameStateCode { StateTitle = 1, StatePlay = 2, StateRestart = 3, StateMagicScreen = 5 };

struct PadState {
  int current;
  int latched;
};

struct SoundSlot {
  int handle;
  int level;
};

struct CharaSheetReader {
  int InChara, InStatus, InMotion;
  int currentMotionId;
};

struct EventFileReader {
  int InEvent;
  int currentEventId;
  int currentStageId;
};

constexpr int MusicTableSize = 10;

struct World {
  // game states and the flags menus and play use to talk to the main loop
  int GameState;
  int quitRequest;
  int musicRequest;
  int cursorSoundRequest;
  int playRunning;
  int playStarted;
  int dialogSoundPlayed;

  PadState padState;

  // actors: record 0 is the player, records 1..31 the enemy slots
  Chara chara[CharaCount];
  CharaBody probe;  // the enemies' look-ahead plays a copy of a body here

  // stage
  StageInfo stageDefinitions[StageDefinitionCount];
  StageInfo currentStage;
  unsigned char TileMap[MapRowCount][MapStride];
  Camera camera;

  // sound and fonts
  SoundSlot musicTable[MusicTableSize];
  SoundSlot bgmSound;
  SoundSlot cursorSound;
  SoundSlot effectSound;
  int largeFont;
  int smallFont;

  // menus
  MenuPalette menuPalette;
  MenuWindow titleMenu;
  MenuWindow pauseMenu;
  MenuWindow confirmDialog;
  MenuWindow configMenu;
  MenuWindow magicMenu;
  MenuPanel statusPanel;
  const char* magicDescription;
  MagicDef magicDefs[MagicKindCount];  // indexed by kind
  MagicDef emptyMagicSlot;

  // data file readers keep their section flags and selectors for the whole run
  CharaSheetReader charaReader;
  EventFileReader eventReader;

  std::mt19937 random;
};

extern World world;

inline Chara& player() { return world.chara[0]; }
// Enemy slot i (0..30) is record i + 1.
inline Chara& enemy(int slot) { return world.chara[slot + 1]; }

void resetWorld();

// The current stage's counts, kept inside the tables they index whatever the stage says.
inline int activeSlotCount() { return clampInt(world.currentStage.ActiveCount, 0, EnemySlotCount); }
inline int enemySlotCount() { return clampInt(world.currentStage.EnemyCount, 0, EnemySlotCount); }
inline int eventsInUse(const StageInfo& s) { return clampInt(s.EventCount, 0, EventSlotCount); }

}  // namespace tess
