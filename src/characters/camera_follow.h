// The camera that follows the player with a dead zone in the middle of the screen.
#pragma once

namespace tess {

constexpr int ScrollLeftTiles = 8;
constexpr int ScrollRightTiles = 12;
constexpr int ScrollUpTiles = 3;
constexpr int ScrollDownTiles = 10;

struct ActorState;
struct StageState;

// Moves the camera after the player and sets the player's screen position.
void updateCamera(ActorState& actors, StageState& stages);

}  // namespace tess
