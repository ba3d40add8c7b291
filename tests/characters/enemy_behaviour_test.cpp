// Enemy behaviour: the five rules and the random numbers they draw, the motion copy, and the
// 11-frame look-ahead through the shared probe over real tiles.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>

#include "characters/enemy_behaviour.h"
#include "characters/tile_collision.h"
#include "platform/recording/recording_backend.h"
#include "shell/game.h"
#include "shell/world.h"
#include "../support/world_fixture.h"

namespace tess {
namespace {

class EnemyBehaviour : public WorldTest {
protected:
  void SetUp() override {
    installBackend(&fake);
    resetWorld(world);
  }
  RecordingBackend fake;
};

// The first seed whose draws satisfy `wanted`, which reads them from its own generator.
unsigned seedWhere(const std::function<bool(std::mt19937&)>& wanted) {
  for (unsigned seed = 1; seed < 100000; ++seed) {
    std::mt19937 g(seed);
    if (wanted(g)) return seed;
  }
  ADD_FAILURE() << "no seed found";
  return 1;
}

// How many numbers were drawn since seedRandom(seed), up to a few.
int drawsSince(unsigned seed, World& world) {
  for (int n = 0; n < 8; ++n) {
    std::mt19937 g(seed);
    g.discard(static_cast<unsigned long long>(n));
    if (g == world.random) return n;
  }
  return -1;
}

bool attacks(std::mt19937& g) { return g() % 200 < 3; }
bool turns(std::mt19937& g) { return g() % 100 < 2; }

Chara& readyEnemy(int life, int facing, World& world) {
  Chara& e = enemy(world, 0);
  e.Life = life;
  e.Facing = facing;
  e.CurrentMotion.Replaceable = 1;
  e.MotionID = 0;
  return e;
}

TEST_F(EnemyBehaviour, RulesAndTheirDraws) {
  struct Case {
    const char* name;
    int life, facing;
    std::function<bool(std::mt19937&)> draws;
    int motion, newFacing, drawCount;
  };
  const Case cases[] = {
      {"attack", 200, -1, [](std::mt19937& g) { return attacks(g); }, 4, -1, 1},
      {"turn right", 200, -1, [](std::mt19937& g) { return !attacks(g) && turns(g); }, 1, 1, 2},
      {"keep walking left", 200, -1, [](std::mt19937& g) { return !attacks(g) && !turns(g); }, 1, -1, 2},
      // facing right, rule 3 draws before it looks at the facing, rule 4 draws again
      {"turn left", 200, 1,
       [](std::mt19937& g) { return !attacks(g) && turns(g) && turns(g); }, 1, -1, 3},
      {"keep walking right", 200, 1,
       [](std::mt19937& g) { return !attacks(g) && turns(g) && !turns(g); }, 1, 1, 3},
      // a facing that is neither way: rule 4 fails on it before drawing
      {"no facing", 200, 0, [](std::mt19937& g) { return !attacks(g) && turns(g); }, 1, 0, 2},
  };
  for (const Case& k : cases) {
    resetWorld(world);
    const unsigned seed = seedWhere(k.draws);
    seedRandom(world.random, seed);
    Chara& e = readyEnemy(k.life, k.facing, world);
    decideEnemyMotion(e, world, world, world);
    EXPECT_EQ(e.MotionID, k.motion) << k.name;
    EXPECT_EQ(e.Facing, k.newFacing) << k.name;
    EXPECT_EQ(drawsSince(seed, world), k.drawCount) << k.name;
  }
}

TEST_F(EnemyBehaviour, AnUnfinishedMotionChangesNothingAndDrawsNothing) {
  seedRandom(world.random, 5);
  Chara& e = readyEnemy(200, -1, world);
  e.CurrentMotion.Replaceable = 0;
  e.MotionID = 4;
  world.probe.Life = 12345;
  decideEnemyMotion(e, world, world, world);
  EXPECT_EQ(e.MotionID, 4);
  EXPECT_EQ(e.Facing, -1);
  EXPECT_EQ(drawsSince(5, world), 0);
  EXPECT_EQ(world.probe.Life, 12345);
}

TEST_F(EnemyBehaviour, AttackComesBeforeTheLookAhead) {
  const unsigned seed = seedWhere(attacks);
  seedRandom(world.random, seed);
  Chara& e = readyEnemy(200, -1, world);
  world.probe.Life = 12345;
  decideEnemyMotion(e, world, world, world);
  EXPECT_EQ(e.MotionID, 4);
  EXPECT_EQ(world.probe.Life, 12345);  // no simulation ran
}

TEST_F(EnemyBehaviour, ADownEnemyTurnsEveryFrameWithoutDrawing) {
  seedRandom(world.random, 9);
  Chara& e = readyEnemy(0, -1, world);
  for (int frame = 0; frame < 4; ++frame) {
    decideEnemyMotion(e, world, world, world);
    EXPECT_EQ(e.MotionID, 1);
    EXPECT_EQ(e.Facing, frame % 2 == 0 ? 1 : -1);
  }
  EXPECT_EQ(drawsSince(9, world), 0);
}

TEST_F(EnemyBehaviour, UpdateCopiesAChosenMotionOnlyForAiSlots) {
  world.currentStage.ActiveCount = 2;
  for (int i = 0; i < 3; ++i) {
    Chara& e = enemy(world, i);
    e.Life = 0;  // turns and walks, with no random number
    e.Facing = 1;
    e.MotionTable[1].SpeedForward = 3;
    e.MotionTable[1].CellX = 11;
    e.CurrentMotion.Replaceable = 1;
  }
  enemy(world, 0).AIEnabled = 1;
  enemy(world, 1).AIEnabled = 0;
  enemy(world, 1).MotionID = 1;  // chained by its motion, but nothing copies for it
  enemy(world, 2).AIEnabled = 1;  // beyond ActiveCount
  updateEnemies(world, world, world);
  EXPECT_EQ(enemy(world, 0).MotionID, 1);
  EXPECT_EQ(enemy(world, 0).PrevMotionID, 1);
  EXPECT_EQ(enemy(world, 0).CurrentMotion.CellX, 11);
  EXPECT_EQ(enemy(world, 0).Facing, -1);
  EXPECT_EQ(enemy(world, 1).PrevMotionID, 0);
  EXPECT_EQ(enemy(world, 1).CurrentMotion.CellX, 0);
  EXPECT_EQ(enemy(world, 2).MotionID, 0);
  EXPECT_EQ(enemy(world, 2).Facing, 1);
}

TEST_F(EnemyBehaviour, ChosenMotionEqualToTheLatchedOneIsNotCopiedAgain) {
  world.currentStage.ActiveCount = 1;
  Chara& e = enemy(world, 0);
  e.AIEnabled = 1;
  e.Life = 0;
  e.Facing = 1;
  e.MotionID = 1;
  e.PrevMotionID = 1;
  e.CurrentMotion.Replaceable = 1;
  e.CurrentMotion.CellX = 99;
  e.MotionTable[1].CellX = 11;
  updateEnemies(world, world, world);
  EXPECT_EQ(e.CurrentMotion.CellX, 99);
}

// ---- the look-ahead over real tiles ----

constexpr unsigned char Floor = '1';
constexpr unsigned char Lava = '2';
constexpr int FloorRow = 10;  // the enemy stands on this row: its bottom edge is at 320

class LookAhead : public EnemyBehaviour {
protected:
  void SetUp() override {
    EnemyBehaviour::SetUp();
    StageInfo& s = world.currentStage;
    for (TileAttr& a : s.TileAttrs) a = TileAttr{'0', 0, 0, -1};
    s.TileAttrs[1].PassCode = '1';
    s.TileAttrs[2].Damage = 1000;  // passable and deadly
    std::memset(world.TileMap, '0', sizeof world.TileMap);
    for (int c = 0; c < MapWidth; ++c) world.TileMap[FloorRow][c] = Floor;
  }

  // An ordinary enemy walking (motion 1, 3 pixels a frame) at x, standing on the floor row.
  Chara& walker(float x, int facing, int life = 200) {
    Chara& e = enemy(world, 0);
    e.Life = life;
    e.Facing = facing;
    e.X = x;
    e.Y = static_cast<float>(FloorRow * TileSize - 50);
    Motion& m = e.CurrentMotion;
    m = Motion{};
    m.BodyOffset.left = -20;
    m.BodyOffset.top = -50;
    m.BodyOffset.right = 20;
    m.BodyOffset.bottom = 50;
    m.SpeedRule = 1;
    m.SpeedForward = 3;
    m.Replaceable = 1;
    updateMotionSize(m);
    updateBodyBox(e);
    return e;
  }
};

// A pit in the floor over columns 0 to 2 with lava at its bottom (row 11) on a floor (row 12).
// The enemy stands at its right rim, facing it: from frame 2 on its span is over the pit and it
// falls. Passable lava lets it sink onto the floor below, with the lava in the row its feet
// stand in; solid lava holds it on top, where the lava is only the row under its feet.
void digPit(bool solidLava, World& world) {
  for (int c = 0; c <= 2; ++c) {
    world.TileMap[FloorRow][c] = '0';
    world.TileMap[FloorRow + 1][c] = Lava;
    world.TileMap[FloorRow + 2][c] = Floor;
  }
  world.currentStage.TileAttrs[2].PassCode = solidLava ? '1' : '0';
}

TEST_F(LookAhead, TurnsBeforeAPitOfLavaItWouldSinkInto) {
  digPit(false, world);
  Chara& e = walker(86.0f, -1);  // body 66..106
  EXPECT_TRUE(probeDiesAhead(e, 11, world, world));
  EXPECT_FLOAT_EQ(e.X, 86.0f);  // the enemy itself is not moved
  EXPECT_EQ(e.Life, 200);
  EXPECT_EQ(e.Facing, -1);
  // and through the rules: no attack drawn, so it turns and walks away
  const unsigned seed = seedWhere([](std::mt19937& g) { return !attacks(g); });
  seedRandom(world.random, seed);
  decideEnemyMotion(e, world, world, world);
  EXPECT_EQ(e.MotionID, 1);
  EXPECT_EQ(e.Facing, 1);
  EXPECT_EQ(drawsSince(seed, world), 1);
}

TEST_F(LookAhead, DoesNotTurnBeforeLavaItWouldOnlyLandOn) {
  digPit(true, world);
  Chara& e = walker(86.0f, -1);
  EXPECT_FALSE(probeDiesAhead(e, 11, world, world));
}

TEST_F(LookAhead, AttackAtThePitEdgeBeforeLookingAhead) {
  digPit(false, world);
  Chara& e = walker(86.0f, -1);
  const unsigned seed = seedWhere(attacks);
  seedRandom(world.random, seed);
  decideEnemyMotion(e, world, world, world);
  EXPECT_EQ(e.MotionID, 4);
  EXPECT_EQ(e.Facing, -1);
}

TEST_F(LookAhead, LavaInItsWayTurnsItUnlessTooFarOrHarmless) {
  struct Case { const char* name; int column; int damage; bool dies; };
  // Body 110..150 walking left 3 a frame: in 11 frames its left edge passes 96 but not 64.
  const Case cases[] = {
      {"lava block one column ahead", 2, 1000, true},
      {"lava block two columns ahead", 1, 1000, false},
      {"a block that hurts less than its life", 2, 150, false},
      {"a block that hurts exactly its life", 2, 200, true},
  };
  for (const Case& k : cases) {
    SetUp();
    world.TileMap[FloorRow - 1][k.column] = Lava;  // standing on the floor, level with the feet
    world.currentStage.TileAttrs[2].Damage = k.damage;
    Chara& e = walker(130.0f, -1);
    EXPECT_EQ(probeDiesAhead(e, 11, world, world), k.dies) << k.name;
  }
}

TEST_F(LookAhead, InvulnerableFramesInTheProbe) {
  // Standing in lava from the first probe frame: with NonDamageMode 5 the damage step meets
  // 5 .. 11 in frames 1 to 7 and 0 in frame 8.
  Chara& e = walker(100.0f, 1, 1000);
  e.CurrentMotion.SpeedForward = 0;
  world.TileMap[FloorRow - 1][2] = Lava;
  world.TileMap[FloorRow - 1][3] = Lava;
  world.TileMap[FloorRow - 1][4] = Lava;
  e.NonDamageMode = 5;
  simulateProbe(e, 7, world, world);
  EXPECT_EQ(world.probe.Life, 1000);
  simulateProbe(e, 8, world, world);
  EXPECT_EQ(world.probe.Life, 0);
  e.NonDamageMode = 0;
  simulateProbe(e, 1, world, world);
  EXPECT_EQ(world.probe.Life, 0);
  EXPECT_EQ(e.NonDamageMode, 0);
}

TEST_F(LookAhead, ProbeSpeedsCarryOverBetweenSimulations) {
  Chara& e = walker(200.0f, -1);
  e.CurrentMotion.SpeedRule = 0;  // a motion that sets no speed
  world.probe.SpeedX = 5;
  world.probe.SpeedY = 0;
  simulateProbe(e, 1, world, world);
  EXPECT_FLOAT_EQ(world.probe.X, 205.0f);  // moved by the speed the last look left behind
  EXPECT_EQ(world.probe.SpeedX, 5);
  e.CurrentMotion.SpeedRule = 1;
  simulateProbe(e, 1, world, world);
  EXPECT_EQ(world.probe.SpeedX, -3);
  e.CurrentMotion.SpeedRule = 0;
  e.SpeedX = 40;  // the enemy's own speed is never copied
  simulateProbe(e, 1, world, world);
  EXPECT_FLOAT_EQ(world.probe.X, 197.0f);
}

TEST_F(LookAhead, TheCopyWalksWithoutTheEnemysKnockBackSlideOrJumpBonus) {
  Chara& e = walker(200.0f, -1);
  e.KnockBackOn = 1;  // knocked to the right at 20 a frame, sliding at 5
  e.KnockBackDir = 1;
  e.KnockBackSpeed = 20;
  e.SlideSpeed = 5;
  simulateProbe(e, 1, world, world);
  EXPECT_FLOAT_EQ(world.probe.X, 197.0f);  // only its motion's 3 a frame to the left
  // A rise from the motion takes no jump bonus, even when the motion asks for one.
  e.CurrentMotion.SpeedRule = 11;
  e.CurrentMotion.SpeedRise = 12;
  e.CurrentMotion.AddJumpBonus = 1;
  e.JumpBonus = 30;
  simulateProbe(e, 1, world, world);
  EXPECT_FLOAT_EQ(world.probe.Y, e.Y - 12.0f);
}

TEST_F(LookAhead, SurvivingLookEndsWithOneFrameFromTheStart) {
  Chara& e = walker(200.0f, 1);
  EXPECT_FALSE(probeDiesAhead(e, 11, world, world));
  // the last simulation was one frame from the enemy's own position
  EXPECT_FLOAT_EQ(world.probe.X, 203.0f);
  EXPECT_EQ(world.probe.CurrentMotion.Ticks, 1);  // the probe counts every frame, whatever the motion
}

}  // namespace
}  // namespace tess
