// Placeholder until this concern is written.
#include "characters/life_effects.h"

namespace tess {

void clampLife(Chara&) {}
void applyMagicSlots(Chara&) {}
void updateTotals(Chara&) {}
void applyTileDamage(Chara&) {}
void countNonDamage(Chara&) {}
void updateStatus(Chara&) {}
void markDown(Chara&) {}
void decayKnockBack(Chara&) {}
void launchWeapon(Chara&) {}
void initMagicDefs() {}

}  // namespace tess
