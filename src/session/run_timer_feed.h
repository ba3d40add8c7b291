// The runner's timer fed from the run's world after each pass, in the window and the page: its
// splits are the doors of the door watch the ghost race uses, so both tell the same passes.
#pragma once

#include <cstdint>

#include "platform/replay/run_timer.h"
#include "shell/door_watch.h"
#include "shell/world.h"

namespace tess {

struct RunTimerFeed {
  DoorWatch doors;
};

// Before the first pass (start-up, F5): the world as the run starts.
inline void beginRunTimer(RunTimer& timer, RunTimerFeed& feed, const World& world) {
  feed = RunTimerFeed{};
  Door ignored;
  tookDoor(feed.doors, world, ignored);  // the start is the stage the first door leaves
  timer.begin(world.GameState, world.currentStage.StageNumber);
}

// After pass `pass`, with the world as it ended.
inline void feedRunTimer(RunTimer& timer, RunTimerFeed& feed, const World& world, std::int64_t pass) {
  Door door;
  const bool took = tookDoor(feed.doors, world, door);
  timer.passEnded(pass, world.GameState, world.currentStage.StageNumber, took);
}

}  // namespace tess
