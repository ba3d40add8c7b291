// The player's thrown weapon: its set-up, flight and end.
#pragma once

#include "characters/actor_state.h"

namespace tess {

void setupThrownWeapon(ActorState& actors);
void flyThrownWeapon(ThrownWeapon& w);
void endThrownWeapon(ThrownWeapon& w);

}  // namespace tess
