// The player's thrown weapon: its one motion built at start-up, the flight step that moves
// it and counts down its life, and its end once that life has run out.
#include "combat/thrown_weapon.h"

#include "characters/actor_state.h"
#include "core/saturating_math.h"
#include "core/sheet_values.h"
#include "datafiles/chara_sheet.h"

namespace tess {
namespace {

constexpr int WeaponLifeStep = 1;  // life lost per frame of flight
constexpr int WeaponHalfSize = 20;
constexpr int WeaponSpeed = 6;
constexpr int WeaponDamage = 50;
constexpr int WeaponKnockBack = 10;
constexpr int WeaponMotionTime = 40;
constexpr int SpeedFromVx = 1;  // vd: set SpeedX from vx every frame

void fillWeaponMotion(Motion& m) {
  m = Motion{};
  copyTextField(m.SheetFile, sizeof m.SheetFile, "media\\tobidogu.png");
  m.CellX = -WeaponHalfSize;
  m.CellY = -WeaponHalfSize;
  m.CellWidth = 2 * WeaponHalfSize;
  m.CellHeight = 2 * WeaponHalfSize;
  m.BodyOffset.left = -WeaponHalfSize;
  m.BodyOffset.top = -WeaponHalfSize;
  m.BodyOffset.right = WeaponHalfSize;
  m.BodyOffset.bottom = WeaponHalfSize;
  m.CellCount = 1;
  m.SpeedRule = SpeedFromVx;
  m.SpeedForward = WeaponSpeed;
  m.AttackDamage = WeaponDamage;
  m.AttackKnockBack = WeaponKnockBack;
  m.HitOffset.left = -static_cast<float>(WeaponHalfSize);
  m.HitOffset.top = -static_cast<float>(WeaponHalfSize);
  m.HitOffset.right = WeaponHalfSize;
  m.HitOffset.bottom = WeaponHalfSize;
  // One attack division over the whole flight, row 1 of the tip tables.
  m.AttackAreaTipX[1][0] = -WeaponHalfSize;
  m.AttackAreaTipY[1][0] = -WeaponHalfSize;
  m.AttackAreaTipWidth[1][0] = WeaponHalfSize;
  m.AttackAreaTipHeight[1][0] = WeaponHalfSize;
  m.MotionTime = WeaponMotionTime;
  m.DivisionTicks[0] = 0;
  m.DivisionTicks[1] = WeaponMotionTime;
  m.FirstCell = 0;
}

}  // namespace

void setupThrownWeapon(ActorState& actors) {
  ThrownWeapon& w = player(actors).Weapons[0];
  w.LifeStep = WeaponLifeStep;
  fillWeaponMotion(w.MotionTable[DefaultMotion]);
  loadMotionSheet(w.MotionTable[DefaultMotion]);
}

void flyThrownWeapon(ThrownWeapon& w) {
  w.X += static_cast<float>(w.SpeedX);
  w.Y += static_cast<float>(w.SpeedY);
  w.Life = satSub(w.Life, w.LifeStep);
}

void endThrownWeapon(ThrownWeapon& w) {
  if (w.Life <= 0) w.Alive = false;
}

}  // namespace tess
