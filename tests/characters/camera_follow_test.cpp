// The camera's gates, thresholds and snap as it follows the player.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "characters/camera_follow.h"
#include "characters/tile_collision.h"
#include "core/saturating_math.h"
#include "shell/world.h"
#include "stages/stage_files.h"
#include "../stages/tile_map_fixture.h"

namespace tess {
namespace {

using CameraFollowTest = TileMapTest;

TEST_F(CameraFollowTest, SidewaysThresholdsAreStrictAndGatedByTheWorldPosition) {
  struct Case { float bodyLeft; int screenX; int speedX; int moved; };
  const Case cases[] = {
      {600.0f, 381, 4, 4},    // 385 > 384
      {600.0f, 380, 4, 0},    // 384 is not beyond
      {600.0f, 390, 0, 0},
      {600.0f, 259, -4, -4},  // 255 < 256
      {600.0f, 260, -4, 0},
      {600.0f, 400, -4, 0},   // moving left on the right side: dead zone rules only the left edge
      {255.9f, 381, 4, 0},    // left of 8 tiles in the world: never sideways
      {255.9f, 100, -8, 0},
      {256.0f, 381, 4, 4},
  };
  for (const Case& k : cases) {
    SetUp();
    Chara& p = player(world);
    p.Body.left = k.bodyLeft;
    p.Body.top = -1.0f;  // keep the vertical part out of it
    p.ScreenX = k.screenX;
    p.SpeedX = k.speedX;
    world.camera.X = 1000;
    updateCamera(world, world);
    EXPECT_EQ(world.camera.X, 1000 + k.moved) << k.bodyLeft << " " << k.screenX << " " << k.speedX;
  }
}

TEST_F(CameraFollowTest, UpAndDownThresholdsUseTheSpriteTopAndTheMotionHeight) {
  struct Case { float bodyTop; int screenY; int speedY; int height; int moved; };
  const Case cases[] = {
      {200.0f, 200, 10, 111, 10},   // 200 + 10 + 111 = 321
      {200.0f, 200, 10, 110, 0},    // 320
      {200.0f, 90, -5, 100, -5},    // 85 < 96
      {200.0f, 101, -5, 100, 0},    // 96
      {-0.5f, 90, -5, 100, 0},      // above the stage top: never vertically
      {0.0f, 90, -5, 100, -5},
  };
  for (const Case& k : cases) {
    SetUp();
    Chara& p = player(world);
    p.Body.left = 0.0f;
    p.Body.top = k.bodyTop;
    p.Body.bottom = k.bodyTop + 10.0f;
    p.TopRow = truncToInt(k.bodyTop / 32.0f);
    p.BottomRow = truncToInt(p.Body.bottom / 32.0f);
    p.ScreenY = k.screenY;
    p.SpeedY = k.speedY;
    p.CurrentMotion.Height = k.height;
    p.SnapDistance = 7;
    updateCamera(world, world);
    EXPECT_EQ(world.camera.Y, k.moved) << k.bodyTop << " " << k.screenY << " " << k.speedY;
  }
}

TEST_F(CameraFollowTest, FloorOrCeilingAheadAddsTheLastSnapDistance) {
  std::memset(world.TileMap[10], '1', MapWidth);
  Chara& p = player(world);
  p.Body.left = 10.0f;
  p.Body.top = 280.0f;
  p.Body.bottom = 310.0f;  // falls 10 into row 10
  p.TopRow = 8;
  p.BottomRow = 9;
  p.CurrentMotion.Height = 30;
  p.ScreenY = 300;        // 300 + 10 + 30 > 320 as well: both add
  p.SpeedY = 10;
  p.SnapDistance = 2;
  updateCamera(world, world);
  EXPECT_EQ(world.camera.Y, 12);

  std::memset(world.TileMap[7], '1', MapWidth);
  p.SpeedY = -30;         // rises into row 7
  p.ScreenY = 200;
  p.SnapDistance = -4;
  updateCamera(world, world);
  EXPECT_EQ(world.camera.Y, 8);
}

TEST_F(CameraFollowTest, ScreenPositionIsAlwaysTheDrawPositionMinusTheCamera) {
  Chara& p = player(world);
  p.Body.left = 100.0f;  // no sideways scroll
  p.Body.top = -5.0f;    // no vertical scroll
  p.DrawX = 150;
  p.DrawY = 40;
  p.SpeedX = 30;
  p.ScreenX = 500;
  world.camera = Camera{-20, 30};
  updateCamera(world, world);
  EXPECT_EQ(world.camera.X, -20);
  EXPECT_EQ(p.ScreenX, 170);
  EXPECT_EQ(p.ScreenY, 10);
}

TEST_F(CameraFollowTest, WalkingRightPastTheThresholdKeepsTheSpriteInPlace) {
  Chara& p = player(world);
  p.Body.left = 400.0f;
  p.Body.top = -1.0f;
  p.DrawX = 381;
  p.SpeedX = 4;
  updateCamera(world, world);  // screen x was 0: no scroll yet, now 381
  EXPECT_EQ(p.ScreenX, 381);
  for (int frame = 0; frame < 5; ++frame) {
    p.DrawX += 4;
    updateCamera(world, world);
    EXPECT_EQ(p.ScreenX, 381);
  }
  EXPECT_EQ(world.camera.X, 20);
}

}  // namespace
}  // namespace tess
