// Motion playback: ticks and the end of a motion, speeds, the attack tip box, the launch
// flag and the animation cell.
#include <gtest/gtest.h>

#include "characters/motion_playback.h"
#include "platform/recording/recording_backend.h"
#include "shell/world.h"
#include "../support/world_fixture.h"

namespace tess {
namespace {

// Plays motions by hand on the player of a reset world and checks the fields left behind.
// stepMotion works from the tick value as it stands before the call, applying speeds, tip box and
// launch flag, and then counts up; endMotionIfDue compares the new count with MotionTime, so it
// has to come after the step. CurrentMotion is a working copy and MotionID a separate number,
// which is why the tests set both. The tip box and image lookups are also called directly, with
// ticks or counters chosen by the test.
class MotionPlayback : public WorldTest {
protected:
  RecordingBackend fake;
  void SetUp() override {
    installBackend(&fake);
    resetWorld(world);
  }
};

// Motion 0 keeps Ticks at 0, so with MotionTime 0 it is due on every frame, while AnimCounter
// still advances. A counting motion of 10 is due after the tenth step: Ticks reaches 10, MotionID
// takes NextMotionID and Ticks returns to 0.
TEST_F(MotionPlayback, TicksCountOnlyAfterMotionZeroAndTheMotionEndsAtItsTime) {
  Chara& c = player(world);
  c.MotionID = 0;
  c.CurrentMotion.MotionTime = 0;
  for (int frame = 0; frame < 3; ++frame) {
    stepMotion(c);
    EXPECT_EQ(c.CurrentMotion.Ticks, 0);
    // Cleared by hand so that each round shows the flag being set anew, not left over from the
    // round before.
    c.CurrentMotion.Replaceable = 0;
    endMotionIfDue(c);
    EXPECT_EQ(c.CurrentMotion.Replaceable, 1);
  }
  EXPECT_EQ(c.CurrentMotion.AnimCounter, 3);

  c.CurrentMotion = Motion{};
  c.CurrentMotion.MotionTime = 10;
  c.CurrentMotion.NextMotionID = 2;
  c.MotionID = 4;
  for (int frame = 0; frame < 10; ++frame) {
    stepMotion(c);
    EXPECT_EQ(c.CurrentMotion.Ticks, frame + 1);
    endMotionIfDue(c);
    EXPECT_EQ(c.CurrentMotion.Replaceable, frame == 9 ? 1 : 0) << frame;
  }
  EXPECT_EQ(c.MotionID, 2);
  EXPECT_EQ(c.CurrentMotion.Ticks, 0);
}

// MotionTime and Ticks are left at their reset values, so the motion is due at the first call and
// the chain is followed at once.
TEST_F(MotionPlayback, AChainOutsideTheTableFallsBackToTheDefaultMotion) {
  Chara& c = player(world);
  c.MotionID = 3;
  c.CurrentMotion.NextMotionID = 12;
  endMotionIfDue(c);
  EXPECT_EQ(c.MotionID, 0);
  c.CurrentMotion.NextMotionID = -1;
  endMotionIfDue(c);
  EXPECT_EQ(c.MotionID, 0);
}

TEST_F(MotionPlayback, SpeedDirectives) {
  struct Case { int speedRule; int facing; int addBonus; int speedX, speedY; };
  // The units digit 1 sets SpeedX to the facing times 6, and the tens digit 1 sets SpeedY to minus
  // the rise. So 21 writes X alone and 10 writes Y alone. Facing 0 leaves X as it was, and the
  // jump bonus makes the rise 20 + 5, giving -25.
  const Case cases[] = {
      {11, 1, 0, 6, -20},  {11, -1, 0, -6, -20}, {21, 1, 0, 6, 99}, {10, 1, 0, 99, -20},
      {0, 1, 0, 99, 99},   {1, 0, 0, 99, 99},    {10, 1, 1, 99, -25}, {-9, 1, 0, 99, 99},
  };
  for (const Case& k : cases) {
    Chara& c = player(world);
    c.CurrentMotion = Motion{};
    c.CurrentMotion.SpeedRule = k.speedRule;
    c.CurrentMotion.SpeedForward = 6;
    c.CurrentMotion.SpeedRise = 20;
    c.CurrentMotion.AddJumpBonus = k.addBonus;
    c.JumpBonus = 5;
    c.Facing = k.facing;
    // 99 is a marker: a speed that still reads 99 was not written by the step.
    c.SpeedX = 99;
    c.SpeedY = 99;
    stepMotion(c);
    EXPECT_EQ(c.SpeedX, k.speedX) << k.speedRule << " " << k.facing;
    EXPECT_EQ(c.SpeedY, k.speedY) << k.speedRule << " " << k.facing;
  }
}

TEST_F(MotionPlayback, TipBoxFollowsTheTimeDivisions) {
  Chara& c = player(world);
  Motion& m = c.CurrentMotion;
  // Time i opens the box of row i + 1 and the next time closes it, so row 1 is placed on ticks 3
  // to 6. Facing right it starts at the body's right edge: 100 + 2 = 102, then 102 + 40 = 142;
  // vertically 50 - 5 = 45 and 45 + 70 = 115.
  m.DivisionTicks[0] = 3;
  m.DivisionTicks[1] = 7;
  m.AttackAreaTipX[1][0] = 2;
  m.AttackAreaTipWidth[1][0] = 40;
  m.AttackAreaTipY[1][0] = -5;
  m.AttackAreaTipHeight[1][0] = 70;
  m.MotionTime = 20;
  c.MotionID = 4;
  c.Facing = 1;
  c.Body.right = 100.0f;
  c.Body.top = 50.0f;
  c.Tip.left = c.Tip.right = c.Tip.top = c.Tip.bottom = -1;
  for (int tick = 0; tick < 12; ++tick) {
    ASSERT_EQ(m.Ticks, tick);
    if (tick == 7) c.Body.right = 300.0f;  // from tick 7 on nothing is placed any more
    stepMotion(c);
    if (tick < 3) {
      EXPECT_EQ(c.Tip.left, -1) << tick;
      EXPECT_EQ(c.Tip.bottom, -1) << tick;
    } else {
      EXPECT_EQ(c.Tip.left, 102) << tick;
      EXPECT_EQ(c.Tip.right, 142) << tick;
      EXPECT_EQ(c.Tip.top, 45) << tick;
      EXPECT_EQ(c.Tip.bottom, 115) << tick;
    }
    // DivIndex is 0 both before tick 3 and during ticks 3 to 6, so the index alone does not tell
    // whether a box has been placed.
    EXPECT_EQ(m.DivIndex, tick >= 7 ? 1 : 0) << tick;
  }
}

// Ticks stays at 0 in motion 0, so the first division lasts and the box follows the body frame by
// frame. Facing left it is measured back from the left edge: 60 - 2 = 58 is the right side and 58
// - 40 = 18 the left.
TEST_F(MotionPlayback, TipBoxFacingLeftAndOnAMotionThatNeverCounts) {
  Chara& c = player(world);
  Motion& m = c.CurrentMotion;
  m.DivisionTicks[0] = 0;
  m.DivisionTicks[1] = 40;
  m.AttackAreaTipX[1][0] = 2;
  m.AttackAreaTipWidth[1][0] = 40;
  c.MotionID = 0;
  c.Facing = -1;
  c.Body.left = 60.0f;
  for (int frame = 0; frame < 3; ++frame) {
    c.Body.left = 60.0f + static_cast<float>(frame);
    stepMotion(c);
    EXPECT_EQ(c.Tip.right, 58 + frame);
    EXPECT_EQ(c.Tip.left, 18 + frame);
  }
  // any other facing leaves the box
  c.Facing = 0;
  c.Body.left = 500.0f;
  stepMotion(c);
  EXPECT_EQ(c.Tip.right, 60);
}

TEST_F(MotionPlayback, DivisionTimesStopAtTheFirstZeroAndAtEight) {
  Chara& c = player(world);
  Motion& m = c.CurrentMotion;
  const int times[8] = {1, 2, 0, 4, 5, 6, 7, 8};
  for (int i = 0; i < 8; ++i) m.DivisionTicks[i] = times[i];
  // The width is ten times the row number, so the box width tells which row was used.
  for (int r = 0; r < TipRows; ++r) m.AttackAreaTipWidth[r][0] = r * 10;
  c.Facing = 1;
  updateAttackTip(c, 4);  // 4 is after the 0, so not a time
  EXPECT_EQ(m.DivIndex, 0);
  updateAttackTip(c, 2);
  EXPECT_EQ(m.DivIndex, 1);
  EXPECT_EQ(c.Tip.right - c.Tip.left, 0);  // division 1 has no next time: the box stays

  const int full[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  for (int i = 0; i < 8; ++i) m.DivisionTicks[i] = full[i];
  updateAttackTip(c, 7);
  EXPECT_EQ(m.DivIndex, 6);
  EXPECT_EQ(c.Tip.right - c.Tip.left, 70);  // row 7, the last
  // Time 8 is the last of the eight and has no row after it, so the index moves on while the box
  // of row 7 stays.
  updateAttackTip(c, 8);
  EXPECT_EQ(m.DivIndex, 7);
  EXPECT_EQ(c.Tip.right - c.Tip.left, 70);
}

TEST_F(MotionPlayback, FireNowOnlyOnTheLaunchTick) {
  Chara& c = player(world);
  c.CurrentMotion.LaunchesWeapon = 1;
  c.CurrentMotion.LaunchTick = 5;
  c.CurrentMotion.MotionTime = 20;
  c.MotionID = 5;
  for (int tick = 0; tick < 8; ++tick) {
    stepMotion(c);
    EXPECT_EQ(c.CurrentMotion.FireNow, tick == 5 ? 1 : 0) << tick;
  }
  // A motion that launches nothing leaves FireNow alone, even to clear it; a launching one would
  // have reset it on this tick.
  c.CurrentMotion.LaunchesWeapon = 0;
  c.CurrentMotion.FireNow = 1;
  stepMotion(c);
  EXPECT_EQ(c.CurrentMotion.FireNow, 1);
}

TEST_F(MotionPlayback, AnimationCellThroughTheTableEntrysImages) {
  Chara& c = player(world);
  for (int i = 0; i < AnimCellCount; ++i) c.MotionTable[2].Images[i] = 100 + i;
  // The copy below carries this pointer along, so it keeps pointing at the table entry's images,
  // not at those of the copy.
  c.MotionTable[2].ImagesRef = c.MotionTable[2].Images;
  c.MotionTable[2].CellCount = 4;
  c.MotionTable[2].FirstCell = 2;
  c.CurrentMotion = c.MotionTable[2];
  c.CurrentMotion.Images[5] = 999;  // the copy's own images are not used
  struct Case { int counter, cells, start, image; };
  // A cell lasts five counts: the image index is the first cell plus counter / 5 modulo the cell
  // count. For 19, 4, 2 that is 3 % 4 + 2 = 5, image 105, which also proves the 999 is not read.
  // For 45 with the cycle cut to five it is 9 % 5 + 5 = 9. A negative counter shows the first
  // cell.
  const Case cases[] = {
      {23, 4, 2, 102}, {19, 4, 2, 105}, {0, 2, 0, 100}, {4, 2, 0, 100}, {5, 2, 0, 101}, {10, 2, 0, 100},
      {7, 0, 3, 103},          // no cells given: the first cell stays
      {45, 10, 5, 109},        // 5 + 10 cells would run past the ten images: the cycle is cut to five
      {1, 1, 12, 0},           // first cell outside the images: nothing
      {-7, 3, 1, 101},
  };
  for (const Case& k : cases) {
    c.CurrentMotion.AnimCounter = k.counter;
    c.CurrentMotion.CellCount = k.cells;
    c.CurrentMotion.FirstCell = k.start;
    EXPECT_EQ(animationImage(c), k.image) << k.counter << " " << k.cells << " " << k.start;
  }
  c.CurrentMotion.ImagesRef = nullptr;
  EXPECT_EQ(animationImage(c), 0);
}

// PrevMotionID must keep the old motion until the frame's work is done, because the slide and the
// anchor shift detect a change by comparing against it.
TEST_F(MotionPlayback, LatchFollowsTheMotionId) {
  Chara& c = player(world);
  c.MotionID = 4;
  c.PrevMotionID = 1;
  latchMotion(c);
  EXPECT_EQ(c.PrevMotionID, 4);
}

}  // namespace
}  // namespace tess
