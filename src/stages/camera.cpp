// The camera follows the player with a dead zone in the middle of the screen, moving by the
// player's own speed when its sprite crosses a threshold; and the visible window of tiles is
// drawn at world position minus the camera.
#include "stages/camera.h"

#include "characters/tile_collision.h"
#include "platform/platform.h"
#include "shell/world.h"
#include "stages/stage_files.h"

namespace tess {
namespace {

constexpr int ScrollLeftEdge = ScrollLeftTiles * TileSize;    // also the world x that opens sideways scrolling
constexpr int ScrollRightEdge = ScrollRightTiles * TileSize;
constexpr int ScrollUpEdge = ScrollUpTiles * TileSize;
constexpr int ScrollDownEdge = ScrollDownTiles * TileSize;
constexpr int WindowColumns = 21;  // the 20 x 15 tiles of the screen and one partly visible more
constexpr int WindowRows = 16;

}  // namespace

void updateCamera() {
  Chara& p = player();
  Camera& cam = world.camera;

  if (p.BodyLeft >= static_cast<float>(ScrollLeftEdge)) {
    const long long ahead = static_cast<long long>(p.ScreenX) + p.SpeedX;
    if (ahead > ScrollRightEdge && p.SpeedX > 0) cam.X = clampedSum(cam.X, p.SpeedX);
    if (ahead < ScrollLeftEdge && p.SpeedX < 0) cam.X = clampedSum(cam.X, p.SpeedX);
  }

  if (p.BodyTop >= 0.0f) {
    const long long ahead = static_cast<long long>(p.ScreenY) + p.SpeedY;
    if (ahead + p.CurrentMotion.Height > ScrollDownEdge && p.SpeedY > 0) cam.Y = clampedSum(cam.Y, p.SpeedY);
    if (ahead < ScrollUpEdge && p.SpeedY < 0) cam.Y = clampedSum(cam.Y, p.SpeedY);
    if ((checkFloor(p) > 0 && p.SpeedY > 0) || (checkCeiling(p) > 0 && p.SpeedY < 0))
      cam.Y = clampedSum(cam.Y, p.SnapDistance);
  }

  p.ScreenX = clampedSum(p.DrawX, -static_cast<long long>(cam.X));
  p.ScreenY = clampedSum(p.DrawY, -static_cast<long long>(cam.Y));
}

void drawTileMap(const StageInfo& stage) {
  const Camera& cam = world.camera;
  // truncating division and a remainder with the camera's sign keep every tile at its world
  // position minus the camera, also left of or above the map
  const int firstColumn = cam.X / TileSize;
  const int offsetX = cam.X % TileSize;
  const int firstRow = cam.Y / TileSize;
  const int offsetY = cam.Y % TileSize;
  for (int i = 0; i < WindowRows; ++i) {
    for (int j = 0; j < WindowColumns; ++j) {
      const long long c = static_cast<long long>(firstColumn) + j;
      const long long r = static_cast<long long>(firstRow) + i;
      if (c < 0 || c >= MapWidth || r < 0 || r >= MapRowCount) continue;
      const unsigned char ch = world.TileMap[r][c];
      if (ch != '1' && ch != '2' && ch != '3') continue;
      drawImage(j * TileSize - offsetX, i * TileSize - offsetY, stage.TileAttrs[tileCodeOf(ch)].Image, 1);
    }
  }
}

}  // namespace tess
