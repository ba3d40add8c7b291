// The runner's timer: a run's passes counted as game ticks from the title's "Start" (or from the
// first pass of a test play), and the tick at which each door into another stage was taken.
// Fed the game state, stage and door after every pass; it never touches the run or its recording.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tess {

constexpr int TicksPerSecond = 60;

// "M:SS.ss" at 60 ticks a second (hundredths truncated), as tessera-sim --verify says a time.
std::string clockText(std::int64_t ticks);

// One door: the stage left, the stage entered, the run's tick and the pass (from 0) after which
// the world was in the new stage, and the ticks spent in the stage left.
struct RunSplit {
  int from = 0, to = 0;
  std::int64_t tick = 0, pass = 0, stageTicks = 0;
};

class RunTimer {
public:
  static constexpr int MostSplits = 32;  // the latest ones are kept

  // Before the first pass (start-up, F5): a world already in play is a test play, timed at once.
  void begin(int gameState, int stage);
  // After pass `pass` (from 0): the state and stage it left the world in, and whether it took a
  // door (the program's door watch says, shell/door_watch.h), which splits the time.
  void passEnded(std::int64_t pass, int gameState, int stage, bool door);

  bool running() const { return running_; }
  std::int64_t ticks() const { return ticks_; }
  int splitCount() const { return count_; }
  const RunSplit& split(int i) const { return splits_[static_cast<std::size_t>(i)]; }
  int stage() const { return stage_; }
  std::int64_t stageTicks() const { return ticks_ - stageStart_; }

private:
  void start();
  bool running_ = false;
  int state_ = 0, stage_ = 0;
  std::int64_t ticks_ = 0, stageStart_ = 0;
  std::array<RunSplit, MostSplits> splits_{};
  int count_ = 0;
};

// What the timer shows: the run's time, the latest `mostSplits` doors, oldest first ("1 -> 2  at
// 2550  0:42.50  stage 0:42.50"), then the stage being played and its time so far.
std::vector<std::string> timerLines(const RunTimer& timer, int mostSplits);

}  // namespace tess
