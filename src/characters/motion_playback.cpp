// Plays the current motion one frame at a time: counts its ticks, applies its speeds, places
// the attack tip box of the current time division, raises the launch flag, ends and chains
// the motion, and picks the animation cell to draw.
#include "characters/motion_playback.h"

#include <climits>

#include "characters/tile_collision.h"

namespace tess {
namespace {

constexpr int FramesPerAnimCell = 5;

// The division times of a motion: entry 0 and every following entry up to the first 0.
int divisionTimeCount(const Motion& m) {
  int n = 1;
  while (n < DivTimeCount && m.AttackMotionDivTime[n] != 0) ++n;
  return n;
}

int negated(int v) { return clampedSum(0, -static_cast<long long>(v)); }

int countUp(int v) { return v < INT_MAX ? v + 1 : v; }

}  // namespace

void updateAttackTip(CharaBody& c, int t) {
  Motion& m = c.CurrentMotion;
  const int n = divisionTimeCount(m);
  for (int k = 0; k < n; ++k)
    if (t == m.AttackMotionDivTime[k]) m.DivIndex = k;

  const int k = m.DivIndex;
  if (k >= 0 && k + 1 < n && m.AttackMotionDivTime[k] <= t && t <= m.AttackMotionDivTime[k + 1]) {
    const int r = k + 1;
    if (c.Facing == 1) {
      c.TipLeft = truncToInt(static_cast<float>(m.AttackAreaTipX[r][0]) + c.BodyRight);
      c.TipRight = clampedSum(m.AttackAreaTipWidth[r][0], c.TipLeft);
      c.TipTop = truncToInt(c.BodyTop + static_cast<float>(m.AttackAreaTipY[r][0]));
      c.TipBottom = clampedSum(m.AttackAreaTipHeight[r][0], c.TipTop);
    } else if (c.Facing == -1) {
      c.TipRight = truncToInt(c.BodyLeft - static_cast<float>(m.AttackAreaTipX[r][0]));
      c.TipLeft = clampedSum(c.TipRight, -static_cast<long long>(m.AttackAreaTipWidth[r][0]));
      c.TipTop = truncToInt(c.BodyTop + static_cast<float>(m.AttackAreaTipY[r][0]));
      c.TipBottom = clampedSum(m.AttackAreaTipHeight[r][0], c.TipTop);
    }
  }

  if (m.FAttackOn != 0) m.FireNow = (t == m.FAttack) ? 1 : 0;
}

void stepMotion(CharaBody& c) {
  Motion& m = c.CurrentMotion;
  if (m.Ticks == 0) m.DivIndex = 0;
  updateAttackTip(c, m.Ticks);
  if (m.vd % 10 == 1) {
    if (c.Facing == 1) c.SpeedX = m.vx;
    else if (c.Facing == -1) c.SpeedX = negated(m.vx);
  }
  if (m.vd / 10 == 1) c.SpeedY = negated(m.AddJumpBonus != 0 ? clampedSum(m.vy, c.JumpBonus) : m.vy);
  if (c.MotionID > 0) m.Ticks = countUp(m.Ticks);
  // The animation counter runs for as long as a motion stays; after the int range it starts over.
  m.AnimCounter = m.AnimCounter < INT_MAX ? m.AnimCounter + 1 : 0;
}

void endMotionIfDue(CharaBody& c) {
  Motion& m = c.CurrentMotion;
  if (m.Ticks >= m.MotionTime) {
    m.Ticks = 0;
    m.Input_Motion = 1;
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
  const int start = m.AnimStart;
  if (start < 0 || start >= AnimCellCount) return 0;
  // The cycle has at least one cell and never runs past the ten images.
  int cells = m.animpat < 1 ? 1 : m.animpat;
  if (cells > AnimCellCount - start) cells = AnimCellCount - start;
  const int counter = m.AnimCounter < 0 ? 0 : m.AnimCounter;
  return m.ImagesRef[(counter / FramesPerAnimCell) % cells + start];
}

}  // namespace tess
