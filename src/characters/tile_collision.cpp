// Moves bodies through the tile grid: body boxes and tile spans, what the tiles under the
// feet say, the decaying slide, and one frame of movement with gravity, walls, floors and
// ceilings. The enemies' look-ahead moves its copy of a body with the same steps, fewer of them.
#include "characters/tile_collision.h"

#include "core/saturating_math.h"
#include "stages/stage_files.h"
#include "stages/stage_state.h"

namespace tess {
namespace {

constexpr int LastColumn = MapStride - 1;   // column 400 holds no tile but is part of the grid
constexpr int LastRow = MapRowCount - 1;
constexpr float OrdinaryGroundFriction = 1000.0f;
constexpr double SlideDecayDivisor = 12.0;  // a slide loses Gravity x friction / 12 a frame
constexpr float NoSlide = -1.0f;

int tileCodeAt(long long column, long long row, const StageState& stages) {
  if (column < 0 || column > LastColumn || row < 0 || row > LastRow) return 0;
  return tileCodeOf(stages.TileMap[row][column]);
}

bool solidCode(int code, const StageState& stages) { return stages.currentStage.TileAttrs[code].PassCode == SolidPassCode; }

// Finds the first v in first..last for which test(v) holds. Cells outside the grid all read
// as the same empty tile, so of a run of such cells only the first needs a test; `lo`..`hi`
// are the values of v whose cells lie inside the grid.
template <class Test>
bool findFirst(long long first, long long last, long long lo, long long hi, Test test, long long& found) {
  long long v = first;
  while (v <= last) {
    if (test(v)) {
      found = v;
      return true;
    }
    if (v < lo) {
      v = lo;
    } else if (v > hi) {
      break;
    } else {
      ++v;
    }
  }
  return false;
}

// Any solid tile in row `row`, columns firstCol .. firstCol + count - 1.
bool solidInCells(long long firstCol, long long count, long long row, const StageState& stages) {
  long long found = 0;
  return findFirst(
      0, count - 1, -firstCol, LastColumn - firstCol,
      [&](long long i) { return solidCode(tileCodeAt(firstCol + i, row, stages), stages); }, found);
}

// Any solid tile in column `column`, rows firstRow .. firstRow + count - 1.
bool solidInRows(long long column, long long firstRow, long long count, const StageState& stages) {
  long long found = 0;
  return findFirst(
      0, count - 1, -firstRow, LastRow - firstRow,
      [&](long long i) { return solidCode(tileCodeAt(column, firstRow + i, stages), stages); }, found);
}

bool rowSolid(const CharaBody& c, RowBase base, long long k, const StageState& stages) {
  const long long row = (base == RowBottom ? c.BottomRow : c.TopRow) + k;
  const long long span = c.CurrentMotion.Width / TileSize;
  return solidInCells(c.LeftCol, span + 1, row, stages);
}

bool columnSolid(const CharaBody& c, int direction, long long k, const StageState& stages) {
  const long long column = (direction > 0 ? c.RightCol : c.LeftCol) + k;
  const long long span = c.CurrentMotion.Height / TileSize;
  return solidInRows(column, c.TopRow, span + 1, stages);
}

int floorCheck(const CharaBody& c, const StageState& stages) {
  if (c.SpeedY < 0) return -1;
  if (c.SpeedY == 0) return 0;
  const long long n =
      truncToInt(c.Body.bottom + static_cast<float>(c.SpeedY)) / TileSize - truncToInt(c.Body.bottom) / TileSize;
  long long k = 0;
  if (findFirst(
          0, n, -static_cast<long long>(c.BottomRow), LastRow - static_cast<long long>(c.BottomRow),
          [&](long long v) { return rowSolid(c, RowBottom, v, stages); }, k))
    return clampToInt(k + 1);
  return 0;
}

int ceilingCheck(const CharaBody& c, const StageState& stages) {
  if (c.SpeedY >= 0) return 0;
  const long long n =
      truncToInt(c.Body.top) / TileSize - truncToInt(c.Body.top + static_cast<float>(c.SpeedY)) / TileSize;
  // k counts rows upwards from TopRow: row TopRow - k
  long long k = 0;
  if (findFirst(
          0, n, static_cast<long long>(c.TopRow) - LastRow, c.TopRow,
          [&](long long v) { return rowSolid(c, RowTop, -v, stages); }, k))
    return clampToInt(k + 1);
  return 0;
}

int wallCheck(const CharaBody& c, const StageState& stages) {
  if (c.SpeedX > 0) {
    const long long n =
        truncToInt(c.Body.right + static_cast<float>(c.SpeedX)) / TileSize - truncToInt(c.Body.right) / TileSize;
    long long k = 0;
    if (findFirst(
            0, n, -static_cast<long long>(c.RightCol), LastColumn - static_cast<long long>(c.RightCol),
            [&](long long v) { return columnSolid(c, +1, v, stages); }, k))
      return clampToInt(k + 1);
    return 0;
  }
  if (c.SpeedX < 0) {
    const long long n =
        truncToInt(c.Body.left) / TileSize - truncToInt(c.Body.left + static_cast<float>(c.SpeedX)) / TileSize;
    // k counts columns leftwards from LeftCol: column LeftCol - k
    long long k = 0;
    if (findFirst(
            1, n, static_cast<long long>(c.LeftCol) - LastColumn, c.LeftCol,
            [&](long long v) { return columnSolid(c, -1, -v, stages); }, k))
      return clampToInt(-k);
    return 0;
  }
  return 0;
}

// Pixel edge of a tile line (row or column index times the tile size), as a float.
float tileEdge(long long index) { return static_cast<float>(index * TileSize); }

// Step 4 of the movement: the wall snap or the free horizontal move. Returns the wall result
// that was snapped to (0 for none) so the caller can keep it.
int moveHorizontally(CharaBody& c, const StageState& stages) {
  const Motion& m = c.CurrentMotion;
  const int w = wallCheck(c, stages);
  if (w > 0 && c.SpeedX > 0) {
    c.Body.left = tileEdge(static_cast<long long>(w) + c.RightCol - 1) - static_cast<float>(m.Width);
    c.X = c.Body.left - static_cast<float>(m.BodyOffset.left);
    c.SpeedX = 0;
    return w;
  }
  if (w < 0 && c.SpeedX < 0) {
    c.Body.left = tileEdge(static_cast<long long>(w) + c.LeftCol + 1);
    c.X = c.Body.left - static_cast<float>(m.BodyOffset.left);
    c.SpeedX = 0;
    return w;
  }
  c.X += static_cast<float>(c.SpeedX);
  return 0;
}

// Step 5 of the movement: the floor snap, the ceiling snap or the free vertical move. Returns
// true when a snap happened and stores its distance.
bool moveVertically(CharaBody& c, int& snapDistance, const StageState& stages) {
  const Motion& m = c.CurrentMotion;
  const int f = floorCheck(c, stages);
  if (f > 0 && c.SpeedY > 0) {
    const long long e = (static_cast<long long>(f) + c.BottomRow - 1) * TileSize;
    snapDistance = clampToInt(e - truncToInt(c.Body.bottom));
    c.Body.bottom = static_cast<float>(e);
    c.Y = c.Body.bottom - static_cast<float>(m.BodyOffset.bottom);
    c.SpeedY = 0;
    return true;
  }
  const int h = ceilingCheck(c, stages);
  if (h > 0 && c.SpeedY < 0) {
    const long long e = (static_cast<long long>(c.TopRow) - h + 2) * TileSize;
    snapDistance = clampToInt(e - truncToInt(c.Body.top));
    c.Body.top = static_cast<float>(e);
    c.Y = c.Body.top - static_cast<float>(m.BodyOffset.top);
    c.SpeedY = 0;
    return true;
  }
  c.Y += static_cast<float>(c.SpeedY);
  return false;
}

void fallUnlessStanding(CharaBody& c, const StageState& stages) {
  if (!rowSolid(c, RowBottom, 0, stages)) c.SpeedY = clampedSum(c.SpeedY, Gravity);
}

}  // namespace

void foldRow(long long firstCol, long long count, long long row, TileAttr& out, long long& passSum, const StageState& stages) {
  if (count <= 0) return;
  auto fold = [&](const TileAttr& a, long long times) {
    if (a.Damage > out.Damage) out.Damage = a.Damage;
    if (a.Friction > out.Friction) out.Friction = a.Friction;
    passSum += static_cast<long long>(a.PassCode) * times;
  };
  long long inFirst = firstCol < 0 ? 0 : firstCol;
  long long inLast = firstCol + count - 1 > LastColumn ? LastColumn : firstCol + count - 1;
  long long inside = 0;
  if (row >= 0 && row <= LastRow && inFirst <= inLast) {
    for (long long col = inFirst; col <= inLast; ++col) fold(tileAttrAt(static_cast<int>(col), static_cast<int>(row), stages), 1);
    inside = inLast - inFirst + 1;
  }
  if (count > inside) fold(stages.currentStage.TileAttrs[0], count - inside);
}

int tileAt(int column, int row, const StageState& stages) { return tileCodeAt(column, row, stages); }

bool tileSolid(int column, int row, const StageState& stages) { return solidCode(tileCodeAt(column, row, stages), stages); }

const TileAttr& tileAttrAt(int column, int row, const StageState& stages) { return stages.currentStage.TileAttrs[tileCodeAt(column, row, stages)]; }

void updateMotionSize(Motion& m) {
  m.Width = clampToInt(static_cast<long long>(m.BodyOffset.right) - m.BodyOffset.left);
  m.Height = clampToInt(static_cast<long long>(m.BodyOffset.bottom) - m.BodyOffset.top);
}

void updateBoxAndSpan(CharaBody& c) {
  constexpr double TileSizeExact = TileSize;  // the edges are divided in double precision
  const Motion& m = c.CurrentMotion;
  c.Body.left = c.X + static_cast<float>(m.BodyOffset.left);
  c.Body.top = c.Y + static_cast<float>(m.BodyOffset.top);
  c.Body.right = c.X + static_cast<float>(m.BodyOffset.right);
  c.Body.bottom = c.Y + static_cast<float>(m.BodyOffset.bottom);
  c.LeftCol = truncToInt(c.Body.left / TileSizeExact);
  c.RightCol = truncToInt(c.Body.right / TileSizeExact);
  c.TopRow = truncToInt(c.Body.top / TileSizeExact);
  c.BottomRow = truncToInt(c.Body.bottom / TileSizeExact);
}

void updateBodyBox(CharaBody& c) {
  updateBoxAndSpan(c);
  c.DrawX = truncToInt(static_cast<float>(c.CurrentMotion.CellX) + c.X);
  c.DrawY = truncToInt(static_cast<float>(c.CurrentMotion.CellY) + c.Y);
}

void shiftAndUpdateBox(CharaBody& c) {
  const Motion& m = c.CurrentMotion;
  const Motion& prev = c.MotionTable[motionIndex(c.PrevMotionID)];
  c.Y += static_cast<float>(static_cast<long long>(m.AnchorY) - prev.AnchorY);
  c.X += static_cast<float>(static_cast<long long>(m.AnchorX) - prev.AnchorX);
  updateBodyBox(c);
}

bool solidInRow(const CharaBody& c, RowBase base, int k, const StageState& stages) { return rowSolid(c, base, k, stages); }
bool solidInColumn(const CharaBody& c, int direction, int k, const StageState& stages) { return columnSolid(c, direction, k, stages); }
int checkFloor(const CharaBody& c, const StageState& stages) { return floorCheck(c, stages); }
int checkCeiling(const CharaBody& c, const StageState& stages) { return ceilingCheck(c, stages); }
int checkWall(const CharaBody& c, const StageState& stages) { return wallCheck(c, stages); }

void summariseFootTiles(Chara& c, const StageState& stages) {
  const long long count = static_cast<long long>(c.CurrentMotion.Width / TileSize) + 1;
  long long passSum = 0;
  for (int r = 0; r < 2; ++r) {
    c.TileSummary[r] = NeutralTileAttr;
    long long sum = 0;
    foldRow(c.LeftCol, count, static_cast<long long>(c.BottomRow) - r, c.TileSummary[r], sum, stages);
    if (r == 0) passSum = sum;
  }
  c.TileSummary[0].PassCode = passSum != 0 ? 1 : 0;
}

void updateSlide(Chara& c) {
  c.SlideFriction = c.TileSummary[0].Friction < 0 ? OrdinaryGroundFriction : static_cast<float>(c.TileSummary[0].Friction);
  if (c.SlideSpeed == 0) {
    c.SlideSpeed = clampedSum(c.MotionTable[motionIndex(c.PrevMotionID)].SpeedForward, -static_cast<long long>(c.CurrentMotion.SpeedForward));
    c.SlideSpeedExact = static_cast<float>(c.SlideSpeed);
  }
  if (c.SlideSpeed > 0) {
    c.SlideSpeedExact = static_cast<float>(c.SlideSpeedExact - Gravity * static_cast<double>(c.SlideFriction) *
                                                                (1.0 / SlideDecayDivisor));
    c.SlideSpeed = truncToInt(c.SlideSpeedExact);
  }
  if (!(c.SlideSpeedExact > 0.0f)) {
    c.SlideSpeed = 0;
    c.SlideSpeedExact = NoSlide;
  }
}

void moveWithCollision(Chara& c, const StageState& stages) {
  const bool standing = rowSolid(c, RowBottom, 0, stages);
  if (standing && c.SpeedY > 0) c.SpeedY = 0;

  if (c.KnockBackOn) {
    if (c.KnockBackDir == 1) c.SpeedX = c.KnockBackSpeed;
    else if (c.KnockBackDir == -1) c.SpeedX = clampToInt(-static_cast<long long>(c.KnockBackSpeed));
  }

  if (standing && c.SlideSpeed > 0) {
    if (c.Facing == 1) c.SpeedX = clampedSum(c.SpeedX, c.SlideSpeed);
    else if (c.Facing == -1) c.SpeedX = clampedSum(c.SpeedX, -static_cast<long long>(c.SlideSpeed));
  }

  const int w = moveHorizontally(c, stages);
  if (w > 0) {
    c.WallRight = w;
  } else if (w < 0) {
    c.WallLeft = w;
  } else {
    c.WallLeft = 0;
    c.WallRight = 0;
  }

  int snap = 0;
  if (moveVertically(c, snap, stages)) c.SnapDistance = snap;

  // Held on top of the bottom row while that row's pass codes are all 0.
  if (c.TileSummary[0].PassCode == 0 && c.SpeedY >= 0) {
    c.Body.bottom = tileEdge(c.BottomRow);
    c.Y = c.Body.bottom - static_cast<float>(c.CurrentMotion.BodyOffset.bottom);
    c.SpeedY = 0;
  }

  fallUnlessStanding(c, stages);
}

void moveBodyOnly(CharaBody& c, const StageState& stages) {
  if (rowSolid(c, RowBottom, 0, stages) && c.SpeedY > 0) c.SpeedY = 0;
  moveHorizontally(c, stages);
  int snap = 0;
  moveVertically(c, snap, stages);
  fallUnlessStanding(c, stages);
}

}  // namespace tess
