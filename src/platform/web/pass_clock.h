// The web page's pass clock: the time between the browser's animation frames pays for main-loop
// passes of 1/60 s each, so the game runs 60 passes a second on a 60, 120 or 144 Hz display.
// A frame runs 0, 1 or 2 passes; time the page spent hidden is dropped, never made up.
#pragma once

namespace tess {

constexpr double PassPeriodMs = 1000.0 / 60.0;
constexpr int MostPassesPerFrame = 2;
// A frame that comes up to this much early still runs its pass, so the jitter of a 60 Hz
// display's frames (a frame late, the next one early) does not make frames of 0 and 2 passes.
// It only moves where the passes fall: every pass still pays a whole period.
constexpr double FrameJitterMs = PassPeriodMs / 4;

struct PassClock {
  bool started = false;
  double lastFrameMs = 0;
  double owedMs = 0;  // time not yet paid for by passes

  // The number of passes the animation frame at `nowMs` runs.
  int passesFor(double nowMs) {
    if (!started) {
      started = true;
      owedMs = PassPeriodMs;  // the first frame shows the first pass
    } else {
      owedMs += nowMs - lastFrameMs;
    }
    lastFrameMs = nowMs;
    if (owedMs > MostPassesPerFrame * PassPeriodMs) owedMs = MostPassesPerFrame * PassPeriodMs;
    if (owedMs < -PassPeriodMs) owedMs = -PassPeriodMs;  // a clock that stepped back
    int passes = 0;
    while (passes < MostPassesPerFrame && owedMs + FrameJitterMs >= PassPeriodMs) {
      owedMs -= PassPeriodMs;
      ++passes;
    }
    return passes;
  }
};

}  // namespace tess
