// The window of tiles the camera sees: which map cell each of its cells shows and where the
// window's first tile lands on the screen. The view draws it; the update keeps it for a frame.
#pragma once

#include "stages/stage.h"
#include "stages/stage_state.h"

namespace tess {

constexpr int WindowColumns = 21;  // the 20 x 15 tiles of the screen and one partly visible more
constexpr int WindowRows = 16;

// The window's first map column and row and the screen offset of its first tile: truncating
// division and a remainder with the camera's sign keep every tile at its world position minus
// the camera, also left of or above the map.
struct TileWindow {
  int firstColumn, firstRow;
  int offsetX, offsetY;
};

inline TileWindow tileWindowAt(const Camera& cam) {
  return {cam.X / TileSize, cam.Y / TileSize, cam.X % TileSize, cam.Y % TileSize};
}

// The map character under window cell (row i, column j); '0' (no tile) outside the map.
inline unsigned char windowTile(const StageState& stages, const TileWindow& w, int i, int j) {
  const long long c = static_cast<long long>(w.firstColumn) + j;
  const long long r = static_cast<long long>(w.firstRow) + i;
  if (c < 0 || c >= MapWidth || r < 0 || r >= MapRowCount) return '0';
  return stages.TileMap[r][c];
}

// Only "1" to "3" are drawn.
inline bool drawsTile(unsigned char ch) { return ch == '1' || ch == '2' || ch == '3'; }

}  // namespace tess
