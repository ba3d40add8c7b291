// Motion playback: time, speeds, the attack tip box, the launch flag, the end of a motion
// the animation cell and the facing a sprite is drawn in.
#pragma once

#include "characters/chara.h"

namespace tess {

void stepMotion(CharaBody& c);
// The look-ahead's reduced step on its copy of a body: the motion's speeds (no jump bonus) and
// its time, with Ticks counted in every motion; no tip box, no launch flag.
void stepMotionSpeedsOnly(CharaBody& c);
void updateAttackTip(CharaBody& c, int t);
void endMotionIfDue(CharaBody& c);
void latchMotion(CharaBody& c);
int animationImage(const CharaBody& c);
// Once a play frame, before its sprites are drawn: any facing but 1 (right) becomes -1 (left).
inline void settleFacing(CharaBody& c) {
  if (c.Facing != 1) c.Facing = -1;
}

}  // namespace tess
