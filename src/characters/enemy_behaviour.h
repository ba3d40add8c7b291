// Enemy behaviour: random walking and attacking with an 11-frame look-ahead for deadly tiles.
#pragma once

#include "characters/actor_state.h"
#include "core/shared_state.h"

namespace tess {

void updateEnemies(ActorState& actors, SharedState& shared, const StageState& stages);
void decideEnemyMotion(Chara& e, ActorState& actors, SharedState& shared, const StageState& stages);
bool probeDiesAhead(const Chara& e, int frames, ActorState& actors, const StageState& stages);
void simulateProbe(const Chara& e, int frames, ActorState& actors, const StageState& stages);

}  // namespace tess
