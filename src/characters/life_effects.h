// Life, status and timed effects: life cap, totals, condition, invulnerability, knock-back
// decay, tile damage, the three magics and the weapon launch.
#pragma once

#include "characters/chara.h"

namespace tess {

void clampLife(Chara& c);
void applyMagicSlots(Chara& c);
void updateTotals(Chara& c);
void applyTileDamage(Chara& c);
void countNonDamage(Chara& c);
void updateStatus(Chara& c);
void markDown(Chara& c);
void decayKnockBack(Chara& c);
void launchWeapon(Chara& c);
void initMagicDefs();

}  // namespace tess
