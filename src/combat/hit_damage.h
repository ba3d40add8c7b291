// Hit boxes, the attack-box hit test, the damage exchange and the red attack boxes.
#pragma once

#include "characters/chara.h"

namespace tess {

constexpr int EnemyScanCount = 30;

void updateHitBox(Chara& c);
void updatePlayerHitBox();
void updateEnemyHitBoxes();
int hitTest(const CharaBody& attacker, const CharaBody& victim);
void applyHit(const Motion& attack, int attackerFacing, Chara& victim);
void exchangeDamage();
void endWeaponOnHit(ThrownWeapon& w);
void drawAttackBoxes(const CharaBody& c);

}  // namespace tess
