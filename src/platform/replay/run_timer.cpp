// The run's timer in game ticks and its door splits: a run starts when the world leaves the
// title (a new game) or is in play before its first pass (a test play), every pass played
// after that is a tick, and the title stops it until the next start.
#include "platform/replay/run_timer.h"

#include <algorithm>
#include <cstdio>

#include "core/shared_state.h"

namespace tess {

std::string clockText(std::int64_t ticks) {
  if (ticks < 0) ticks = 0;
  const std::int64_t minutes = ticks / (60 * TicksPerSecond), seconds = ticks / TicksPerSecond % 60,
                     hundredths = ticks % TicksPerSecond * 100 / TicksPerSecond;
  char text[48];
  std::snprintf(text, sizeof text, "%lld:%02lld.%02lld", static_cast<long long>(minutes),
                static_cast<long long>(seconds), static_cast<long long>(hundredths));
  return text;
}

void RunTimer::start() {
  running_ = true;
  ticks_ = 0;
  stageStart_ = 0;
  count_ = 0;
}

void RunTimer::begin(int gameState, int stage) {
  running_ = false;
  ticks_ = 0;
  stageStart_ = 0;
  count_ = 0;
  state_ = gameState;
  stage_ = stage;
  if (gameState != StateTitle) start();
}

void RunTimer::passEnded(std::int64_t pass, int gameState, int stage, bool door) {
  const bool wasTitle = state_ == StateTitle;
  state_ = gameState;
  if (wasTitle && gameState != StateTitle) {
    // The title's "Start": the new game's first stage is set up in this pass, its play begins next.
    start();
    stage_ = stage;
    return;
  }
  if (gameState == StateTitle) {
    running_ = false;  // the time stands as it was when the run left for the title
    stage_ = stage;
    return;
  }
  if (!running_) {
    stage_ = stage;
    return;
  }
  ++ticks_;
  if (!door) {
    stage_ = stage;
    return;
  }
  if (count_ == MostSplits) {
    for (int i = 1; i < MostSplits; ++i) splits_[static_cast<std::size_t>(i - 1)] = splits_[static_cast<std::size_t>(i)];
    --count_;
  }
  splits_[static_cast<std::size_t>(count_++)] = RunSplit{stage_, stage, ticks_, pass, ticks_ - stageStart_};
  stage_ = stage;
  stageStart_ = ticks_;
}

std::vector<std::string> timerLines(const RunTimer& timer, int mostSplits) {
  std::vector<std::string> lines;
  lines.push_back("Time " + clockText(timer.ticks()) + "  " + std::to_string(timer.ticks()) + " ticks" +
                  (timer.running() ? "" : "  stopped"));
  const int first = std::max(0, timer.splitCount() - std::max(0, mostSplits));
  for (int i = first; i < timer.splitCount(); ++i) {
    const RunSplit& s = timer.split(i);
    lines.push_back(std::to_string(s.from) + " \u2192 " + std::to_string(s.to) + "  at " + std::to_string(s.tick) + "  " +
                    clockText(s.tick) + "  stage " + clockText(s.stageTicks));
  }
  if (timer.running())
    lines.push_back("Stage " + std::to_string(timer.stage()) + "  " + clockText(timer.stageTicks()));
  return lines;
}

}  // namespace tess
