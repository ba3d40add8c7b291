// Life, status and timed effects: life cap, totals, condition, invulnerability, knock-back
// decay, tile damage, the three magics and the weapon launch.
#pragma once

#include "characters/chara.h"
#include "core/saturating_math.h"

namespace tess {

void clampLife(Chara& c);
void applyMagicSlots(Chara& c);
void updateTotals(Chara& c);
void applyTileDamage(Chara& c);
void updateStatus(Chara& c);
void markDown(Chara& c);
void decayKnockBack(Chara& c);
void launchWeapon(Chara& c);
struct ActorState;
void initMagicDefs(ActorState& actors);

// The invulnerability count ends when it reaches this.
constexpr int NonDamageFrames = 11;

// Damage from a harmful tile: costs life and starts the invulnerability unless it runs already.
// Inline, as the enemies' look-ahead runs both of these a dozen times per enemy and frame.
inline void takeTileDamage(CharaBody& c, int damage) {
  if (c.NonDamageMode == 0 && damage > 0) {
    c.Life = satSub(c.Life, damage);
    c.NonDamageMode = 1;
  }
}

// Advances or ends the invulnerability count: a hit sets it to 1, the next ten calls raise it
// to 11 and the one after sets it back to 0.
inline void countNonDamage(CharaBody& c) {
  if (c.NonDamageMode >= NonDamageFrames) {
    c.NonDamageMode = 0;
  } else if (c.NonDamageMode >= 1) {
    c.NonDamageMode += 1;
  }
}

}  // namespace tess
