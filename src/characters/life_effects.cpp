// Life, status and timed effects: the life cap, the spirit and defence totals, the condition
// code, invulnerability after a hit, knock-back decay, harmful tiles, the three magics and the
// launch of the thrown weapon.
#include "characters/life_effects.h"

#include "characters/actor_state.h"
#include "characters/magic_table.h"
#include "core/saturating_math.h"

namespace tess {
namespace {

constexpr int KnockBackDecayStep = 5;    // knock-back speed lost per frame
constexpr int JumpUpStep = 5;            // extra rise speed per JumpUp cast
constexpr int DefUpDivisor = 10;         // DefUp adds SpTotal divided by this
constexpr int WeaponFlightFrames = 40;   // life of a launched weapon
constexpr int WeaponLaunchAhead = 10;    // the weapon appears this far ahead of the thrower

constexpr int WeaponSlots = static_cast<int>(sizeof(Chara::Weapons) / sizeof(Chara::Weapons[0]));

void castMagic(Chara& c, MagicKind kind) {
  switch (kind) {
    case MagicKind::Heal: c.Life = satAdd(c.Life, c.SpTotal); break;
    case MagicKind::JumpUp: c.JumpBonus = satAdd(c.JumpBonus, JumpUpStep); break;
    case MagicKind::DefUp: c.DefBonus = satAdd(c.DefBonus, c.SpTotal / DefUpDivisor); break;
  }
  // a kind outside the three uses the slot and does nothing
}

int nonNegativeSum(int a, int b) {
  const int sum = satAdd(a, b);
  return sum < 0 ? 0 : sum;
}

}  // namespace

void clampLife(Chara& c) {
  if (c.Life > c.Maxlife) c.Life = c.Maxlife;
}

void applyMagicSlots(Chara& c) {
  for (MagicSlot& s : c.MagicSlots) {
    if (!s.castRequest) continue;
    s.castRequest = false;
    if (!s.available) continue;  // a request on a used slot is dropped
    s.available = false;
    castMagic(c, s.kind);
  }
}

void updateTotals(Chara& c) {
  c.SpTotal = nonNegativeSum(c.Sp, c.SpBonus);
  c.DefTotal = nonNegativeSum(c.Defence, c.DefBonus);
}

void applyTileDamage(Chara& c) {
  // The row under the feet first, then the row the feet stand in; one hit starts the
  // invulnerability, so at most one of them costs life in a frame.
  for (const TileAttr& row : c.TileSummary) takeTileDamage(c, row.Damage);
}

void updateStatus(Chara& c) {
  if (c.Life >= c.Maxlife / 2) {
    c.Status = StatusCode::Good;
  } else if (c.Life >= c.Maxlife / 5) {
    c.Status = StatusCode::Injured;
  } else if (c.Life > 0) {
    c.Status = StatusCode::HardInjured;
  } else {
    c.Status = StatusCode::Down;
  }
}

void markDown(Chara& c) {
  if (c.Life <= 0) c.Alive = false;
}

void decayKnockBack(Chara& c) {
  if (c.KnockBackSpeed > 0) c.KnockBackSpeed -= KnockBackDecayStep;
  if (c.KnockBackSpeed <= 0) c.KnockBackOn = false;
}

void launchWeapon(Chara& c) {
  if (!c.CurrentMotion.FireNow) return;
  // A motion that names a weapon slot the character does not have launches nothing.
  const int slot = c.CurrentMotion.LaunchWeapon;
  if (slot < 0 || slot >= WeaponSlots) return;
  ThrownWeapon& w = c.Weapons[slot];
  w.Alive = true;
  w.Life = WeaponFlightFrames;
  w.Facing = c.Facing;
  w.X = c.X + static_cast<float>(WeaponLaunchAhead) * static_cast<float>(c.Facing);
  w.Y = c.Y;
}

void initMagicDefs(ActorState& actors) {
  for (const MagicEntry& e : Magics) {
    MagicDef& def = actors.magicDefs[kindIndex(e.kind)];
    def = MagicDef{};
    def.name = e.name;
    def.kind = e.kind;
    def.description = e.description;
  }
}

}  // namespace tess
