// The stage start, the enemies' and the boss's motions and their placement.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "combat/enemy_setup.h"
#include "platform/recording/recording_backend.h"
#include "shell/world.h"
#include "stages/stage_files.h"
#include "../support/world_fixture.h"

namespace tess {
namespace {

// Runs stage start, motion building and placement against a recording backend that serves stage
// files from memory and logs the load calls. A test copies a definition into world.currentStage,
// may change its counts or boss slot, then runs startStage or one of its narrower companions and
// reads back the enemy slots and the logged loads. The copy has to be in place before the call,
// because the code under test reads its counts and boss slot there.
class EnemySetup : public WorldTest {
protected:
  RecordingBackend fake;
  void SetUp() override {
    installBackend(&fake);
    resetWorld(world);
    fillStageDefinitions(world);
    // The character at index 1 is '1', the PassCode that the first test expects for tile 1.
    fake.files["stage\\stage01pass.dat"] = "011\r\n111\r\n";
    std::string map;
    // A single row of '1' among rows of '0' makes a shifted map visible: if the line ends were
    // counted as cells, or the rows were one off, TileMap[30][0] would not be sure to read '1'.
    for (int r = 0; r < 40; ++r) map += (r == 30 ? std::string(100, '1') : std::string(100, '0')) + "\r\n";
    fake.files["stage\\stage01.dat"] = map;
  }
};

TEST_F(EnemySetup, StageStartLoadsBuildsAndPlacesInOrder) {
  world.currentStage = world.stageDefinitions[1];
  // Event positions are in tiles of 32 pixels: column 3 gives Left 3 * 32 = 96 and row 2 gives
  // Bottom 2 * 32 = 64, as checked below.
  world.currentStage.Events[0].PosX = 3;
  world.currentStage.Events[0].PosY = 2;
  world.camera = Camera{50, 60};
  Chara& p = player(world);
  // The player, the camera and enemy 3 get leftover values first, so the checks at the end can
  // tell what startStage resets from what it leaves alone. With zeros here a missing reset would
  // pass unnoticed.
  p.MotionID = 4;
  p.MotionTable[0].SpeedForward = 9;
  p.TileSummary[0] = TileAttr{5, 5, 5, 5};
  enemy(world, 3).MotionID = 2;
  enemy(world, 3).PrevMotionID = 2;
  startStage(world, world);

  EXPECT_EQ(world.TileMap[30][0], '1');
  EXPECT_EQ(world.currentStage.TileAttrs[1].PassCode, '1');
  EXPECT_EQ(world.currentStage.TileAttrs[2].Damage, 1000);
  EXPECT_EQ(world.currentStage.Events[0].Left, 96);
  EXPECT_EQ(world.currentStage.Events[0].Bottom, 64);

  // the tile sheet, then four sheets for each of the ten enemies (motions 0, 4, 1, 2), then the boss
  const auto loads = fake.callsOf("loadDivided");
  // ASSERT rather than EXPECT, because the lines below index up to loads[41] and must not run on a
  // shorter list.
  ASSERT_EQ(loads.size(), 1u + 40u + 1u);
  EXPECT_EQ(loads[0].text, "media\\stage01.png");
  for (int i = 1; i <= 40; ++i) {
    EXPECT_EQ(loads[i].text, "media\\teki.bmp");
    EXPECT_EQ(loads[i].flag, 1);
    EXPECT_EQ(loads[i].x2, 40);
    EXPECT_EQ(loads[i].y2, 100);
  }
  // The boss sheet comes last, at index 1 + 40 = 41. Its cell of 120 by 180 and its flag of 2
  // agree with the CellWidth and CellCount found in the boss's motion 0.
  EXPECT_EQ(loads[41].text, "media\\boss01.bmp");
  EXPECT_EQ(loads[41].flag, 2);
  EXPECT_EQ(loads[41].x2, 120);
  EXPECT_EQ(loads[41].y2, 180);
  // motion 0 of enemy 0 is loaded first, its motion 4 second
  EXPECT_EQ(enemy(world, 0).MotionTable[0].Images[0], loads[1].handle);
  EXPECT_EQ(enemy(world, 0).MotionTable[4].Images[0], loads[2].handle);
  EXPECT_EQ(enemy(world, 0).MotionTable[1].Images[0], loads[3].handle);
  EXPECT_EQ(enemy(world, 0).MotionTable[2].Images[0], loads[4].handle);

  for (int i = 0; i < 10; ++i) {
    const Chara& e = enemy(world, i);
    EXPECT_EQ(e.Placed, 1);
    EXPECT_EQ(e.AIEnabled, 1);
    EXPECT_EQ(e.Life, 200);
    EXPECT_EQ(e.Maxlife, 200);
    EXPECT_EQ(e.Defence, 20);
    // Guards stand 330 pixels apart starting at 380. The literal 3350 for slot 9 after the loop (9
    // * 330 + 380) checks the formula by a separate number.
    EXPECT_FLOAT_EQ(e.X, static_cast<float>(i * 330 + 380));
    EXPECT_FLOAT_EQ(e.Y, 120.0f);
    EXPECT_EQ(e.Facing, -1);
    EXPECT_EQ(e.Alive, 1);
    // A cleared tile summary has Friction -1, not 0, so zero-filling the struct would not give the
    // same state.
    EXPECT_EQ(e.TileSummary[1].Friction, -1);
    // CurrentMotion is a copy of motion 0, but its ImagesRef still points at the image array
    // inside the slot's MotionTable. This holds for enemy 3 too, although its MotionID stays 2.
    EXPECT_EQ(e.CurrentMotion.ImagesRef, e.MotionTable[0].Images);
  }
  EXPECT_FLOAT_EQ(enemy(world, 9).X, 3350.0f);
  EXPECT_EQ(enemy(world, 3).MotionID, 2);  // ids are not touched
  EXPECT_EQ(enemy(world, 3).PrevMotionID, 2);

  const Chara& boss = enemy(world, 10);
  // The boss gets life, defence, position and facing from placement, yet Placed and AIEnabled stay
  // 0. Code that looks for enemies by Placed will therefore not find it after a plain start.
  EXPECT_EQ(boss.Placed, 0);
  EXPECT_EQ(boss.AIEnabled, 0);
  EXPECT_EQ(boss.Life, 1200);
  EXPECT_EQ(boss.Defence, 70);
  EXPECT_FLOAT_EQ(boss.X, 300.0f);
  EXPECT_FLOAT_EQ(boss.Y, 880.0f);
  EXPECT_EQ(boss.Facing, 1);
  EXPECT_EQ(boss.CurrentMotion.CellCount, 2);
  // The body box is centred on the position: -60 is half of the 120 cell width and 90 is half of
  // the 180 height.
  EXPECT_EQ(boss.CurrentMotion.BodyOffset.left, -60);
  EXPECT_EQ(boss.CurrentMotion.BodyOffset.bottom, 90);
  EXPECT_FLOAT_EQ(boss.CurrentMotion.HitOffset.top, -90.0f);
  EXPECT_EQ(boss.MotionTable[1].CellWidth, 0);  // the boss has motion 0 only
  EXPECT_EQ(enemy(world, 11).Life, 0);
  EXPECT_EQ(enemy(world, 11).CurrentMotion.CellWidth, 0);

  EXPECT_EQ(p.MotionID, 0);
  // The 9 was written to MotionTable[0], so finding it here shows that the current motion was
  // copied from the table, matching the MotionID reset to 0.
  EXPECT_EQ(p.CurrentMotion.SpeedForward, 9);
  EXPECT_EQ(p.TileSummary[0].PassCode, 0);
  EXPECT_EQ(p.TileSummary[0].Friction, -1);
  EXPECT_EQ(world.camera.X, 0);
  EXPECT_EQ(world.camera.Y, 0);
}

TEST_F(EnemySetup, EnemyMotionTable) {
  world.currentStage = world.stageDefinitions[1];
  // Guard motions are built just for slots marked Placed. startStage sees to that itself; here
  // setupEnemyMotions is called alone, so the mark is set by hand.
  enemy(world, 0).Placed = 1;
  setupEnemyMotions(world, world);
  const Motion* t = enemy(world, 0).MotionTable;
  struct Row { int id, speedRule, speedForward, speedRise, time, replaceable, damage, knock; };
  // Ids 0, 1, 2 and 4 are the guard's motions; id 3 is a gap that stays empty, which is why the
  // rows carry their id instead of relying on their index.
  const Row rows[] = {{0, 1, 0, 0, 0, 1, 0, 0}, {1, 1, 3, 0, 0, 1, 0, 0}, {2, 11, 0, 36, 0, 1, 0, 0},
                      {4, 1, 0, 0, 10, 0, 300, 15}};
  for (const Row& r : rows) {
    const Motion& m = t[r.id];
    EXPECT_EQ(m.SpeedRule, r.speedRule) << r.id;
    EXPECT_EQ(m.SpeedForward, r.speedForward) << r.id;
    EXPECT_EQ(m.SpeedRise, r.speedRise) << r.id;
    EXPECT_EQ(m.MotionTime, r.time) << r.id;
    EXPECT_EQ(m.Replaceable, r.replaceable) << r.id;
    EXPECT_EQ(m.AttackDamage, r.damage) << r.id;
    EXPECT_EQ(m.AttackKnockBack, r.knock) << r.id;
    // Cell, body box and hit box share the same 40 by 100 rectangle centred on the position, hence
    // -20, -50, 20 and 50.
    EXPECT_EQ(m.CellX, -20);
    EXPECT_EQ(m.CellY, -50);
    EXPECT_EQ(m.BodyOffset.left, -20);
    EXPECT_EQ(m.BodyOffset.top, -50);
    EXPECT_EQ(m.BodyOffset.right, 20);
    EXPECT_EQ(m.BodyOffset.bottom, 50);
    EXPECT_FLOAT_EQ(m.HitOffset.left, -20.0f);
    EXPECT_EQ(m.HitOffset.right, 20);
    EXPECT_EQ(m.NextMotionID, 0);
    EXPECT_STREQ(m.SheetFile, "media\\teki.bmp");
    EXPECT_EQ(m.ImagesRef, m.Images);
  }
  EXPECT_EQ(t[4].AttackAreaTipX[1][0], 2);
  EXPECT_EQ(t[4].AttackAreaTipY[1][0], -5);
  EXPECT_EQ(t[4].AttackAreaTipWidth[1][0], 40);
  EXPECT_EQ(t[4].AttackAreaTipHeight[1][0], 70);
  // The division ticks 3 and 7 add up to the attack's MotionTime of 10, and the zero after them
  // leaves no further division. Changing one of these values means changing the others.
  EXPECT_EQ(t[4].DivisionTicks[0], 3);
  EXPECT_EQ(t[4].DivisionTicks[1], 7);
  EXPECT_EQ(t[4].DivisionTicks[2], 0);
  EXPECT_EQ(t[3].CellWidth, 0);
  EXPECT_EQ(enemy(world, 1).MotionTable[0].CellWidth, 0);  // not placed: nothing built
  // every motion has its own copy of the sheet
  std::set<int> handles;
  // A set drops duplicates, so a size of 4 proves that no two motions share an image handle.
  for (int id : {0, 1, 2, 4}) handles.insert(t[id].Images[0]);
  EXPECT_EQ(handles.size(), 4u);
}

TEST_F(EnemySetup, StageWithoutEnemiesBuildsAndPlacesOnlyTheBoss) {
  world.currentStage = world.stageDefinitions[2];
  fake.files["stage\\stage0102.dat"] = std::string(17 * 3, '\n');  // one line of LFs: too short
  startStage(world, world);
  // This stage's boss sits in slot 0, so the first slot has the boss's 1200 life instead of a
  // guard's 200.
  EXPECT_EQ(enemy(world, 0).Life, 1200);
  EXPECT_EQ(enemy(world, 0).Placed, 0);
  // The motion table is filled whatever the active count is; the copy into CurrentMotion goes by
  // the active slots, of which this stage has none.
  EXPECT_EQ(enemy(world, 0).MotionTable[0].CellWidth, 120);
  EXPECT_EQ(enemy(world, 0).CurrentMotion.CellWidth, 0);  // no active slots: nothing copied in
  EXPECT_EQ(enemy(world, 1).Life, 0);
  EXPECT_EQ(fake.callsOf("loadDivided").size(), 1u);  // the map was short: no tile sheet
}

TEST_F(EnemySetup, PlacementRestoresLifeAndPositionOnly) {
  world.currentStage = world.stageDefinitions[1];
  // The first placement gives a normal starting state. The values are then spoiled and placement
  // runs again, as a restart within the same stage would.
  placeEnemies(world, world);
  Chara& e = enemy(world, 4);
  e.Life = -30;
  e.Alive = 0;
  e.X = 5.0f;
  e.NonDamageMode = 6;
  e.SpeedX = 3;
  e.KnockBackOn = 1;
  enemy(world, 10).Life = 0;
  placeEnemies(world, world);
  EXPECT_EQ(e.Life, 200);
  EXPECT_EQ(e.Alive, 1);
  EXPECT_FLOAT_EQ(e.X, 1700.0f);
  // Invulnerability, speed and knock-back survive a new placement, so a caller that wants an enemy
  // at rest has to clear them separately.
  EXPECT_EQ(e.NonDamageMode, 6);
  EXPECT_EQ(e.SpeedX, 3);
  EXPECT_EQ(e.KnockBackOn, 1);
  EXPECT_EQ(enemy(world, 10).Life, 1200);
}

TEST_F(EnemySetup, CountsAndBossSlotBeyondTheSlotsStayInsideThem) {
  world.currentStage = world.stageDefinitions[1];
  // Slots run from 0 to 30, so 40 enemies, 99 active slots and boss slot 31 all point past the
  // end. Slot 30 must still be filled as a guard, at 30 * 330 + 380 = 10280, and a boss index of
  // 31 is ignored, not moved to 30.
  world.currentStage.EnemyCount = 40;
  world.currentStage.ActiveCount = 99;
  world.currentStage.BossIndex = 31;
  startStage(world, world);
  EXPECT_EQ(enemy(world, 30).Placed, 1);
  EXPECT_FLOAT_EQ(enemy(world, 30).X, 30.0f * 330.0f + 380.0f);
  EXPECT_EQ(enemy(world, 30).CurrentMotion.CellWidth, 40);
  world.currentStage.EnemyCount = -3;
  world.currentStage.BossIndex = -1;
  world.currentStage.ActiveCount = -1;
  // Life 1 is neither a guard's 200 nor the boss's 1200, so any write by placement would show.
  // With negative counts and a negative boss index nothing may be placed.
  enemy(world, 0).Life = 1;
  placeEnemies(world, world);
  EXPECT_EQ(enemy(world, 0).Life, 1);
}

TEST_F(EnemySetup, PlayerAtTheStartOfTheCurrentStage) {
  world.currentStage = world.stageDefinitions[1];
  Chara& p = player(world);
  p.SpeedX = 4;
  p.Life = 3;
  // Puts the player at the stage's start position and touches neither speed nor life, so a player
  // who is hurt or moving stays so.
  placePlayerAtStart(world, world);
  EXPECT_FLOAT_EQ(p.X, 55.0f);
  EXPECT_FLOAT_EQ(p.Y, 200.0f);
  EXPECT_EQ(p.SpeedX, 4);
  EXPECT_EQ(p.Life, 3);
}

// The stage's slot rule, as every shipped stage relies on it: the warden in the slot BossIndex
// names (even a guard's), guards in the rest of the first EnemyCount, nothing elsewhere.
TEST(EnemyKinds, TheStageGivesEachSlotItsKind) {
  struct Case {
    int enemyCount, bossIndex;
    int slot;
    EnemyKind want;
  };
  // The warden wins over the guard count: with count 3 and boss 1, slot 1 is the warden and slot 2
  // a guard. A negative count gives no guards but does not stop a valid warden, as in {-3, 2, 2}.
  // Slots -1 and 31 have no kind, whatever the counts say.
  const Case cases[] = {
      {10, 10, 0, EnemyKind::Guard},  {10, 10, 9, EnemyKind::Guard},   {10, 10, 10, EnemyKind::Warden},
      {10, 10, 11, EnemyKind::None},  {3, 1, 1, EnemyKind::Warden},    {3, 1, 2, EnemyKind::Guard},
      {0, 0, 0, EnemyKind::Warden},   {0, -1, 0, EnemyKind::None},     {5, -1, 4, EnemyKind::Guard},
      {5, 31, 30, EnemyKind::None},   {40, 31, 30, EnemyKind::Guard},  {40, -7, 0, EnemyKind::Guard},
      {-3, 2, 2, EnemyKind::Warden},  {-3, 2, 0, EnemyKind::None},     {10, 10, -1, EnemyKind::None},
      {10, 10, 31, EnemyKind::None},  {40, 30, 30, EnemyKind::Warden},
  };
  for (const Case& c : cases) {
    StageInfo stage{};
    stage.EnemyCount = c.enemyCount;
    stage.BossIndex = c.bossIndex;
    EXPECT_EQ(enemyKindAt(stage, c.slot), c.want)
        << "EnemyCount " << c.enemyCount << " BossIndex " << c.bossIndex << " slot " << c.slot;
  }
}

// Kind is stored in the slot by the stage start, so later code can read it from there without
// working out the stage's rule again.
TEST_F(EnemySetup, PlacementRecordsEachSlotsKind) {
  world.currentStage = world.stageDefinitions[1];
  startStage(world, world);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(enemy(world, i).Kind, EnemyKind::Guard) << i;
  EXPECT_EQ(enemy(world, 10).Kind, EnemyKind::Warden);
  EXPECT_EQ(enemy(world, 11).Kind, EnemyKind::None);
}

// A stage whose warden stands in a slot an earlier stage gave a guard (the second shipped stage
// after the first) keeps that guard's motions under the warden's own, and its AI, as it always has.
TEST_F(EnemySetup, AWardenInAnEarlierGuardsSlotKeepsTheGuardsMotions) {
  world.currentStage = world.stageDefinitions[1];
  startStage(world, world);
  // Guards now take slots 0 to 2 and the warden slot 3, which was a guard in the first run.
  // ActiveCount 4 covers slots 0 to 3, so the warden is still inside the active range.
  world.currentStage.EnemyCount = 3;
  world.currentStage.BossIndex = 3;
  world.currentStage.ActiveCount = 4;
  startStage(world, world);
  const Chara& warden = enemy(world, 3);
  EXPECT_EQ(warden.Kind, EnemyKind::Warden);
  EXPECT_EQ(warden.Life, 1200);
  // As a guard, slot 3 would stand at 3 * 330 + 380 = 1370; 300 shows that the warden's own
  // position was used.
  EXPECT_FLOAT_EQ(warden.X, 300.0f);
  EXPECT_EQ(warden.MotionTable[GuardStand].CellWidth, 120);  // the warden's own
  EXPECT_EQ(warden.MotionTable[GuardWalk].CellWidth, 40);    // the guard's, from the first stage
  EXPECT_EQ(warden.MotionTable[GuardAttack].AttackDamage, 300);
  EXPECT_TRUE(warden.Placed);
  EXPECT_TRUE(warden.AIEnabled);
  // the first stage's warden slot is left as it was: no kind of this stage's, no guard's motions
  EXPECT_EQ(enemyKindAt(world.currentStage, 10), EnemyKind::None);
  // Slot 10 held the warden in the first run and was given motion 0 alone, so its walk entry is
  // still empty.
  EXPECT_EQ(enemy(world, 10).MotionTable[GuardWalk].CellWidth, 0);
}

// A warden in one of the stage's own guard slots is placed as the warden, where the warden stands.
TEST_F(EnemySetup, AWardenInAGuardsSlotIsPlacedAsTheWarden) {
  world.currentStage = world.stageDefinitions[1];
  // Slot 4 lies inside the guard range of 0 to 9. The slot gets the guard's motions and then the
  // warden's motion 0 in place of the guard's, so both cell sizes, 120 and 40, can occur in one
  // table.
  world.currentStage.BossIndex = 4;
  startStage(world, world);
  const Chara& warden = enemy(world, 4);
  EXPECT_EQ(warden.Kind, EnemyKind::Warden);
  EXPECT_EQ(warden.Life, 1200);
  EXPECT_EQ(warden.Defence, 70);
  EXPECT_FLOAT_EQ(warden.X, 300.0f);
  EXPECT_FLOAT_EQ(warden.Y, 880.0f);
  EXPECT_EQ(warden.Facing, 1);
  EXPECT_EQ(warden.MotionTable[GuardStand].CellCount, 2);
  EXPECT_EQ(warden.MotionTable[GuardWalk].CellWidth, 40);
  // The guards around the warden keep the places given by their slot index; slot 5 stays at 2030
  // and does not move up to fill the gap.
  EXPECT_FLOAT_EQ(enemy(world, 5).X, 5.0f * 330.0f + 380.0f);
}

}  // namespace
}  // namespace tess
