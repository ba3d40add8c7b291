// The visible window of tiles, drawn at world position minus the camera.
#include "stages/camera.h"

#include "platform/platform.h"
#include "stages/stage_files.h"
#include "stages/stage_state.h"

namespace tess {
namespace {

constexpr int WindowColumns = 21;  // the 20 x 15 tiles of the screen and one partly visible more
constexpr int WindowRows = 16;

}  // namespace

void drawTileMap(const StageState& stages) {
  const StageInfo& stage = stages.currentStage;
  const Camera& cam = stages.camera;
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
      const unsigned char ch = stages.TileMap[r][c];
      if (ch != '1' && ch != '2' && ch != '3') continue;
      drawImage(j * TileSize - offsetX, i * TileSize - offsetY, stage.TileAttrs[tileCodeOf(ch)].Image, 1);
    }
  }
}

}  // namespace tess
