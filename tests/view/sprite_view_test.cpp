// The sprites over the stage, as the frame leaves them: event markers, enemies, the player's
// cell facing right or mirrored, the flying weapon, and the red attack boxes, each at its world
// position minus the camera.
#include <gtest/gtest.h>

#include "view/play_view.h"
#include "../support/play_fixture.h"

namespace tess {
namespace {

using Markers = WorldTest;
using SpriteView = PlayFrameTest;

TEST_F(Markers, MarkersAreDrawnMinusTheCamera) {
  StageInfo& s = world.currentStage;
  s.EventCount = 2;
  s.Events[0] = EventRecord{.Left = 320, .Top = 160, .Image = 77};  // a marker at its spot's top left
  s.Events[1] = EventRecord{.Left = 64, .Top = 96};
  s.Events[2] = EventRecord{.Left = 128, .Top = 128, .Image = 78};  // beyond EventCount
  world.camera = Camera{-10, 40};
  drawEvents(world);
  const auto images = fake.callsOf("image");
  ASSERT_EQ(images.size(), 2u);
  EXPECT_EQ(images[0].x, 330);
  EXPECT_EQ(images[0].y, 120);
  EXPECT_EQ(images[0].handle, 77);
  EXPECT_EQ(images[0].flag, 1);
  EXPECT_EQ(images[1].x, 74);
  EXPECT_EQ(images[1].y, 56);
  EXPECT_EQ(images[1].handle, 0);
}

TEST_F(Markers, AttackBoxIsDrawnRedMinusTheCamera) {
  world.camera = Camera{40, -10};
  CharaBody c{};
  c.Tip.left = 100;
  c.Tip.top = 50;
  c.Tip.right = 140;
  c.Tip.bottom = 120;
  drawAttackBoxes(c, world);
  const auto boxes = fake.callsOf("box");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].x, 60);
  EXPECT_EQ(boxes[0].y, 60);
  EXPECT_EQ(boxes[0].x2, 100);
  EXPECT_EQ(boxes[0].y2, 130);
  EXPECT_EQ(boxes[0].colour, makeColour(255, 0, 0));
}

TEST_F(SpriteView, EnemiesAreDrawnWhileAliveAndOnlyForActiveSlots) {
  world.camera = Camera{100, 10};
  enemy(world, 0).DrawX = 300;
  enemy(world, 0).DrawY = 50;
  enemy(world, 1).Life = 0;
  fake.forget();
  drawEnemies(world);
  const auto draws = fake.callsOf("image");
  ASSERT_EQ(draws.size(), 10u);  // slots 0 and 2..10
  EXPECT_EQ(draws[0].x, 200);
  EXPECT_EQ(draws[0].y, 40);
  EXPECT_EQ(draws[0].handle, enemy(world, 0).MotionTable[0].Images[0]);
  EXPECT_EQ(draws.back().handle, enemy(world, 10).MotionTable[0].Images[0]);

  world.currentStage.ActiveCount = 0;
  fake.forget();
  drawEnemies(world);
  EXPECT_TRUE(fake.callsOf("image").empty());
}

TEST_F(SpriteView, PlayerSpriteCellAndMirroring) {
  Chara& p = player(world);
  p.CurrentMotion = p.MotionTable[1];  // two cells
  p.ScreenX = 70;
  p.ScreenY = 80;
  struct Case { int counter; int facing; const char* op; int cell; };
  // a facing the update has not settled is drawn mirrored all the same, and stays as it is
  const Case cases[] = {{4, 1, "image", 0}, {5, 1, "image", 1}, {9, -1, "mirrored", 1}, {10, 0, "mirrored", 0},
                        {3, 7, "mirrored", 0}};
  for (const Case& k : cases) {
    p.CurrentMotion.AnimCounter = k.counter;
    p.Facing = k.facing;
    fake.forget();
    drawPlayerSprite(world);
    ASSERT_EQ(fake.calls.size(), 1u);
    EXPECT_EQ(fake.calls[0].op, k.op);
    EXPECT_EQ(fake.calls[0].x, 70);
    EXPECT_EQ(fake.calls[0].y, 80);
    EXPECT_EQ(fake.calls[0].handle, p.MotionTable[1].Images[k.cell]);
    EXPECT_EQ(p.Facing, k.facing);
  }
}

TEST_F(SpriteView, WeaponSpriteAtItsBoxMinusTheCamera) {
  ThrownWeapon& w = player(world).Weapons[0];
  w.MotionTable[0].CellCount = 2;
  loadMotionSheet(w.MotionTable[0]);
  w.CurrentMotion = w.MotionTable[0];
  w.CurrentMotion.AnimCounter = 7;  // always the first cell all the same
  w.Body.left = 120.9f;
  w.Body.top = 30.5f;
  world.camera = Camera{100, 40};
  fake.forget();
  drawWeaponSprite(world, world);
  EXPECT_TRUE(fake.calls.empty());  // not flying
  w.Alive = 1;
  w.Facing = 3;
  drawWeaponSprite(world, world);
  ASSERT_EQ(fake.calls.size(), 1u);
  EXPECT_EQ(fake.calls[0].op, "mirrored");
  EXPECT_EQ(fake.calls[0].x, 20);
  EXPECT_EQ(fake.calls[0].y, -9);
  EXPECT_EQ(fake.calls[0].handle, w.MotionTable[0].Images[0]);
  EXPECT_EQ(w.Facing, 3);
}

}  // namespace
}  // namespace tess
