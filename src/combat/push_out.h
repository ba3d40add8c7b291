// Push-out: the player and an enemy that would meet this frame stop at the point of contact.
#pragma once

#include "characters/actor_state.h"

namespace tess {

int willTouch(const Chara& a, const Chara& b);
int contactDistance(const Chara& a, const Chara& b);
void pushOutPlayer(ActorState& actors, const StageState& stages);
void pushOutEnemy(int slot, ActorState& actors);

}  // namespace tess
