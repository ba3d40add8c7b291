// Life, status and timed effects: life cap, totals, condition, invulnerability, knock-back
// decay, tile damage, the three magics and the weapon launch.
#pragma once

#include "characters/chara.h"

namespace tess {

void clampLife(Chara& c);
void applyMagicSlots(Chara& c);
void updateTotals(Chara& c);
// Damage from a harmful tile: costs life and starts the invulnerability unless it runs already.
void takeTileDamage(CharaBody& c, int damage);
void applyTileDamage(Chara& c);
void countNonDamage(CharaBody& c);
void updateStatus(Chara& c);
void markDown(Chara& c);
void decayKnockBack(Chara& c);
void launchWeapon(Chara& c);
void initMagicDefs();

}  // namespace tess
