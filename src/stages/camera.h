// The camera that follows the player with a dead zone, and the drawing of the visible tiles.
#pragma once

#include "stages/stage.h"

namespace tess {

constexpr int ScrollLeftTiles = 8;
constexpr int ScrollRightTiles = 12;
constexpr int ScrollUpTiles = 3;
constexpr int ScrollDownTiles = 10;

void updateCamera();
void drawTileMap(const StageInfo& stage);

}  // namespace tess
