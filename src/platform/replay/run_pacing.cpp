// The speeds, the pause and frame-advance state, and the arithmetic of when passes come: the
// window's slots and the page's game time.
#include "platform/replay/run_pacing.h"

namespace tess {

// Decides when passes run and how fast time goes by, from the speed and pause state in RunPacing.
// takePass gates each pass, while slotFor and advance keep their own clocks between calls.
bool runSpeedNamed(const std::string& text, int& percent) {
  for (int s : RunSpeeds)
    if (text == std::to_string(s)) {
      percent = s;
      return true;
    }
  return false;
}

void RunPacing::cycleSpeed() {
  constexpr int count = sizeof RunSpeeds / sizeof RunSpeeds[0];
  int at = 0;
  while (at < count && RunSpeeds[at] != speed) ++at;
  // A speed outside the list leaves at equal to count, so the next one is 75.
  speed = RunSpeeds[(at + 1) % count];
}

void RunPacing::togglePause() {
  paused = !paused;
  stepWanted = false;
}

void RunPacing::step() {
  paused = true;
  stepWanted = true;
}

bool RunPacing::takePass() {
  if (!paused) return true;
  if (!stepWanted) return false;
  stepWanted = false;
  return true;
}

std::string RunPacing::statusText() const {
  std::string text;
  if (paused) text = "Paused (F2: one pass, F4: go on)";
  if (slowed()) text += (text.empty() ? "" : ", ") + std::string("Slow motion ") + std::to_string(speed) + " %";
  return text;
}

std::int64_t passPeriodNs(int speedPercent) {
  if (speedPercent <= 0) speedPercent = FullSpeed;
  // 1/60 s * 100 / speed, rounded to the nanosecond
  return (1'000'000'000LL * FullSpeed + 30LL * speedPercent) / (60LL * speedPercent);
}

std::int64_t PassSlots::slotFor(std::int64_t now, std::int64_t period) {
  if (fresh) {
    fresh = false;
    next = now;
  }
  std::int64_t at = next;
  if (next <= now) {
    at = now;
    // With period 100 and next 1000, a pass at 1050 keeps the rhythm (next 1100), but one at 1150
    // restarts it (next 1250).
    if (now - next > period) next = now;
  }
  next += period;
  return at;
}

double PageGameTime::advance(double wallMs, const RunPacing& pacing) {
  if (!started) {
    started = true;
    lastWallMs = wallMs;
  }
  const double elapsed = wallMs - lastWallMs;
  lastWallMs = wallMs;
  if (!pacing.paused && elapsed > 0) gameMs += elapsed * pacing.speed / FullSpeed;
  return gameMs;
}

}  // namespace tess
