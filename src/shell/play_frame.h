// One play frame's update: per-character bookkeeping and, while running, the world update, in its
// fixed order, keeping for the picture what it shows from the frame's start; the pause menu.
#pragma once

#include "shell/world.h"

namespace tess {

void runPlayFrame(World& world);

}  // namespace tess
