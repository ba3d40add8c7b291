// Placeholder until this concern is written.
#include "combat/hit_damage.h"

namespace tess {

void updateHitBox(Chara&) {}
void updatePlayerHitBox() {}
void updateEnemyHitBoxes() {}
int hitTest(const CharaBody&, const CharaBody&) { return {}; }
void applyHit(const Motion&, int, Chara&) {}
void exchangeDamage() {}
void endWeaponOnHit(ThrownWeapon&) {}
void drawAttackBoxes(const CharaBody&) {}

}  // namespace tess
