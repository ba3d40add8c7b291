// The player's thrown weapon: its set-up, flight and end.
#pragma once

#include "characters/chara.h"

namespace tess {

void setupThrownWeapon();
void flyThrownWeapon(ThrownWeapon& w);
void endThrownWeapon(ThrownWeapon& w);

}  // namespace tess
