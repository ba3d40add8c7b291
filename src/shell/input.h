// The pad word of the frame and press detection: a press fires once per change of the whole word.
#pragma once

#include "shell/world.h"

namespace tess {

int latchPadWord(PadState& pad, int word);
int pressTest(int mask);
void endFramePadLatch(PadState& pad);

}  // namespace tess
