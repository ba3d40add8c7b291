// The runner's tools as one record (no SDL): the timer the session feeds after every pass, the
// pacing (slow motion, pause, frame advance), whether the timer and the pad display are shown,
// and the pad word of the pass on show. The window's face draws and keys them
// (sdl/sdl_run_tools.h); the page draws them around its canvas.
#pragma once

#include "platform/replay/run_pacing.h"
#include "platform/replay/run_timer.h"

namespace tess {

// The doors the timer card lists, the latest ones.
constexpr int TimerCardSplits = 10;

struct RunTools {
  RunTimer timer;
  RunPacing pacing;
  bool timerShown = false;
  bool padShown = false;
  int padWord = 0;  // the word the pass on show read
};

}  // namespace tess
