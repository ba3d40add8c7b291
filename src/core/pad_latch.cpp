// Press detection over frames: a press fires once for each change of the whole pad word.
#include "core/pad_latch.h"

namespace tess {

int latchPadWord(PadState& pad, int word) {
  if (word == pad.latched) return 0;
  pad.latched = word;
  return 1;
}

int pressTest(PadState& pad, int mask) { return (pad.current & mask) != 0 && latchPadWord(pad, pad.current) == 1; }

void endFramePadLatch(PadState& pad) {
  // A pad word never equals -1, so the next tested press after an unlatched change fires.
  if (pad.current != pad.latched) pad.latched = -1;
}

}  // namespace tess
