// Motion playback: time, speeds, the attack tip box, the launch flag, the end of a motion
// and the animation cell.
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

}  // namespace tess
