// The camera that follows the player with a dead zone in the middle of the screen.
#pragma once

namespace tess {

constexpr int ScrollLeftTiles = 8;
constexpr int ScrollRightTiles = 12;
constexpr int ScrollUpTiles = 3;
constexpr int ScrollDownTiles = 10;

void updateCamera();

}  // namespace tess
