// The stage start, the enemies' and the boss's motions, and their placement.
#pragma once

#include "characters/actor_state.h"

namespace tess {

void startStage(ActorState& actors, StageState& stages);
void setupEnemyMotions(ActorState& actors, const StageState& stages);
void placeEnemies(ActorState& actors, const StageState& stages);
void placePlayerAtStart(ActorState& actors, const StageState& stages);

// The body half-sizes of the guards and of the warden, centred on their place (for the checker).
struct HalfSize {
  int width, height;
};
HalfSize guardHalfSize();
HalfSize wardenHalfSize();

}  // namespace tess
