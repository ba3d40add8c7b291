// Plays the current motion one frame at a time: counts its ticks, applies its speeds, places
// the attack tip box of the current time division, raises the launch flag, ends and chains
// the motion, and picks the animation cell to draw. The enemies' look-ahead plays its copy
// with the speeds and the time only.
#include "characters/motion_playback.h"

#include <climits>

#include "characters/tile_collision.h"
#include "core/saturating_math.h"

namespace tess {
namespace {

constexpr int FramesPerAnimCell = 5;

// The division times of a motion: entry 0 and every following entry up to the first 0.
int divisionTimeCount(const Motion& m) {
  int n = 1;
  while (n < DivTimeCount && m.DivisionTicks[n] != 0) ++n;
  return n;
}

// The speeds the motion prescribes: SpeedX toward Facing when vd's ones digit is 1, the rise
// speed (plus riseBonus) when its tens digit is 1.
void applyMotionSpeeds(CharaBody& c, int riseBonus) {
  const Motion& m = c.CurrentMotion;
  if (m.SpeedRule % 10 == 1) {
    if (c.Facing == 1) c.SpeedX = m.SpeedForward;
    else if (c.Facing == -1) c.SpeedX = satNeg(m.SpeedForward);
  }
  if (m.SpeedRule / 10 == 1) c.SpeedY = satNeg(clampedSum(m.SpeedRise, riseBonus));
}

// The motion's time: Ticks when countTicks holds, and the animation counter, which runs for as
// long as a motion stays and starts over after the int range.
void advanceMotionTime(Motion& m, bool countTicks) {
  if (countTicks) m.Ticks = satAdd(m.Ticks, 1);
  m.AnimCounter = m.AnimCounter < INT_MAX ? m.AnimCounter + 1 : 0;
}

}  // namespace

void updateAttackTip(CharaBody& c, int t) {
  Motion& m = c.CurrentMotion;
  const int n = divisionTimeCount(m);
  for (int k = 0; k < n; ++k)
    if (t == m.DivisionTicks[k]) m.DivIndex = k;

  const int k = m.DivIndex;
  if (k >= 0 && k + 1 < n && m.DivisionTicks[k] <= t && t <= m.DivisionTicks[k + 1]) {
    const int r = k + 1;
    if (c.Facing == 1) {
      c.Tip.left = truncToInt(static_cast<float>(m.AttackAreaTipX[r][0]) + c.Body.right);
      c.Tip.right = clampedSum(m.AttackAreaTipWidth[r][0], c.Tip.left);
      c.Tip.top = truncToInt(c.Body.top + static_cast<float>(m.AttackAreaTipY[r][0]));
      c.Tip.bottom = clampedSum(m.AttackAreaTipHeight[r][0], c.Tip.top);
    } else if (c.Facing == -1) {
      c.Tip.right = truncToInt(c.Body.left - static_cast<float>(m.AttackAreaTipX[r][0]));
      c.Tip.left = clampedSum(c.Tip.right, -static_cast<long long>(m.AttackAreaTipWidth[r][0]));
      c.Tip.top = truncToInt(c.Body.top + static_cast<float>(m.AttackAreaTipY[r][0]));
      c.Tip.bottom = clampedSum(m.AttackAreaTipHeight[r][0], c.Tip.top);
    }
  }

  if (m.LaunchesWeapon) m.FireNow = t == m.LaunchTick;
}

void stepMotion(CharaBody& c) {
  Motion& m = c.CurrentMotion;
  if (m.Ticks == 0) m.DivIndex = 0;
  updateAttackTip(c, m.Ticks);
  applyMotionSpeeds(c, m.AddJumpBonus ? c.JumpBonus : 0);
  advanceMotionTime(m, c.MotionID > 0);
}

void stepMotionSpeedsOnly(CharaBody& c) {
  Motion& m = c.CurrentMotion;
  if (m.Ticks == 0) m.DivIndex = 0;
  applyMotionSpeeds(c, 0);
  advanceMotionTime(m, true);
}

void endMotionIfDue(CharaBody& c) {
  Motion& m = c.CurrentMotion;
  if (m.Ticks >= m.MotionTime) {
    m.Ticks = 0;
    m.Replaceable = true;
    // a chain to an id outside the table falls back to the default motion
    c.MotionID = motionIndex(m.NextMotionID);
  }
}

void latchMotion(CharaBody& c) {
  if (c.MotionID != c.PrevMotionID) c.PrevMotionID = c.MotionID;
}

int animationImage(const CharaBody& c) {
  const Motion& m = c.CurrentMotion;
  if (m.ImagesRef == nullptr) return 0;
  const int start = m.FirstCell;
  if (start < 0 || start >= AnimCellCount) return 0;
  // The cycle has at least one cell and never runs past the ten images.
  int cells = m.CellCount < 1 ? 1 : m.CellCount;
  if (cells > AnimCellCount - start) cells = AnimCellCount - start;
  const int counter = m.AnimCounter < 0 ? 0 : m.AnimCounter;
  return m.ImagesRef[(counter / FramesPerAnimCell) % cells + start];
}

}  // namespace tess
