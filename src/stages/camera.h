// The drawing of the tiles the camera sees (the camera itself follows the player:
// characters/camera_follow.h).
#pragma once

#include "stages/stage.h"

namespace tess {

void drawTileMap(const StageInfo& stage);

}  // namespace tess
