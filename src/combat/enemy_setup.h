// The stage start, the enemies' and the boss's motions, and their placement.
#pragma once

#include "characters/actor_state.h"

namespace tess {

void startStage(ActorState& actors, StageState& stages);
void setupEnemyMotions(ActorState& actors, const StageState& stages);
void placeEnemies(ActorState& actors, const StageState& stages);
void placePlayerAtStart(ActorState& actors, const StageState& stages);

// The kind the stage puts in enemy slot `slot` (0 to 30): the warden in the slot BossIndex names,
// a guard in each other slot of the first EnemyCount, nothing in the rest. The stage files write
// the warden's slot as a number, and the set-up and the checker ask this one rule.
EnemyKind enemyKindAt(const StageInfo& stage, int slot);

// The body half-sizes of the guards and of the warden, centred on their place (for the checker).
struct HalfSize {
  int width, height;
};
HalfSize guardHalfSize();
HalfSize wardenHalfSize();

}  // namespace tess
