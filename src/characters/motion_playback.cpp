// Placeholder until this concern is written.
#include "characters/motion_playback.h"

namespace tess {

void stepMotion(CharaBody&) {}
void updateAttackTip(CharaBody&, int) {}
void endMotionIfDue(CharaBody&) {}
void latchMotion(CharaBody&) {}
int animationImage(const CharaBody&) { return {}; }

}  // namespace tess
