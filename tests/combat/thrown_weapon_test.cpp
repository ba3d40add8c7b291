// The thrown weapon: its motion, its flight step, its end, and its reach over a whole throw
// played in the order of the play frame.
#include <gtest/gtest.h>

#include "characters/life_effects.h"
#include "characters/motion_playback.h"
#include "characters/tile_collision.h"
#include "combat/hit_damage.h"
#include "combat/thrown_weapon.h"
#include "platform/recording/recording_backend.h"
#include "shell/world.h"
#include "../support/world_fixture.h"

namespace tess {
namespace {

class ThrownWeaponTest : public WorldTest {
protected:
  void SetUp() override {
    installBackend(&fake);
    resetWorld(world);
  }
  RecordingBackend fake;
};

TEST_F(ThrownWeaponTest, SetUpFillsMotionZeroAndLoadsItsSheet) {
  setupThrownWeapon(world);
  const ThrownWeapon& w = player(world).Weapons[0];
  const Motion& m = w.MotionTable[0];
  EXPECT_EQ(w.LifeStep, 1);
  EXPECT_STREQ(m.SheetFile, "media\\tobidogu.png");
  EXPECT_EQ(m.CellX, -20);
  EXPECT_EQ(m.CellY, -20);
  EXPECT_EQ(m.CellWidth, 40);
  EXPECT_EQ(m.CellHeight, 40);
  EXPECT_EQ(m.BodyOffset.left, -20);
  EXPECT_EQ(m.BodyOffset.top, -20);
  EXPECT_EQ(m.BodyOffset.right, 20);
  EXPECT_EQ(m.BodyOffset.bottom, 20);
  EXPECT_EQ(m.CellCount, 1);
  EXPECT_EQ(m.SpeedRule, 1);
  EXPECT_EQ(m.SpeedForward, 6);
  EXPECT_EQ(m.SpeedRise, 0);
  EXPECT_EQ(m.AttackDamage, 50);
  EXPECT_EQ(m.AttackKnockBack, 10);
  EXPECT_FLOAT_EQ(m.HitOffset.left, -20.0f);
  EXPECT_FLOAT_EQ(m.HitOffset.top, -20.0f);
  EXPECT_EQ(m.HitOffset.right, 20);
  EXPECT_EQ(m.HitOffset.bottom, 20);
  EXPECT_EQ(m.AttackAreaTipX[1][0], -20);
  EXPECT_EQ(m.AttackAreaTipY[1][0], -20);
  EXPECT_EQ(m.AttackAreaTipWidth[1][0], 20);
  EXPECT_EQ(m.AttackAreaTipHeight[1][0], 20);
  EXPECT_EQ(m.AttackAreaTipX[0][0], 0);
  EXPECT_EQ(m.MotionTime, 40);
  EXPECT_EQ(m.DivisionTicks[0], 0);
  EXPECT_EQ(m.DivisionTicks[1], 40);
  EXPECT_EQ(m.DivisionTicks[2], 0);
  EXPECT_EQ(m.FirstCell, 0);
  EXPECT_EQ(m.Replaceable, 0);
  const auto loads = fake.callsOf("loadDivided");
  ASSERT_EQ(loads.size(), 1u);
  EXPECT_EQ(loads[0].text, "media\\tobidogu.png");
  EXPECT_EQ(m.ImagesRef, m.Images);
}

TEST_F(ThrownWeaponTest, FlightMovesByItsSpeedAndEndsWhenLifeRunsOut) {
  ThrownWeapon w{};
  w.Alive = 1;
  w.X = 100.0f;
  w.Y = 50.0f;
  w.SpeedX = -6;
  w.SpeedY = 2;
  w.Life = 2;
  w.LifeStep = 1;
  flyThrownWeapon(w);
  endThrownWeapon(w);
  EXPECT_FLOAT_EQ(w.X, 94.0f);
  EXPECT_FLOAT_EQ(w.Y, 52.0f);
  EXPECT_EQ(w.Life, 1);
  EXPECT_EQ(w.Alive, 1);
  flyThrownWeapon(w);
  endThrownWeapon(w);
  EXPECT_EQ(w.Life, 0);
  EXPECT_EQ(w.Alive, 0);
}

// A throw played frame by frame in the play frame's order; returns the frame (1-based) in which
// the enemy was hit, or 0. `frames` counts the frames in which the weapon was still flying at
// the damage exchange.
struct Throw {
  int hitFrame = 0;
  int frames = 0;
};

Throw playThrow(int facing, float enemyNearEdge, World& world) {
  setupThrownWeapon(world);
  Chara& p = player(world);
  p.X = 500.0f;
  p.Y = 300.0f;
  p.Facing = facing;
  p.Alive = 0;  // only the weapon takes part
  ThrownWeapon& w = p.Weapons[0];
  w.CurrentMotion = w.MotionTable[0];

  Chara& e = enemy(world, 0);
  e.Alive = 1;
  e.Life = 200;
  e.DefTotal = 20;
  e.Facing = 1;
  if (facing == 1) {
    e.Hit.left = enemyNearEdge;
    e.Hit.right = enemyNearEdge + 60.0f;
  } else {
    e.Hit.right = enemyNearEdge;
    e.Hit.left = enemyNearEdge - 60.0f;
  }
  e.Hit.top = 250.0f;
  e.Hit.bottom = 350.0f;

  Throw t;
  for (int frame = 1; frame <= 60; ++frame) {
    p.CurrentMotion.FireNow = frame == 1 ? 1 : 0;
    launchWeapon(p);
    if (w.Alive) {
      stepMotion(w);
      flyThrownWeapon(w);
      shiftAndUpdateBox(w);
      endThrownWeapon(w);
    }
    if (w.Alive) ++t.frames;
    exchangeDamage(world);
    if (e.Life < 200 && t.hitFrame == 0) t.hitFrame = frame;
    e.NonDamageMode = 0;  // keep the enemy open to a second hit
  }
  return t;
}

TEST_F(ThrownWeaponTest, ReachIsThirtyNineFramesAndOneHit) {
  // Launched at 510 facing right. In frame k the tip box lies at 510 + 6 (k - 1) .. + 20, from
  // the box of the frame before; frame 39, the last that can hit, reaches 758.
  struct Case { float nearEdge; int hitFrame; };
  const Case cases[] = {{757.0f, 39}, {758.0f, 0}, {600.0f, 13}};
  for (const Case& k : cases) {
    resetWorld(world);
    const Throw t = playThrow(1, k.nearEdge, world);
    EXPECT_EQ(t.frames, k.hitFrame != 0 ? k.hitFrame : 39) << k.nearEdge;  // a hit ends the flight
    EXPECT_EQ(t.hitFrame, k.hitFrame) << k.nearEdge;
    if (k.hitFrame != 0) {
      EXPECT_EQ(enemy(world, 0).Life, 170) << "one hit of 50 against defence 20";
      EXPECT_EQ(enemy(world, 0).KnockBackDir, 1);
      EXPECT_EQ(enemy(world, 0).KnockBackSpeed, 10);
    }
  }
}

TEST_F(ThrownWeaponTest, ThrownLeftStartsTenPixelsLeftAndMovesSixAFrame) {
  setupThrownWeapon(world);
  Chara& p = player(world);
  p.X = 300.0f;
  p.Y = 120.0f;
  p.Facing = -1;
  p.CurrentMotion.FireNow = 1;
  ThrownWeapon& w = p.Weapons[0];
  w.CurrentMotion = w.MotionTable[0];
  launchWeapon(p);
  EXPECT_FLOAT_EQ(w.X, 290.0f);
  stepMotion(w);
  flyThrownWeapon(w);
  EXPECT_EQ(w.SpeedX, -6);
  EXPECT_EQ(w.SpeedY, 0);
  EXPECT_FLOAT_EQ(w.X, 284.0f);
  EXPECT_EQ(w.Life, 39);
  // thrown left, the hit lands with a knock-back to the left
  resetWorld(world);
  const Throw t = playThrow(-1, 300.0f, world);
  EXPECT_GT(t.hitFrame, 0);
  EXPECT_EQ(enemy(world, 0).KnockBackDir, -1);
}

}  // namespace
}  // namespace tess
