// Push-out between the player and the enemies: contact distance, who moves where, and the
// cases that push nothing.
#include <gtest/gtest.h>

#include "combat/push_out.h"
#include "platform/recording/recording_backend.h"
#include "shell/world.h"
#include "../support/world_fixture.h"

namespace tess {
namespace {

class PushOut : public WorldTest {
protected:
  void SetUp() override {
    installBackend(&fake);
    resetWorld(world);
    world.currentStage.ActiveCount = 1;
  }
  RecordingBackend fake;
};

// A body 40 wide and 100 high centred on x, alive, with its hit box in place.
void place(Chara& c, float x, int speedX) {
  c.Alive = 1;
  c.X = x;
  c.Y = 200.0f;
  c.SpeedX = speedX;
  c.Hit.left = x - 20.0f;
  c.Hit.right = x + 20.0f;
  c.Hit.top = 150.0f;
  c.Hit.bottom = 250.0f;
}

TEST_F(PushOut, PlayerOnTheLeft) {
  struct Case {
    const char* name;
    float gap;  // enemy's left edge minus the player's right edge
    int playerSpeed, enemySpeed;
    int d;
    float playerMove, enemyMove;
  };
  const Case cases[] = {
      {"closing at 4 and 4 over 6", 6.0f, 4, -4, 3, 3.0f, -3.0f},
      {"walking into a standing enemy over 2", 2.0f, 4, 0, 2, 2.0f, 0.0f},
      {"enemy walks into a standing player over 2", 2.0f, 0, -3, 0, 0.0f, -2.0f},
      {"enemy walks into an overlap of 5", -5.0f, 0, -3, 0, 0.0f, 5.0f},
      {"player walks on into an overlap of 5", -5.0f, 4, 0, -5, 0.0f, 0.0f},
      {"equal speeds in an overlap", -5.0f, 0, 0, -2, 0.0f, 0.0f},
      {"equal speeds moving into each other", -1.0f, 3, 3, -2, 0.0f, 0.0f},
      {"too far to meet", 9.0f, 4, -4, -2, 0.0f, 0.0f},
      // overlapping by 24 while both walk right, the right one faster: they draw apart, no push
      {"overlapping bodies drawing apart", -24.0f, 3, 4, -2, 0.0f, 0.0f},
      {"overlapping bodies drawing apart to the left", -24.0f, -4, -3, -2, 0.0f, 0.0f},
  };
  for (const Case& k : cases) {
    resetWorld(world);
    world.currentStage.ActiveCount = 1;
    Chara& p = player(world);
    Chara& e = enemy(world, 0);
    place(p, 100.0f, k.playerSpeed);
    place(e, 140.0f + k.gap, k.enemySpeed);
    EXPECT_EQ(contactDistance(p, e), k.d) << k.name;
    const float enemyStart = e.X;
    pushOutPlayer(world, world);
    const bool pushed = k.d >= 0;
    EXPECT_FLOAT_EQ(p.X, 100.0f + k.playerMove) << k.name;
    EXPECT_FLOAT_EQ(e.X, enemyStart + k.enemyMove) << k.name;
    EXPECT_EQ(p.SpeedX, pushed ? 0 : k.playerSpeed) << k.name;
    EXPECT_EQ(e.SpeedX, pushed ? 0 : k.enemySpeed) << k.name;
    // the hit boxes are those from before the push
    EXPECT_FLOAT_EQ(e.Hit.left, 120.0f + k.gap) << k.name;
    EXPECT_FLOAT_EQ(p.Hit.right, 120.0f) << k.name;
  }
}

TEST_F(PushOut, EnemyOnTheLeft) {
  Chara& p = player(world);
  Chara& e = enemy(world, 0);
  place(e, 100.0f, 4);
  place(p, 146.0f, -4);
  EXPECT_EQ(contactDistance(p, e), -2);  // the player is not the left body
  pushOutPlayer(world, world);
  EXPECT_FLOAT_EQ(e.X, 100.0f);
  pushOutEnemy(0, world);
  EXPECT_FLOAT_EQ(e.X, 103.0f);
  EXPECT_FLOAT_EQ(p.X, 143.0f);
  EXPECT_EQ(e.SpeedX, 0);
  EXPECT_EQ(p.SpeedX, 0);
}

TEST_F(PushOut, EqualXIsPushedByNeither) {
  Chara& p = player(world);
  Chara& e = enemy(world, 0);
  place(p, 100.0f, 4);
  place(e, 100.0f, -4);
  EXPECT_EQ(willTouch(p, e), 0);
  EXPECT_EQ(willTouch(e, p), 0);
  pushOutPlayer(world, world);
  pushOutEnemy(0, world);
  EXPECT_FLOAT_EQ(p.X, 100.0f);
  EXPECT_FLOAT_EQ(e.X, 100.0f);
  EXPECT_EQ(p.SpeedX, 4);
  EXPECT_EQ(e.SpeedX, -4);
}

TEST_F(PushOut, WillTouchNeedsVerticalOverlapAfterTheMove) {
  Chara& p = player(world);
  Chara& e = enemy(world, 0);
  place(p, 100.0f, 4);
  place(e, 142.0f, 0);
  // enemy's box 150..250 against a player falling from above: touching after the move counts
  p.Hit.top = 40.0f;
  p.Hit.bottom = 140.0f;
  p.SpeedY = 10;
  EXPECT_EQ(willTouch(p, e), 1);
  p.SpeedY = 9;
  EXPECT_EQ(willTouch(p, e), 0);
  e.SpeedY = -1;
  EXPECT_EQ(willTouch(p, e), 1);
}

TEST_F(PushOut, DownBodiesAndInactiveSlotsAreNotPushed) {
  Chara& p = player(world);
  place(p, 100.0f, 4);
  place(enemy(world, 0), 142.0f, 0);
  enemy(world, 0).Alive = 0;
  place(enemy(world, 1), 142.0f, 0);  // beyond ActiveCount 1
  pushOutPlayer(world, world);
  EXPECT_FLOAT_EQ(p.X, 100.0f);
  EXPECT_EQ(p.SpeedX, 4);
  pushOutEnemy(-1, world);
  pushOutEnemy(EnemySlotCount, world);
  EXPECT_FLOAT_EQ(p.X, 100.0f);
}

}  // namespace
}  // namespace tess
