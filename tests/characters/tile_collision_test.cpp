// Body boxes, tile tests, slides and movement against the tile grid.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <vector>

#include "characters/tile_collision.h"
#include "platform/recording/recording_backend.h"
#include "shell/world.h"
#include "stages/stage_files.h"
#include "../support/world_fixture.h"

namespace tess {
namespace {

class TileCollision : public WorldTest {
protected:
  RecordingBackend fake;

  void SetUp() override {
    installBackend(&fake);
    resetWorld(world);
    clearTileMap(world);
    StageInfo& s = world.currentStage;
    // as the stage's passability file gives them: "0" passable, "1" and "2" solid, "3" pass code 0
    s.TileAttrs[0].PassCode = '0';
    s.TileAttrs[1].PassCode = '1';
    s.TileAttrs[2].PassCode = '1';
    s.TileAttrs[3].PassCode = 0;
    setDefaultTileAttrs(s);
  }

  void fillRow(int row, char tile) {
    std::memset(world.TileMap[row], tile, MapWidth);
  }
  void fillColumn(int column, char tile) {
    for (int r = 0; r < MapRowCount; ++r) world.TileMap[r][column] = static_cast<unsigned char>(tile);
  }

  // A body `width` x `height` whose box starts at (left, top), with its foot tiles summarised.
  Chara& body(float left, float top, int width, int height) {
    Chara& c = player(world);
    c.CurrentMotion.BodyOffset.left = 0;
    c.CurrentMotion.BodyOffset.top = 0;
    c.CurrentMotion.BodyOffset.right = width;
    c.CurrentMotion.BodyOffset.bottom = height;
    c.X = left;
    c.Y = top;
    c.Facing = 1;
    updateMotionSize(c.CurrentMotion);
    updateBodyBox(c);
    summariseFootTiles(c, world);
    return c;
  }
};

TEST_F(TileCollision, BodyBoxTileSpanAndDrawPosition) {
  Chara& c = player(world);
  c.CurrentMotion = Motion{};
  c.CurrentMotion.BodyOffset.left = -20;
  c.CurrentMotion.BodyOffset.top = -50;
  c.CurrentMotion.BodyOffset.right = 20;
  c.CurrentMotion.BodyOffset.bottom = 50;
  c.CurrentMotion.CellX = -21;
  c.CurrentMotion.CellY = -51;
  c.X = 100.5f;
  c.Y = 60.0f;
  updateBodyBox(c);
  EXPECT_FLOAT_EQ(c.Body.left, 80.5f);
  EXPECT_FLOAT_EQ(c.Body.top, 10.0f);
  EXPECT_FLOAT_EQ(c.Body.right, 120.5f);
  EXPECT_FLOAT_EQ(c.Body.bottom, 110.0f);
  EXPECT_EQ(c.LeftCol, 2);
  EXPECT_EQ(c.RightCol, 3);
  EXPECT_EQ(c.TopRow, 0);
  EXPECT_EQ(c.BottomRow, 3);
  EXPECT_EQ(c.DrawX, 79);
  EXPECT_EQ(c.DrawY, 9);

  // left of the map the span truncates toward zero, so -10 is still column 0
  c.X = 10.0f;
  updateBodyBox(c);
  EXPECT_EQ(c.LeftCol, 0);
  c.X = -30.0f;
  updateBodyBox(c);
  EXPECT_EQ(c.LeftCol, -1);
  EXPECT_EQ(c.DrawX, -51);
}

TEST_F(TileCollision, SpanRunsFromLeftColumnByWidthNotToRightColumn) {
  fillRow(3, '0');
  world.TileMap[3][2] = '1';
  Chara& c = body(30.0f, 40.0f, 40, 56);  // columns 0..2 under the body, span 0..1
  ASSERT_EQ(c.BottomRow, 3);
  ASSERT_EQ(c.RightCol, 2);
  EXPECT_FALSE(solidInRow(c, RowBottom, 0, world));
  world.TileMap[3][1] = '1';
  EXPECT_TRUE(solidInRow(c, RowBottom, 0, world));
  EXPECT_FALSE(solidInRow(c, RowBottom, -1, world));
  EXPECT_TRUE(solidInRow(c, RowTop, 2, world));
}

struct VerticalCase {
  const char* name;
  float top;
  int height;
  int speedY;
  int solidRow;
  float bodyTop, bodyBottom;
  int snap;
  int speedAfter;  // after the gravity step that ends the movement
};

TEST_F(TileCollision, VerticalMovementAgainstFloorsAndCeilings) {
  const VerticalCase cases[] = {
      // bottom 60 falls 10 onto row 2: lands at 64, then gravity is added with the span from before the move
      {"landing", 32.0f, 28, 10, 2, 36.0f, 64.0f, 4, Gravity},
      // bottom 60 falls 40 over two free rows onto row 3
      {"fast fall", 32.0f, 28, 40, 3, 68.0f, 96.0f, 36, Gravity},
      // bottom exactly on row 2: standing, speed dropped, no gravity
      {"resting", 36.0f, 28, 6, 2, 36.0f, 64.0f, 0, 0},
      // top 100 rises 10 into row 2
      {"ceiling", 100.0f, 20, -10, 2, 96.0f, 116.0f, -4, Gravity},
      // top already inside the solid row 2 (and standing in it, so no gravity)
      {"inside ceiling", 70.0f, 20, -5, 2, 96.0f, 116.0f, 26, 0},
      // nothing in the way: free move, then gravity
      {"free fall", 32.0f, 28, 5, 9, 37.0f, 65.0f, 0, 5 + Gravity},
  };
  for (const VerticalCase& k : cases) {
    SetUp();
    fillRow(k.solidRow, '1');
    Chara& c = body(10.0f, k.top, 20, k.height);
    c.SpeedY = k.speedY;
    moveWithCollision(c, world);
    if (k.speedY > 0) {
      EXPECT_FLOAT_EQ(c.Y + static_cast<float>(k.height), k.bodyBottom) << k.name;
    } else {
      EXPECT_FLOAT_EQ(c.Body.top, k.bodyTop) << k.name;
    }
    EXPECT_FLOAT_EQ(c.Y, k.bodyTop) << k.name;
    EXPECT_EQ(c.SnapDistance, k.snap) << k.name;
    EXPECT_EQ(c.SpeedY, k.speedAfter) << k.name;
  }
}

TEST_F(TileCollision, LandingFrameLeavesGravityAndTheNextFrameZeroesIt) {
  fillRow(2, '1');
  Chara& c = body(10.0f, 32.0f, 20, 28);
  c.SpeedY = 10;
  moveWithCollision(c, world);
  EXPECT_EQ(c.SpeedY, Gravity);
  EXPECT_FLOAT_EQ(c.Body.bottom, 64.0f);
  EXPECT_EQ(c.BottomRow, 1);  // the span is not refreshed by the movement

  updateBodyBox(c);
  summariseFootTiles(c, world);
  EXPECT_EQ(c.BottomRow, 2);
  moveWithCollision(c, world);
  EXPECT_EQ(c.SpeedY, 0);
  EXPECT_FLOAT_EQ(c.Y, 36.0f);
}

struct WallCase {
  const char* name;
  float left;
  int width;
  int speedX;
  int solidColumn;
  int wall;
  float leftAfter;
};

TEST_F(TileCollision, HorizontalMovementAgainstWalls) {
  const WallCase cases[] = {
      {"touching on the right", 66.0f, 30, 5, 3, 1, 66.0f},      // right edge exactly 96
      {"touching on the left", 64.0f, 20, -3, 1, -1, 64.0f},     // left edge exactly 64
      {"left move inside own column", 70.0f, 20, -3, 1, 0, 67.0f},
      {"runs into the right wall", 50.0f, 30, 20, 3, 2, 66.0f},
      {"runs into the left wall two columns over", 100.0f, 20, -40, 1, -2, 64.0f},
      {"free", 40.0f, 20, 7, 9, 0, 47.0f},
  };
  for (const WallCase& k : cases) {
    SetUp();
    fillRow(5, '1');
    fillColumn(k.solidColumn, '1');
    Chara& c = body(k.left, 96.0f, k.width, 60);
    c.SpeedX = k.speedX;
    moveWithCollision(c, world);
    EXPECT_FLOAT_EQ(c.X, k.leftAfter) << k.name;
    if (k.wall != 0) {
      EXPECT_EQ(c.SpeedX, 0) << k.name;
    }
    EXPECT_EQ(k.wall > 0 ? c.WallRight : c.WallLeft, k.wall) << k.name;
  }
}

TEST_F(TileCollision, SideTestsReachTheFloorRowOfABodyWhoseHeightIsWholeTiles) {
  // rows TopRow .. TopRow + Height / 32: a 64-high body resting on row 5 tests rows 3 to 5
  fillRow(5, '1');
  Chara& c = body(200.0f, 96.0f, 20, 64);
  c.SpeedX = 3;
  EXPECT_EQ(checkWall(c, world), 1);
  Chara& d = body(200.0f, 100.0f, 20, 60);
  d.SpeedX = 3;
  EXPECT_EQ(checkWall(d, world), 0);
}

TEST_F(TileCollision, WallSnapWritesOnlyItsOwnField) {
  fillColumn(3, '1');
  Chara& c = body(66.0f, 96.0f, 30, 20);
  c.WallLeft = -2;
  c.SpeedX = 5;
  moveWithCollision(c, world);
  EXPECT_EQ(c.WallRight, 1);
  EXPECT_EQ(c.WallLeft, -2);
  c.SpeedX = -4;
  moveWithCollision(c, world);  // free move zeroes both
  EXPECT_EQ(c.WallRight, 0);
  EXPECT_EQ(c.WallLeft, 0);
}

TEST_F(TileCollision, KnockBackOverridesTheMotionSpeed) {
  fillRow(5, '1');
  Chara& c = body(200.0f, 100.0f, 20, 60);
  c.SpeedX = 4;
  c.KnockBackOn = 1;
  c.KnockBackDir = -1;
  c.KnockBackSpeed = 10;
  moveWithCollision(c, world);
  EXPECT_FLOAT_EQ(c.X, 190.0f);
  fillColumn(5, '1');
  Chara& d = body(192.0f, 100.0f, 20, 60);  // left edge on the wall column's right edge
  d.KnockBackOn = 1;
  d.KnockBackDir = -1;
  d.KnockBackSpeed = 10;
  moveWithCollision(d, world);
  EXPECT_FLOAT_EQ(d.X, 192.0f);
}

TEST_F(TileCollision, SlideDecaysOnSlidingTilesAndEndsAtOnceOnOrdinaryGround) {
  Chara& c = player(world);
  c.MotionTable[1].SpeedForward = 5;
  c.MotionTable[0].SpeedForward = 0;
  c.CurrentMotion = c.MotionTable[0];
  c.PrevMotionID = 1;  // the player changed from the faster motion this frame
  c.TileSummary[0].Friction = 1;
  std::vector<int> speeds;
  for (int frame = 0; frame < 20; ++frame) {
    updateSlide(c);
    speeds.push_back(c.SlideSpeed);
    c.PrevMotionID = 0;  // latched at the end of the frame
  }
  const std::vector<int> expected = {4, 4, 4, 4, 3, 3, 3, 3, 2, 2, 2, 2, 1, 1, 1, 1, 0, 0, 0, 0};
  EXPECT_EQ(speeds, expected);
  EXPECT_FLOAT_EQ(c.SlideSpeedExact, -1.0f);

  c.SlideSpeed = 0;
  c.PrevMotionID = 1;
  c.TileSummary[0].Friction = -1;
  updateSlide(c);
  EXPECT_FLOAT_EQ(c.SlideFriction, 1000.0f);
  EXPECT_EQ(c.SlideSpeed, 0);
  EXPECT_FLOAT_EQ(c.SlideSpeedExact, -1.0f);
}

TEST_F(TileCollision, SlideIsAddedOnlyWhileStandingTowardTheFacing) {
  fillRow(5, '1');
  Chara& c = body(200.0f, 100.0f, 20, 60);
  c.SlideSpeed = 3;
  c.SpeedX = 1;
  c.Facing = -1;
  moveWithCollision(c, world);
  EXPECT_FLOAT_EQ(c.X, 198.0f);  // 1 - 3

  Chara& air = body(200.0f, 20.0f, 20, 64);
  air.SlideSpeed = 3;
  air.SpeedX = 1;
  moveWithCollision(air, world);
  EXPECT_FLOAT_EQ(air.X, 201.0f);
}

TEST_F(TileCollision, FootSummaryTakesGreatestDamageAndFrictionAndPassCodeSum) {
  fillRow(4, '1');
  world.TileMap[4][1] = '2';
  world.TileMap[4][2] = '3';
  world.TileMap[3][0] = '2';
  Chara& c = body(10.0f, 60.0f, 40, 68);  // bottom 128: floor row 4, feet row 3, span columns 0..1
  ASSERT_EQ(c.BottomRow, 4);
  EXPECT_EQ(c.TileSummary[0].Damage, 1000);
  EXPECT_EQ(c.TileSummary[0].Friction, -1);  // column 2's sliding tile is outside the span
  EXPECT_EQ(c.TileSummary[0].PassCode, 1);
  EXPECT_EQ(c.TileSummary[1].Damage, 1000);
  EXPECT_EQ(c.TileSummary[1].PassCode, 0);
  EXPECT_EQ(c.TileSummary[0].Image, 0);

  // over sliding tiles only (pass code 0) the sum is 0
  fillRow(4, '3');
  summariseFootTiles(c, world);
  EXPECT_EQ(c.TileSummary[0].PassCode, 0);
  EXPECT_EQ(c.TileSummary[0].Friction, 1);
}

TEST_F(TileCollision, BodyIsHeldOnTopOfARowWhosePassCodesAreAllZero) {
  fillRow(4, '3');
  Chara& c = body(10.0f, 100.0f, 20, 30);  // bottom 130 in row 4
  c.SpeedY = 6;
  moveWithCollision(c, world);
  EXPECT_FLOAT_EQ(c.Body.bottom, 128.0f);
  EXPECT_FLOAT_EQ(c.Y, 98.0f);
  EXPECT_EQ(c.SpeedY, Gravity);  // passable, so not standing: gravity still follows
}

TEST_F(TileCollision, AnchorShiftMovesOnlyInTheFrameOfTheChange) {
  Chara& c = player(world);
  c.MotionTable[0].AnchorX = 10;
  c.MotionTable[0].AnchorY = 20;
  c.MotionTable[3].AnchorX = 14;
  c.MotionTable[3].AnchorY = 14;
  c.CurrentMotion = c.MotionTable[3];
  c.PrevMotionID = 0;
  c.X = 100.0f;
  c.Y = 100.0f;
  shiftAndUpdateBox(c);
  EXPECT_FLOAT_EQ(c.X, 104.0f);
  EXPECT_FLOAT_EQ(c.Y, 94.0f);
  c.PrevMotionID = 3;
  shiftAndUpdateBox(c);
  EXPECT_FLOAT_EQ(c.X, 104.0f);
  EXPECT_FLOAT_EQ(c.Y, 94.0f);
  // an id outside the table reads motion 0
  c.PrevMotionID = 42;
  shiftAndUpdateBox(c);
  EXPECT_FLOAT_EQ(c.X, 108.0f);
  EXPECT_FLOAT_EQ(c.Y, 88.0f);
}

TEST_F(TileCollision, CheckResultsCountRowsAndColumns) {
  fillRow(6, '1');
  Chara& c = body(10.0f, 40.0f, 20, 20);  // bottom 60, row 1
  c.SpeedY = -2;
  EXPECT_EQ(checkFloor(c, world), -1);
  c.SpeedY = 0;
  EXPECT_EQ(checkFloor(c, world), 0);
  c.SpeedY = 200;  // bottom edge crosses rows 2..8
  EXPECT_EQ(checkFloor(c, world), 6);
  c.SpeedY = 50;
  EXPECT_EQ(checkFloor(c, world), 0);
  EXPECT_EQ(checkCeiling(c, world), 0);
  c.SpeedX = 0;
  EXPECT_EQ(checkWall(c, world), 0);
}

TEST_F(TileCollision, OutsideTheGridReadsAsEmpty) {
  EXPECT_EQ(tileAt(-1, 0, world), 0);
  EXPECT_EQ(tileAt(401, 0, world), 0);
  EXPECT_EQ(tileAt(0, -1, world), 0);
  EXPECT_EQ(tileAt(0, 100, world), 0);
  world.TileMap[0][0] = '1';
  EXPECT_TRUE(tileSolid(0, 0, world));
  EXPECT_FALSE(tileSolid(0, 100, world));
  EXPECT_EQ(&tileAttrAt(-5, 7, world), &world.currentStage.TileAttrs[0]);

  // a body below the last row keeps falling and the numbers stay defined
  Chara& c = body(10.0f, 3300.0f, 20, 20);
  c.SpeedY = 30;
  for (int i = 0; i < 100; ++i) {
    updateBodyBox(c);
    summariseFootTiles(c, world);
    moveWithCollision(c, world);
  }
  EXPECT_GT(c.Y, 3300.0f);
  EXPECT_EQ(c.SpeedY, 30 + 100 * Gravity);

  // far away, huge speeds and a huge body: no overflow, no reads outside the grid
  Chara& far = body(-1.0e9f, 1.0e30f, 20, 20);
  far.SpeedY = INT_MAX;
  far.SpeedX = INT_MIN;
  moveWithCollision(far, world);
  EXPECT_EQ(far.SpeedY, INT_MAX);
  Chara& wide = body(-5000.0f, 3000.0f, 0, 0);
  wide.CurrentMotion.BodyOffset.left = INT_MIN;
  wide.CurrentMotion.BodyOffset.right = INT_MAX;
  updateMotionSize(wide.CurrentMotion);
  EXPECT_EQ(wide.CurrentMotion.Width, INT_MAX);
  fillRow(99, '1');
  wide.BottomRow = 99;
  EXPECT_TRUE(solidInRow(wide, RowBottom, 0, world));
  summariseFootTiles(wide, world);
  EXPECT_EQ(wide.TileSummary[0].PassCode, 1);
}

TEST_F(TileCollision, WhenTheEmptyTileIsSolidSoIsEverythingOutsideTheGrid) {
  world.currentStage.TileAttrs[0].PassCode = '1';
  Chara& c = body(10.0f, 3190.0f, 20, 20);  // bottom 3210: row 100, outside
  EXPECT_TRUE(solidInRow(c, RowBottom, 0, world));
  Chara& up = body(10.0f, -100.0f, 20, 20);
  up.SpeedY = -3;
  EXPECT_EQ(checkCeiling(up, world), 1);
}

TEST_F(TileCollision, LookAheadMovesWithoutKnockBackSlideOrFootingHold) {
  fillRow(2, '1');
  CharaBody& p = world.probe;
  p.CurrentMotion.BodyOffset.right = 20;
  p.CurrentMotion.BodyOffset.bottom = 28;
  updateMotionSize(p.CurrentMotion);
  p.X = 10.0f;
  p.Y = 32.0f;
  p.SpeedY = 10;
  updateBodyBox(p);
  EXPECT_FLOAT_EQ(p.Body.bottom, 60.0f);
  EXPECT_EQ(p.BottomRow, 1);
  moveBodyOnly(p, world);
  EXPECT_FLOAT_EQ(p.Body.bottom, 64.0f);
  EXPECT_FLOAT_EQ(p.Y, 36.0f);
  EXPECT_EQ(p.SpeedY, Gravity);
  updateBodyBox(p);
  moveBodyOnly(p, world);
  EXPECT_EQ(p.SpeedY, 0);

  fillColumn(3, '1');
  p.X = 76.0f;  // right edge exactly 96
  p.SpeedX = 5;
  updateBodyBox(p);
  EXPECT_EQ(checkWall(p, world), 1);
  moveBodyOnly(p, world);
  EXPECT_FLOAT_EQ(p.X, 76.0f);
  EXPECT_EQ(p.SpeedX, 0);

  // no hold over a row of pass code 0: the probe keeps falling through sliding tiles
  SetUp();
  fillRow(4, '3');
  p = CharaBody{};
  p.CurrentMotion.BodyOffset.right = 20;
  p.CurrentMotion.BodyOffset.bottom = 30;
  updateMotionSize(p.CurrentMotion);
  p.Y = 100.0f;
  p.SpeedY = 6;
  updateBodyBox(p);
  moveBodyOnly(p, world);
  EXPECT_FLOAT_EQ(p.Y, 106.0f);
}

}  // namespace
}  // namespace tess
