// Start-up, the main loop and its game states, the restart after the player's death,
// the player's life reset and the seed of the random source.
#pragma once

#include "shell/world.h"

namespace tess {

struct GameOptions {
  bool fixedSeed = false;  // the headless runner replays with a given seed
  unsigned seed = 1;
};

// The whole program: start-up, main loop passes until the window closes or a menu quits, shut-down.
int runGame(const GameOptions& options, World& world);

// The pieces of runGame, for the headless runner, tests and benchmarks.
int startUpGame(const GameOptions& options, World& world);  // -1 when the platform cannot start
// One pass: the pump (false once the loop has ended; nothing else ran), the update, and unless
// NotDrawn the picture (view/play_view.h: drawPicture), cleared before and flipped after.
// A pass without its picture calls no draw at all and plays exactly as a drawn one.
enum class PassPicture { Drawn, NotDrawn };
bool runMainLoopPass(World& world, PassPicture picture = PassPicture::Drawn);
void shutDownGame();
// A fresh start of the running game: a new state record and console, every data file read
// again, back at the title, as at start-up but with the platform left running.
void reloadGame(const GameOptions& options, World& world);

void resetPlayerLife(World& world);
// 1 when the player has a positive Maxlife and its Life is 0 or less.
int isPlayerDown(const World& world);
void restartAfterDeath(World& world);

}  // namespace tess
