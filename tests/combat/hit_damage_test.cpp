// Hit boxes, the strict hit test, the damage of one hit, the order of the damage exchange
// and the red attack boxes of a play frame.
#include <gtest/gtest.h>

#include <string>

#include "combat/enemy_setup.h"
#include "combat/hit_damage.h"
#include "core/pad_bits.h"
#include "platform/recording/recording_backend.h"
#include "shell/play_frame.h"
#include "shell/world.h"
#include "view/play_view.h"
#include "stages/stage_files.h"
#include "../support/world_fixture.h"

namespace tess {
namespace {

// Checks how hits are found and paid for, from single functions up to whole play frames. The first
// tests fill in boxes and bodies by hand and call updateHitBox, hitTest, applyHit or
// exchangeDamage directly; the derived fixture further down starts a real stage and lets
// runPlayFrame do the same work after a button press. An attacker's Tip box is compared with a
// victim's Hit box, and a hit lowers life, starts the knock-back and makes the victim invulnerable
// for a while, which limits how many hits can land in one exchange.
class HitDamage : public WorldTest {
protected:
  void SetUp() override {
    installBackend(&fake);
    resetWorld(world);
  }
  RecordingBackend fake;
};

// Sets the hit box as offsets from the character's position, for a character facing right.
// updateHitBox adds X and Y and does the mirroring.
void setAtari(Motion& m, float x1, float y1, int x2, int y2) {
  m.HitOffset.left = x1;
  m.HitOffset.top = y1;
  m.HitOffset.right = x2;
  m.HitOffset.bottom = y2;
}

// Tip is the attacking box, in whole pixels and absolute coordinates. Setting it directly skips
// the motion that would otherwise produce it.
void setTip(CharaBody& c, int left, int top, int right, int bottom) {
  c.Tip.left = left;
  c.Tip.top = top;
  c.Tip.right = right;
  c.Tip.bottom = bottom;
}

// Hit is the vulnerable box, also absolute but in floats, so hitTest compares integer edges with
// fractional ones.
void setHit(CharaBody& c, float left, float top, float right, float bottom) {
  c.Hit.left = left;
  c.Hit.top = top;
  c.Hit.right = right;
  c.Hit.bottom = bottom;
}

// With X at 100 and offsets -10 and 30, facing right gives 100 - 10 = 90 to 100 + 30 = 130. Facing
// left swaps and negates them: 100 - 30 = 70 to 100 + 10 = 110. Top and bottom do not depend on
// the facing.
TEST_F(HitDamage, HitBoxIsMirroredAboutXWhenFacingLeft) {
  struct Case { int facing; float left, top, right, bottom; };
  const Case cases[] = {
      {1, 90.0f, 150.0f, 130.0f, 260.0f},
      {-1, 70.0f, 150.0f, 110.0f, 260.0f},
  };
  for (const Case& k : cases) {
    Chara c{};
    c.X = 100.0f;
    c.Y = 200.0f;
    c.Facing = k.facing;
    // The offsets are uneven on purpose of the test: with a symmetric box, a missing mirror would
    // give the same result.
    setAtari(c.CurrentMotion, -10.0f, -50.0f, 30, 60);
    updateHitBox(c);
    EXPECT_FLOAT_EQ(c.Hit.left, k.left) << k.facing;
    EXPECT_FLOAT_EQ(c.Hit.top, k.top) << k.facing;
    EXPECT_FLOAT_EQ(c.Hit.right, k.right) << k.facing;
    EXPECT_FLOAT_EQ(c.Hit.bottom, k.bottom) << k.facing;
  }
}

TEST_F(HitDamage, SymmetricBoxIsTheSameBothWaysAndNoFacingKeepsTheBox) {
  Chara c{};
  c.X = 100.0f;
  c.Y = 200.0f;
  setAtari(c.CurrentMotion, -20.0f, -50.0f, 20, 50);
  for (int facing : {1, -1}) {
    c.Facing = facing;
    updateHitBox(c);
    EXPECT_FLOAT_EQ(c.Hit.left, 80.0f);
    EXPECT_FLOAT_EQ(c.Hit.top, 150.0f);
    EXPECT_FLOAT_EQ(c.Hit.right, 120.0f);
    EXPECT_FLOAT_EQ(c.Hit.bottom, 250.0f);
  }
  c.Facing = 0;
  // Moving to 500 would put the left edge at 480 if the box were computed again. With facing 0 it
  // keeps the old 80, so such a body leaves its hit box behind when it moves.
  c.X = 500.0f;
  updateHitBox(c);
  EXPECT_FLOAT_EQ(c.Hit.left, 80.0f);
}

TEST_F(HitDamage, EnemyHitBoxesCoverSlotsZeroToTwentyNine) {
  for (int i = 0; i < EnemySlotCount; ++i) {
    enemy(world, i).Facing = 1;
    enemy(world, i).X = 10.0f;
    setAtari(enemy(world, i).CurrentMotion, -5.0f, -5.0f, 5, 5);
  }
  updateEnemyHitBoxes(world);
  EXPECT_FLOAT_EQ(enemy(world, 0).Hit.left, 5.0f);
  EXPECT_FLOAT_EQ(enemy(world, 29).Hit.left, 5.0f);
  // Slot 30 is set up like the rest and would get 10 - 5 = 5; the 0 shows that the update stops
  // after slot 29.
  EXPECT_FLOAT_EQ(enemy(world, 30).Hit.left, 0.0f);
}

TEST_F(HitDamage, HitTestIsStrict) {
  struct Case { const char* name; int tipLeft, tipTop, tipRight, tipBottom; int expected; };
  // victim hit box (100, 100) - (140, 200)
  const Case cases[] = {
      {"right edge on left edge", 60, 120, 100, 160, 0},
      {"one pixel more", 60, 120, 101, 160, 1},
      {"left edge on right edge", 140, 120, 180, 160, 0},
      {"bottom on top", 110, 60, 130, 100, 0},
      {"top on bottom", 110, 200, 130, 240, 0},
      {"inside", 110, 120, 130, 160, 1},
  };
  for (const Case& k : cases) {
    CharaBody a{}, b{};
    // Both bodies must be alive, or hitTest returns 0 before the boxes matter and the cases
    // expecting 0 would pass for the wrong reason.
    a.Alive = b.Alive = 1;
    setTip(a, k.tipLeft, k.tipTop, k.tipRight, k.tipBottom);
    setHit(b, 100.0f, 100.0f, 140.0f, 200.0f);
    EXPECT_EQ(hitTest(a, b), k.expected) << k.name;
  }
  CharaBody a{}, b{};
  setTip(a, 60, 120, 100, 160);
  // The tip's right edge is 100 and the hit box starts at 99.5, an overlap of half a pixel.
  // Rounding 99.5 up to 100 would turn it into touching edges and lose the hit.
  setHit(b, 99.5f, 100.0f, 140.0f, 200.0f);
  a.Alive = b.Alive = 1;
  EXPECT_EQ(hitTest(a, b), 1);  // int and float edges compared as they are
}

TEST_F(HitDamage, OnlyTwoLivingBodiesHit) {
  struct Case { bool a, b; int expected; };
  const Case cases[] = {{true, true, 1}, {true, false, 0}, {false, true, 0}, {false, false, 0}};
  for (const Case& k : cases) {
    CharaBody a{}, b{};
    a.Alive = k.a;
    b.Alive = k.b;
    // The boxes overlap in all four cases, so Alive alone decides the result.
    setTip(a, 0, 0, 50, 50);
    setHit(b, 10.0f, 10.0f, 20.0f, 20.0f);
    EXPECT_EQ(hitTest(a, b), k.expected) << k.a << " " << k.b;
  }
}

TEST_F(HitDamage, DamageOfOneHit) {
  struct Case { int attack, defence, knockBack, facing; int life, dir; };
  // The loss is attack minus defence, but at least 1 when the attack is above 0: 10 against 20
  // costs 1 and leaves 99, while 50 against 20 costs 30 and leaves 70. An attack of 0 costs
  // nothing and still sets knock-back and invulnerability.
  const Case cases[] = {
      {10, 20, 4, 1, 99, 1},      // at least 1
      {0, 20, 15, -1, 100, -1},   // no damage, still knocked back
      {0, 0, 15, 1, 100, 1},
      {300, 0, 15, -1, -200, -1}, // life may go below zero
      {50, 20, 10, 1, 70, 1},
      {30, 5, 3, 0, 75, 9},       // a facing that is neither way keeps the direction
  };
  for (const Case& k : cases) {
    Motion m{};
    m.AttackDamage = k.attack;
    m.AttackKnockBack = k.knockBack;
    Chara v{};
    v.Life = 100;
    v.DefTotal = k.defence;
    // 9 is neither direction, so the last case can show that a facing of 0 leaves the old value in
    // place.
    v.KnockBackDir = 9;
    applyHit(m, k.facing, v);
    EXPECT_EQ(v.Life, k.life) << k.attack << " vs " << k.defence;
    EXPECT_EQ(v.NonDamageMode, 1);
    EXPECT_EQ(v.KnockBackSpeed, k.knockBack);
    EXPECT_EQ(v.KnockBackOn, 1);
    EXPECT_EQ(v.KnockBackDir, k.dir);
  }
}

// A player and enemies standing on top of each other with their boxes overlapping.
struct Melee {
  // Writes straight into the world and keeps nothing itself. All boxes cover 0 to 100, so each
  // pair of attacker and victim overlaps, and a test then chooses who does harm by setting
  // AttackDamage.
  Melee(World& world, int enemies) {
    Chara& p = player(world);
    p.Alive = 1;
    p.Life = 1000;
    p.Facing = 1;
    setTip(p, 0, 0, 100, 100);
    setHit(p, 0.0f, 0.0f, 100.0f, 100.0f);
    for (int i = 0; i < enemies; ++i) {
      Chara& e = enemy(world, i);
      e.Alive = 1;
      e.Life = 200;
      e.Facing = -1;
      e.DefTotal = 20;
      setTip(e, 0, 0, 100, 100);
      setHit(e, 0.0f, 0.0f, 100.0f, 100.0f);
    }
  }
};

// The player's blow reaches all three enemies, 200 - (60 - 20) = 160 each. In the other direction
// the first hit makes the player invulnerable: 1000 - 300 = 700, where three hits would have left
// 100.
TEST_F(HitDamage, ExchangeHurtsBothWaysAndTheFirstEnemyProtectsThePlayer) {
  Melee melee(world, 3);
  player(world).CurrentMotion.AttackDamage = 60;
  player(world).CurrentMotion.AttackKnockBack = 8;
  for (int i = 0; i < 3; ++i) enemy(world, i).CurrentMotion.AttackDamage = 300;
  exchangeDamage(world);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(enemy(world, i).Life, 160) << i;
    EXPECT_EQ(enemy(world, i).KnockBackDir, 1) << i;
    EXPECT_EQ(enemy(world, i).KnockBackSpeed, 8) << i;
  }
  EXPECT_EQ(player(world).Life, 700);  // only the first enemy's hit lands
  // The victim is pushed the way the attacker faces, here -1 for the enemies and 1 for the
  // player's blow.
  EXPECT_EQ(player(world).KnockBackDir, -1);
  EXPECT_EQ(player(world).NonDamageMode, 1);
}

TEST_F(HitDamage, InvulnerableEnemyIsNotHit) {
  Melee melee(world, 1);
  player(world).CurrentMotion.AttackDamage = 60;
  // Any value other than 0 means protected. It is still 4 afterwards because the exchange does not
  // advance this counter; in play, that happens in another step of the frame.
  enemy(world, 0).NonDamageMode = 4;
  exchangeDamage(world);
  EXPECT_EQ(enemy(world, 0).Life, 200);
  EXPECT_EQ(enemy(world, 0).NonDamageMode, 4);
}

// ActiveCount 0 does not switch the exchange off. Slot 29 loses 25 - 20 = 5, while slot 30,
// equally overlapped, is outside the scan, the same range as for the hit boxes.
TEST_F(HitDamage, ExchangeScansThirtySlotsWhateverTheActiveCount) {
  world.currentStage.ActiveCount = 0;
  Melee melee(world, 31);
  player(world).CurrentMotion.AttackDamage = 25;
  exchangeDamage(world);
  EXPECT_EQ(enemy(world, 29).Life, 195);
  EXPECT_EQ(enemy(world, 30).Life, 200);
}

// Returns a reference to the weapon in the world, so a test can change it before the exchange and
// read it afterwards. Its 50 damage costs a Melee enemy with defence 20 exactly 30 life.
ThrownWeapon& weaponAt(int left, int right, World& world) {
  ThrownWeapon& w = player(world).Weapons[0];
  w.Alive = 1;
  w.Life = 20;
  w.Facing = -1;
  w.CurrentMotion.AttackDamage = 50;
  w.CurrentMotion.AttackKnockBack = 10;
  setTip(w, left, 0, right, 100);
  return w;
}

TEST_F(HitDamage, WeaponEndsAtItsFirstHitAndHitsOneEnemy) {
  Melee melee(world, 2);
  // The weapon still does its damage, so a weapon in flight does not depend on its owner being
  // alive.
  player(world).Alive = 0;  // keep the player out of the exchange
  ThrownWeapon& w = weaponAt(0, 100, world);
  exchangeDamage(world);
  EXPECT_EQ(enemy(world, 0).Life, 170);
  EXPECT_EQ(enemy(world, 0).KnockBackDir, -1);
  EXPECT_EQ(enemy(world, 0).KnockBackSpeed, 10);
  EXPECT_EQ(enemy(world, 1).Life, 200);
  // Ending the weapon at the first hit is what spares the second enemy, and slot order decides who
  // is hit: slot 0 before slot 1.
  EXPECT_EQ(w.Alive, 0);
  EXPECT_EQ(w.Life, 0);
}

TEST_F(HitDamage, PiercingWeaponGoesOn) {
  Melee melee(world, 2);
  player(world).Alive = 0;
  ThrownWeapon& w = weaponAt(0, 100, world);
  // Pierce keeps both Alive and Life untouched by a hit, so the same weapon takes 30 from each
  // enemy it overlaps.
  w.Pierce = 1;
  exchangeDamage(world);
  EXPECT_EQ(enemy(world, 0).Life, 170);
  EXPECT_EQ(enemy(world, 1).Life, 170);
  EXPECT_EQ(w.Alive, 1);
  EXPECT_EQ(w.Life, 20);
}

TEST_F(HitDamage, EnemyHitByThePlayerIsProtectedAgainstTheWeaponInTheSameFrame) {
  Melee melee(world, 1);
  player(world).CurrentMotion.AttackDamage = 60;
  ThrownWeapon& w = weaponAt(0, 100, world);
  exchangeDamage(world);
  // The player's blow is dealt before the weapon's and leaves the enemy invulnerable, so the life
  // is 160 and not 130. A weapon that meets a protected enemy is not used up.
  EXPECT_EQ(enemy(world, 0).Life, 160);
  EXPECT_EQ(w.Alive, 1);  // the weapon flies on
}

// Stage 1 with a floor on row 6 under everyone, its enemies standing still, and a player with a
// standing motion and an attack (60 damage, knock-back 8) whose tip box reaches 30 pixels ahead.
class AttackInPlay : public HitDamage {
protected:
  void SetUp() override {
    // The base version installs the backend and resets the world, so it has to run before the
    // files, definitions and player are filled in.
    HitDamage::SetUp();
    std::string map;
    for (int r = 0; r < 40; ++r) map += std::string(MapWidth, r == 6 ? '1' : '0') + "\r\n";
    fake.files["stage\\stage01.dat"] = map;
    fake.files["stage\\stage01pass.dat"] = "010000000";
    fillStageDefinitions(world);
    Chara& p = player(world);
    Motion body{};
    body.BodyOffset.left = -20;
    body.BodyOffset.top = -50;
    body.BodyOffset.right = 20;
    body.BodyOffset.bottom = 50;
    setAtari(body, -20.0f, -50.0f, 20, 50);
    body.SpeedRule = 1;
    p.MotionTable[0] = body;
    Motion attack = body;
    attack.MotionTime = 10;
    // Division 0 gets no ticks and division 1 gets all 10, so the attack box at index 1 is live at
    // once and the hit can land in the frame of the button press.
    attack.DivisionTicks[1] = 10;
    attack.AttackAreaTipWidth[1][0] = 30;
    attack.AttackAreaTipHeight[1][0] = 40;
    attack.AttackDamage = 60;
    attack.AttackKnockBack = 8;
    p.MotionTable[4] = attack;
    p.Maxlife = p.Life = 1000;
    p.Alive = 1;
    p.Facing = 1;
    world.currentStage = world.stageDefinitions[1];
    // The player's motion table has to be filled by now, because the stage start copies motion 0
    // into the current motion.
    startStage(world, world);
    // The stage start turns the guards' AI on, so switching it off has to come afterwards;
    // otherwise the enemies could walk out of the measured distance.
    for (int i = 0; i < EnemySlotCount; ++i) enemy(world, i).AIEnabled = 0;
    // The player's body ends at 330 + 20 = 350 and the enemy's hit box starts at 380 - 20 = 360. A
    // tip box from 350 to 380 overlaps it by 20 pixels, while the bodies stay apart.
    p.X = 330.0f;  // 10 pixels left of enemy 0's hit box
    // Row 6 begins at 6 * 32 = 192, and the feet are 50 below the position: 142 + 50 = 192.
    p.Y = 142.0f;  // standing on row 6
    world.playStarted = 1;
    world.playRunning = 1;
  }
};

TEST_F(AttackInPlay, OneAttackCostsAttackMinusDefence) {
  runPlayFrame(world);  // the standing motion ends, control takes over from the next frame
  EXPECT_EQ(enemy(world, 0).Life, 200);
  world.padState.current = PadButton1;
  // Drops the calls recorded so far, so the red boxes counted below come from this one frame and
  // its drawing.
  fake.forget();
  runPlayFrame(world);
  drawPicture(world);
  EXPECT_EQ(player(world).MotionID, 4);
  EXPECT_EQ(enemy(world, 0).Life, 160);  // 60 against defence 20
  EXPECT_EQ(enemy(world, 0).KnockBackDir, 1);
  EXPECT_EQ(enemy(world, 0).KnockBackOn, 1);
  EXPECT_EQ(enemy(world, 0).NonDamageMode, 2);  // set by the hit, counted once the same frame
  EXPECT_EQ(enemy(world, 1).Life, 200);
  EXPECT_EQ(player(world).Life, 1000);  // the enemies' standing motion deals nothing
  // the red boxes: the player's first, then one per active slot
  const auto boxes = fake.calls;
  int red = 0;
  for (const RecordedCall& c : boxes)
    if (c.op == "box" && c.colour == makeColour(255, 0, 0)) ++red;
  // A box is drawn for each active slot whether or not that enemy is attacking, so the count
  // follows ActiveCount and not the number of attacks.
  EXPECT_EQ(red, 1 + world.currentStage.ActiveCount);
  // the attack goes on and ends without a second hit
  for (int frame = 0; frame < 30; ++frame) runPlayFrame(world);
  EXPECT_EQ(enemy(world, 0).Life, 160);
  EXPECT_GT(enemy(world, 0).X, 380.0f);  // knocked back to the right
}

TEST_F(AttackInPlay, DefeatedEnemyIsMarkedDownAndNoLongerDrawn) {
  // The blow costs 60 - 20 = 40, so 30 life ends at -10. Life is not held at zero, and Alive is
  // cleared in the same frame.
  enemy(world, 0).Life = 30;
  runPlayFrame(world);
  world.padState.current = PadButton1;
  fake.forget();
  runPlayFrame(world);
  EXPECT_EQ(enemy(world, 0).Life, -10);
  EXPECT_EQ(enemy(world, 0).Alive, 0);
  fake.forget();
  runPlayFrame(world);
  drawPicture(world);
  // Each motion of an enemy loads its own copy of the sheet, so this handle belongs to enemy 0
  // alone and the other guards' pictures cannot match it.
  for (const RecordedCall& c : fake.callsOf("image"))
    EXPECT_NE(c.handle, enemy(world, 0).CurrentMotion.ImagesRef[0]);
}

}  // namespace
}  // namespace tess
