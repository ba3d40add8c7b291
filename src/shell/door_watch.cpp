// Telling the passes that took a door from the passes before and after them.
#include "shell/door_watch.h"

namespace tess {

bool tookDoor(DoorWatch& watch, const World& world, Door& door) {
  const int stage = world.currentStage.StageNumber;
  const bool took = watch.stage >= 0 && stage != watch.stage && watch.state == StatePlay && world.GameState == StatePlay;
  if (took) door = Door{watch.stage, stage};
  watch.stage = stage;
  watch.state = world.GameState;
  return took;
}

}  // namespace tess
