// The camera follows the player with a dead zone in the middle of the screen, moving by the
// player's own speed when its sprite crosses a threshold, and snapping with it onto floors and
// ceilings; the player's screen position is its world position minus the camera.
#include "characters/camera_follow.h"

#include "characters/actor_state.h"
#include "characters/tile_collision.h"
#include "core/saturating_math.h"

namespace tess {
namespace {

constexpr int ScrollLeftEdge = ScrollLeftTiles * TileSize;    // also the world x that opens sideways scrolling
constexpr int ScrollRightEdge = ScrollRightTiles * TileSize;
constexpr int ScrollUpEdge = ScrollUpTiles * TileSize;
constexpr int ScrollDownEdge = ScrollDownTiles * TileSize;

}  // namespace

void updateCamera(ActorState& actors, StageState& stages) {
  Chara& p = player(actors);
  Camera& cam = stages.camera;

  if (p.Body.left >= static_cast<float>(ScrollLeftEdge)) {
    const long long ahead = static_cast<long long>(p.ScreenX) + p.SpeedX;
    if (ahead > ScrollRightEdge && p.SpeedX > 0) cam.X = clampedSum(cam.X, p.SpeedX);
    if (ahead < ScrollLeftEdge && p.SpeedX < 0) cam.X = clampedSum(cam.X, p.SpeedX);
  }

  if (p.Body.top >= 0.0f) {
    const long long ahead = static_cast<long long>(p.ScreenY) + p.SpeedY;
    if (ahead + p.CurrentMotion.Height > ScrollDownEdge && p.SpeedY > 0) cam.Y = clampedSum(cam.Y, p.SpeedY);
    if (ahead < ScrollUpEdge && p.SpeedY < 0) cam.Y = clampedSum(cam.Y, p.SpeedY);
    if ((checkFloor(p, stages) > 0 && p.SpeedY > 0) || (checkCeiling(p, stages) > 0 && p.SpeedY < 0))
      cam.Y = clampedSum(cam.Y, p.SnapDistance);
  }

  p.ScreenX = clampedSum(p.DrawX, -static_cast<long long>(cam.X));
  p.ScreenY = clampedSum(p.DrawY, -static_cast<long long>(cam.Y));
}

}  // namespace tess
