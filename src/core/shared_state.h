// The part of the one state record that every layer shares: the game state the main loop
// switches on, the flags and requests the rules and menus leave for it, the pad word, the
// random source, the sound slots and the two menu fonts. The shell owns the one instance
// (shell/world.h); `shared` is this part of it.
#pragma once

#include "core/pad_latch.h"
#include "core/random_source.h"

namespace tess {

// The game states the main loop switches on; a fresh world is in none of them until start-up
// enters the title.
enum GameStateCode : int { StateNone = 0, StateTitle = 1, StatePlay = 2, StateRestart = 3, StateMagicScreen = 5 };

struct SoundSlot {
  int handle;
  int level;  // 0 .. 12
};

constexpr int MusicTableSize = 10;
constexpr int SoundLevelMax = 12;

inline int volumeOfLevel(int level) { return level * 255 / SoundLevelMax; }

struct SharedState {
  // game states and the flags menus and play use to talk to the main loop
  GameStateCode GameState;
  bool quitRequest;
  bool musicRequest;
  bool cursorSoundRequest;
  bool gameStartRequest;  // the title's "Start": the shell sets up the first stage
  bool playRunning;
  bool playStarted;
  // Set for a replay recorded before the restart after a death read the tiles of the spot it puts
  // the player on (its header has no "# restart: feet"): the restart then keeps the foot tiles of
  // the spot of the death, so a death in lava comes twice, as it did when it was recorded.
  bool restartKeepsFeet;

  PadState padState;

  // sound and fonts
  SoundSlot musicTable[MusicTableSize];
  SoundSlot bgmSound;
  SoundSlot cursorSound;
  SoundSlot effectSound;
  int largeFont;
  int smallFont;

  RandomSource random;
};

}  // namespace tess
