// The doors a run goes through: a pass of play at whose end the stage in play is another than
// at the end of the pass before, itself a pass of play. A new game from the title, a test play's
// start and a death are no doors.
#pragma once

#include "shell/world.h"

namespace tess {

struct DoorWatch {
  int stage = -1;  // the stage at the end of the pass before (-1: no pass seen yet)
  int state = 0;   // its GameState
};

struct Door {
  int from = 0, to = 0;  // stage numbers
};

// Called after every pass with the world as it ended: true when that pass took a door.
bool tookDoor(DoorWatch& watch, const World& world, Door& door);

}  // namespace tess
