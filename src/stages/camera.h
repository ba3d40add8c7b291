// The drawing of the tiles the camera sees (the camera itself follows the player:
// characters/camera_follow.h).
#pragma once

#include "stages/stage_state.h"

namespace tess {

// The current stage's tiles in the camera's window.
void drawTileMap(const StageState& stages);

}  // namespace tess
