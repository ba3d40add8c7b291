// Combat between boxes: every body's hit box, the strict test of an attack box against a hit
// box, the damage of one hit, and the exchange between the player, the enemies and the thrown
// weapon.
#include "combat/hit_damage.h"

#include "characters/actor_state.h"
#include "core/saturating_math.h"

namespace tess {
namespace {

void hitVictim(int damage, const Motion& attack, int attackerFacing, Chara& victim) {
  victim.Life = satSub(victim.Life, damage);
  victim.NonDamageMode = 1;
  victim.KnockBackSpeed = attack.AttackKnockBack;
  victim.KnockBackOn = true;
  if (attackerFacing == 1 || attackerFacing == -1) victim.KnockBackDir = attackerFacing;
}

}  // namespace

void updateHitBox(CharaBody& c) {
  const Motion& m = c.CurrentMotion;
  if (c.Facing == 1) {
    c.Hit.left = c.X + m.HitOffset.left;
    c.Hit.right = c.X + m.HitOffset.right;
  } else if (c.Facing == -1) {
    c.Hit.left = c.X - m.HitOffset.right;
    c.Hit.right = c.X - m.HitOffset.left;
  } else {
    return;  // no facing, no box
  }
  c.Hit.top = c.Y + m.HitOffset.top;
  c.Hit.bottom = c.Y + m.HitOffset.bottom;
}

void updatePlayerHitBox(ActorState& actors) { updateHitBox(player(actors)); }

void updateEnemyHitBoxes(ActorState& actors) {
  for (int i = 0; i < EnemyScanCount; ++i) updateHitBox(enemy(actors, i));
}

int hitTest(const CharaBody& attacker, const CharaBody& victim) {
  if (!attacker.Alive || !victim.Alive) return 0;
  // Integer and float edges compared as real numbers; boxes that only touch do not hit.
  const bool overlap = static_cast<double>(attacker.Tip.right) > static_cast<double>(victim.Hit.left) &&
                       static_cast<double>(attacker.Tip.left) < static_cast<double>(victim.Hit.right) &&
                       static_cast<double>(attacker.Tip.bottom) > static_cast<double>(victim.Hit.top) &&
                       static_cast<double>(attacker.Tip.top) < static_cast<double>(victim.Hit.bottom);
  return overlap ? 1 : 0;
}

int hitDamage(const Motion& attack, const Chara& victim) {
  const long long d = static_cast<long long>(attack.AttackDamage) - victim.DefTotal;
  if (d < 1) return attack.AttackDamage > 0 ? 1 : 0;
  return clampToInt(d);
}

void applyHit(const Motion& attack, int attackerFacing, Chara& victim) {
  hitVictim(hitDamage(attack, victim), attack, attackerFacing, victim);
}

void exchangeDamage(ActorState& actors) {
  Chara& p = player(actors);
  ThrownWeapon& w = p.Weapons[0];
  for (int i = 0; i < EnemyScanCount; ++i) {
    Chara& e = enemy(actors, i);
    if (hitTest(p, e) == 1 && e.NonDamageMode == 0) applyHit(p.CurrentMotion, p.Facing, e);
    if (hitTest(e, p) == 1 && p.NonDamageMode == 0) applyHit(e.CurrentMotion, e.Facing, p);
    if (hitTest(w, e) == 1 && e.NonDamageMode == 0) {
      const int d = hitDamage(w.CurrentMotion, e);
      endWeaponOnHit(w);
      hitVictim(d, w.CurrentMotion, w.Facing, e);
    }
  }
}

void endWeaponOnHit(ThrownWeapon& w) {
  if (w.Pierce != 0) return;
  w.Life = 0;
  w.Alive = false;
}


}  // namespace tess
