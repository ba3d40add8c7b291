// The stage start, the enemies' and the boss's motions, and their placement.
#pragma once

namespace tess {

void startStage();
void setupEnemyMotions();
void placeEnemies();
void placePlayerAtStart();

}  // namespace tess
