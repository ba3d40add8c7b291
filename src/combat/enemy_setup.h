// The stage start, the enemies' and the boss's motions, and their placement.
#pragma once

namespace tess {

void startStage();
void setupEnemyMotions();
void placeEnemies();
void placePlayerAtStart();

// The body half-sizes of the guards and of the warden, centred on their place (for the checker).
struct HalfSize {
  int width, height;
};
HalfSize guardHalfSize();
HalfSize wardenHalfSize();

}  // namespace tess
