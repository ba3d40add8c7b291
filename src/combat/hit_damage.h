// Hit boxes, the attack-box hit test and the damage exchange.
#pragma once

#include "characters/actor_state.h"

namespace tess {

constexpr int EnemyScanCount = 30;

// The hit box from the current motion's atari offsets, mirrored about X when facing left.
void updateHitBox(CharaBody& c);
void updatePlayerHitBox(ActorState& actors);
void updateEnemyHitBoxes(ActorState& actors);
int hitTest(const CharaBody& attacker, const CharaBody& victim);
// The life one hit of `attack` takes from `victim`: attack minus defence, at least 1 for any
// positive attack, 0 for an attack without damage.
int hitDamage(const Motion& attack, const Chara& victim);
// One hit: life, invulnerability and the knock-back in the attacker's facing.
void applyHit(const Motion& attack, int attackerFacing, Chara& victim);
void exchangeDamage(ActorState& actors);
void endWeaponOnHit(ThrownWeapon& w);

}  // namespace tess
