// Life, status and timed effects: thresholds, magics, totals, invulnerability, knock-back
// decay, harmful tiles and the weapon launch.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include <string>

#include "characters/life_effects.h"
#include "combat/enemy_setup.h"
#include "platform/recording/recording_backend.h"
#include "shell/game.h"
#include "shell/world.h"
#include "stages/stage_files.h"
#include "../support/world_fixture.h"

namespace tess {
namespace {

// Most tests work on a local zeroed Chara and call one rule directly. The world and the fake
// backend matter for the magic definitions and for the full restart at the end, where the backend
// also supplies the stage files.
class LifeEffects : public WorldTest {
protected:
  void SetUp() override {
    installBackend(&fake);
    resetWorld(world);
  }
  RecordingBackend fake;
};

// The limits are Maxlife / 2 and Maxlife / 5, and a life equal to a limit still has the better
// status: 50 of 100 is Good, 20 is Injured. Zero and below is Down.
TEST_F(LifeEffects, StatusThresholds) {
  struct Case { int maxlife, life; StatusCode status; };
  const Case cases[] = {
      {100, 100, StatusCode::Good}, {100, 50, StatusCode::Good},        {100, 49, StatusCode::Injured},
      {100, 20, StatusCode::Injured}, {100, 19, StatusCode::HardInjured}, {100, 1, StatusCode::HardInjured},
      {100, 0, StatusCode::Down},   {100, -5, StatusCode::Down},
      // 7 / 2 = 3 and 7 / 5 = 1 in whole numbers
      {7, 3, StatusCode::Good},     {7, 2, StatusCode::Injured},        {7, 1, StatusCode::Injured},
      {7, 0, StatusCode::Down},
  };
  for (const Case& c : cases) {
    Chara ch{};
    ch.Maxlife = c.maxlife;
    ch.Life = c.life;
    updateStatus(ch);
    EXPECT_EQ(ch.Status, c.status) << "Maxlife " << c.maxlife << " Life " << c.life;
  }
}

// There is no lower limit here: a life below zero passes through unchanged.
TEST_F(LifeEffects, ClampLifeOnlyLowers) {
  Chara c{};
  c.Maxlife = 100;
  c.Life = 120;
  clampLife(c);
  EXPECT_EQ(c.Life, 100);
  c.Life = -3;
  clampLife(c);
  EXPECT_EQ(c.Life, -3);
}

TEST_F(LifeEffects, HealStaysAboveMaxlifeUntilTheNextClamp) {
  Chara c{};
  c.Maxlife = 100;
  c.Life = 90;
  c.Sp = 30;
  c.MagicSlots[1] = MagicSlot{.kind = MagicKind::Heal, .available = 1, .castRequest = 1};
  // the play frame's order: clamp, casts, totals
  clampLife(c);
  // Heal adds SpTotal, not Sp, so without this call the total would still be 0 and the cast would
  // add nothing. With it, 90 + 30 gives 120, which stands until clampLife runs again.
  updateTotals(c);  // totals of the previous frame
  applyMagicSlots(c);
  EXPECT_EQ(c.Life, 120);
  EXPECT_EQ(c.MagicSlots[1].available, 0);
  EXPECT_EQ(c.MagicSlots[1].castRequest, 0);
  clampLife(c);
  EXPECT_EQ(c.Life, 100);
}

// Heal adds the whole SpTotal, 50 + 30 = 80. The DefUp rows fit a tenth of SpTotal in whole
// numbers: 25 gives 2 and 9 gives 0. The slot is used up and its request cleared in every row,
// even for the unknown kind.
TEST_F(LifeEffects, MagicKinds) {
  struct Case { MagicKind kind; int spTotal; int life, jumpBonus, defBonus; };
  const Case cases[] = {
      {MagicKind::Heal, 30, 80, 0, 0},
      {MagicKind::JumpUp, 30, 50, 5, 0},
      {MagicKind::DefUp, 25, 50, 0, 2},
      {MagicKind::DefUp, 9, 50, 0, 0},  // adds nothing but still uses the slot
      {static_cast<MagicKind>(7), 30, 50, 0, 0},  // an unknown kind does nothing
  };
  for (const Case& k : cases) {
    Chara c{};
    c.Life = 50;
    c.SpTotal = k.spTotal;
    c.MagicSlots[0] = MagicSlot{.kind = k.kind, .available = 1, .castRequest = 1};
    applyMagicSlots(c);
    EXPECT_EQ(c.Life, k.life) << kindIndex(k.kind);
    EXPECT_EQ(c.JumpBonus, k.jumpBonus) << kindIndex(k.kind);
    EXPECT_EQ(c.DefBonus, k.defBonus) << kindIndex(k.kind);
    EXPECT_EQ(c.MagicSlots[0].available, 0) << kindIndex(k.kind);
    EXPECT_EQ(c.MagicSlots[0].castRequest, 0) << kindIndex(k.kind);
  }
}

// The two slots cover opposite halves of the condition: a request without an available magic is
// cleared without effect, and an available magic without a request is kept for later.
TEST_F(LifeEffects, RequestOnAUsedSlotIsDroppedAndOtherRequestsWait) {
  Chara c{};
  c.Life = 50;
  c.SpTotal = 30;
  c.MagicSlots[0] = MagicSlot{.kind = MagicKind::Heal, .available = false, .castRequest = true};
  c.MagicSlots[1] = MagicSlot{.kind = MagicKind::JumpUp, .available = true, .castRequest = false};
  applyMagicSlots(c);
  EXPECT_EQ(c.Life, 50);
  EXPECT_FALSE(c.MagicSlots[0].castRequest);
  EXPECT_TRUE(c.MagicSlots[1].available);
  EXPECT_EQ(c.JumpBonus, 0);
}

// 10 - 15 would be -5, but the total stops at 0. Otherwise the Heal below would take 5 life away
// instead of leaving 40.
TEST_F(LifeEffects, TotalsNeverGoBelowZero) {
  Chara c{};
  c.Sp = 10;
  c.SpBonus = -15;
  c.Defence = 20;
  c.DefBonus = 3;
  updateTotals(c);
  EXPECT_EQ(c.SpTotal, 0);
  EXPECT_EQ(c.DefTotal, 23);
  c.Life = 40;
  c.MagicSlots[0] = MagicSlot{.kind = MagicKind::Heal, .available = 1, .castRequest = 1};
  applyMagicSlots(c);
  EXPECT_EQ(c.Life, 40);
}

// INT_MAX + 5 in the defence total and 100 + INT_MAX in the heal would both overflow a plain int
// addition, which is undefined behaviour in C++. Both must stop at INT_MAX.
TEST_F(LifeEffects, HugeValuesSaturateInsteadOfWrapping) {
  Chara c{};
  c.Life = 100;
  c.Sp = INT_MAX;
  c.Defence = INT_MAX;
  c.DefBonus = 5;
  updateTotals(c);
  EXPECT_EQ(c.SpTotal, INT_MAX);
  EXPECT_EQ(c.DefTotal, INT_MAX);
  c.MagicSlots[0] = MagicSlot{.kind = MagicKind::Heal, .available = 1, .castRequest = 1};
  applyMagicSlots(c);
  EXPECT_EQ(c.Life, INT_MAX);
}

// Each call takes 5 off the speed: 12, 7, 2, -3. The call that goes below zero switches the
// knock-back off but leaves the -3 in place.
TEST_F(LifeEffects, KnockBackDecay) {
  Chara c{};
  c.KnockBackSpeed = 12;
  c.KnockBackOn = 1;
  const int speeds[] = {7, 2, -3};
  const int on[] = {1, 1, 0};
  for (int i = 0; i < 3; ++i) {
    decayKnockBack(c);
    EXPECT_EQ(c.KnockBackSpeed, speeds[i]) << i;
    EXPECT_EQ(c.KnockBackOn, on[i]) << i;
  }
  // A speed that is already 0 is not reduced; only the flag is cleared.
  Chara still{};
  still.KnockBackOn = 1;
  decayKnockBack(still);
  EXPECT_EQ(still.KnockBackSpeed, 0);
  EXPECT_EQ(still.KnockBackOn, 0);
}

// A hit sets the counter to 1. Ten calls bring it to 11, the eleventh puts it back to 0, and at 0
// it rests until something sets it again.
TEST_F(LifeEffects, NonDamageCountsElevenPassesAfterAHit) {
  Chara c{};
  c.NonDamageMode = 1;
  for (int expected = 2; expected <= 11; ++expected) {
    countNonDamage(c);
    EXPECT_EQ(c.NonDamageMode, expected);
  }
  countNonDamage(c);
  EXPECT_EQ(c.NonDamageMode, 0);
  countNonDamage(c);
  EXPECT_EQ(c.NonDamageMode, 0);
}

// The first hit takes 1200 to 200 and starts the counter at 1. While the counter is not 0 further
// damage is ignored.
TEST_F(LifeEffects, DeadlyTileCostsOnceUntilInvulnerabilityEnds) {
  Chara c{};
  c.Life = 1200;
  c.TileSummary[0] = TileAttr{0, 0, 1000, -1};
  c.TileSummary[1] = TileAttr{0, 0, 1000, -1};
  applyTileDamage(c);
  EXPECT_EQ(c.Life, 200);  // both rows harm, only one costs
  EXPECT_EQ(c.NonDamageMode, 1);
  int frames = 0;
  // Damage comes before the count, so the last protected pass still meets a counter of 11 and only
  // then returns it to 0. The next hit gives 200 - 1000 = -800, as the life is not held at zero.
  while (c.NonDamageMode != 0) {
    applyTileDamage(c);
    EXPECT_EQ(c.Life, 200);
    countNonDamage(c);
    ++frames;
  }
  EXPECT_EQ(frames, 11);
  applyTileDamage(c);
  EXPECT_EQ(c.Life, -800);
}

// TileSummary[0] is the floor row and TileSummary[1] the feet row. With no damage in the first,
// the second is charged: 50 - 7 = 43.
TEST_F(LifeEffects, TileDamageFeetRowWhenTheFloorIsHarmless) {
  Chara c{};
  c.Life = 50;
  c.TileSummary[0] = NeutralTileAttr;
  c.TileSummary[1] = TileAttr{0, 0, 7, -1};
  applyTileDamage(c);
  EXPECT_EQ(c.Life, 43);
  EXPECT_EQ(c.NonDamageMode, 1);
}

TEST_F(LifeEffects, MarkDown) {
  struct Case { int life, alive; };
  const Case cases[] = {{1, 1}, {0, 0}, {-7, 0}};
  for (const Case& k : cases) {
    Chara c{};
    c.Alive = 1;
    c.Life = k.life;
    markDown(c);
    EXPECT_EQ(c.Alive, k.alive) << k.life;
  }
  Chara back{};
  back.Life = 5;
  markDown(back);
  EXPECT_EQ(back.Alive, 0);  // markDown never revives
}

// The weapon starts 10 pixels from the thrower in the direction of Facing, at the same height.
// LaunchWeapon stays 0 in the zeroed Chara, which selects Weapons[0].
TEST_F(LifeEffects, LaunchPlacesTheWeaponAheadOfTheThrower) {
  struct Case { int facing; float x, expectedX; };
  const Case cases[] = {{-1, 200.0f, 190.0f}, {1, 200.0f, 210.0f}};
  for (const Case& k : cases) {
    Chara c{};
    c.Facing = k.facing;
    c.X = k.x;
    c.Y = 77.5f;
    c.CurrentMotion.FireNow = 1;
    launchWeapon(c);
    const ThrownWeapon& w = c.Weapons[0];
    EXPECT_EQ(w.Alive, 1);
    EXPECT_EQ(w.Life, 40);
    EXPECT_EQ(w.Facing, k.facing);
    EXPECT_FLOAT_EQ(w.X, k.expectedX);
    EXPECT_FLOAT_EQ(w.Y, 77.5f);
  }
}

// The idle character has a valid slot but no FireNow. The others have FireNow but a slot number
// out of range, which must be refused before it is used as an index.
TEST_F(LifeEffects, NoLaunchWithoutFireNowOrForAWeaponSlotThatDoesNotExist) {
  const int weapons[] = {1, -1, 1000};
  Chara idle{};
  launchWeapon(idle);
  EXPECT_EQ(idle.Weapons[0].Alive, 0);
  for (int slot : weapons) {
    Chara c{};
    c.CurrentMotion.FireNow = 1;
    c.CurrentMotion.LaunchWeapon = slot;
    launchWeapon(c);
    EXPECT_EQ(c.Weapons[0].Alive, 0) << slot;
    EXPECT_EQ(c.Weapons[0].Life, 0) << slot;
  }
}

// Each definition is looked up by the index of its kind, so the array order must follow kindIndex.
// The three state fields must start at 0.
TEST_F(LifeEffects, MagicDefinitions) {
  initMagicDefs(world);
  struct Case { const MagicDef* def; const char* name; MagicKind kind; const char* description; };
  const Case cases[] = {
      {&world.magicDefs[kindIndex(MagicKind::Heal)], "Heal", MagicKind::Heal, "体力を回復"},
      {&world.magicDefs[kindIndex(MagicKind::JumpUp)], "JumpUp", MagicKind::JumpUp, "ジャンプ力を上昇"},
      {&world.magicDefs[kindIndex(MagicKind::DefUp)], "DefUP", MagicKind::DefUp, "防御力を上昇"},
  };
  for (const Case& k : cases) {
    EXPECT_STREQ(k.def->name, k.name);
    EXPECT_EQ(k.def->kind, k.kind);
    EXPECT_STREQ(k.def->description, k.description);
    EXPECT_EQ(k.def->available, 0);
    EXPECT_EQ(k.def->castRequest, 0);
    EXPECT_EQ(k.def->occupied, 0);
  }
}

TEST_F(LifeEffects, DeathOnDeadlyTilesRestartsAtStageOneWithEveryEnemyBack) {
  // Stage 1 with solid deadly tiles (code 2) under the player and a floor elsewhere.
  std::string map;
  // Row 6 starts at y 6 * 32 = 192, and its columns 8 to 11 cover x 256 to 384.
  for (int r = 0; r < 40; ++r) {
    std::string row(MapWidth, r == 6 ? '1' : '0');
    if (r == 6) row.replace(8, 4, "2222");
    map += row + "\r\n";
  }
  // Both files must be in the fake backend before the stage is loaded from them.
  fake.files["stage\\stage01.dat"] = map;
  fake.files["stage\\stage01pass.dat"] = "011000000";
  fillStageDefinitions(world);
  Chara& p = player(world);
  Motion stand{};
  stand.BodyOffset.left = -20;
  stand.BodyOffset.top = -50;
  stand.BodyOffset.right = 20;
  stand.BodyOffset.bottom = 50;
  stand.SpeedRule = 1;
  p.MotionTable[0] = stand;
  // Maxlife has to be set before the life is reset, as the life is filled from it.
  p.Maxlife = 500;
  resetPlayerLife(world);
  world.currentStage = world.stageDefinitions[1];
  startStage(world, world);
  // The body box spans x 300 to 340, wholly over the deadly columns, and its bottom edge is at 142
  // + 50 = 192, the top of row 6.
  p.X = 320.0f;
  p.Y = 142.0f;  // standing on the deadly tiles
  // Enemy 3 gets a life and a place unlike its starting ones, so the checks at the end can tell
  // that the restart really set it up again.
  enemy(world, 3).Life = 12;
  enemy(world, 3).X = 2000.0f;
  world.GameState = StatePlay;
  world.playStarted = 1;
  world.playRunning = 1;
  int passes = 0;
  // The limit of ten passes makes a missing death fail at the state check below instead of looping
  // for ever.
  while (world.GameState == StatePlay && passes < 10) {
    ASSERT_TRUE(runMainLoopPass(world));
    ++passes;
  }
  ASSERT_EQ(world.GameState, StateRestart);
  EXPECT_EQ(p.Life, -500);  // 1000 off in one frame, then protected
  EXPECT_EQ(p.Alive, 0);
  EXPECT_EQ(p.Status, StatusCode::Down);
  // Death only switches the state; the stage is set up again in the following pass.
  ASSERT_TRUE(runMainLoopPass(world));  // the restart
  EXPECT_EQ(world.GameState, StatePlay);
  EXPECT_EQ(p.Life, 500);
  EXPECT_EQ(p.Alive, 1);
  EXPECT_FLOAT_EQ(p.X, 55.0f);
  EXPECT_FLOAT_EQ(p.Y, 200.0f);
  EXPECT_EQ(enemy(world, 3).Life, 200);
  // Enemies start 330 apart from x 380, so number 3 belongs at 1370 and not at the 2000 given
  // above.
  EXPECT_FLOAT_EQ(enemy(world, 3).X, 3.0f * 330.0f + 380.0f);
}

}  // namespace
}  // namespace tess
