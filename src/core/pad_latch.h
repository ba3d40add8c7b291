// The pad word of the frame and press detection: a press fires once per change of the whole word.
#pragma once

namespace tess {

struct PadState {
  int current;
  int latched;
};

// 1 when `word` differs from the latched word (and latches it), 0 when it is the same.
int latchPadWord(PadState& pad, int word);
// A press of any bit of `mask` in the current word, once per change of the whole word.
int pressTest(PadState& pad, int mask);
void endFramePadLatch(PadState& pad);

}  // namespace tess
