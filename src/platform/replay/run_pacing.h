// Slow motion, pause and frame advance for the window and the page: how fast the passes come in
// wall time, never what a pass does. Every pass is the same 1/60 s of game time and reads the pad
// once, so a run played slowed or a pass at a time records one pad word a pass as ever.
#pragma once

#include <cstdint>
#include <string>

namespace tess {

constexpr int FullSpeed = 100;
// The speeds --speed takes and the slow-motion key cycles through, in percent of 60 passes a second.
constexpr int RunSpeeds[] = {100, 75, 50, 25};

// True when `text` is one of RunSpeeds ("25", "50", "75", "100").
bool runSpeedNamed(const std::string& text, int& percent);

struct RunPacing {
  int speed = FullSpeed;  // percent
  bool paused = false;
  bool stepWanted = false;  // one pass may run while paused

  void cycleSpeed();   // 100 -> 75 -> 50 -> 25 -> 100
  void togglePause();  // resuming drops a step not taken
  void step();         // pauses (if running) and lets exactly one pass run
  // Asked before each pass: false while paused with no step waiting; a waiting step is taken.
  bool takePass();
  bool slowed() const { return speed != FullSpeed; }
  // "Slow motion 50 %", "Paused", ... or empty at full speed and running.
  std::string statusText() const;
};

// The wall time of one pass at `speedPercent`, in nanoseconds: 1/60 s at full speed.
std::int64_t passPeriodNs(int speedPercent);

// The window's pass slots: each pass is shown at its own slot, one period after the previous
// one; a pass that comes more than a period late starts the slots afresh instead of hurrying
// to catch up. Times are a steady clock's, in nanoseconds.
struct PassSlots {
  bool fresh = true;
  std::int64_t next = 0;
  void restart() { fresh = true; }
  // The time the pass asking at `now` is shown at (now or later).
  std::int64_t slotFor(std::int64_t now, std::int64_t period);
};

// The page's game time: the browser's frame times run at `speed` percent, and not at all while
// paused, so its pass clock pays for passes of game time. Milliseconds.
struct PageGameTime {
  bool started = false;
  double lastWallMs = 0;
  double gameMs = 0;
  double advance(double wallMs, const RunPacing& pacing);
};

}  // namespace tess
