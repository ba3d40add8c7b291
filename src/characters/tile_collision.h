// Body boxes, the tile span, foot-tile summaries, slides and movement with gravity
// against the solid tiles; also the reduced movement of the enemies' look-ahead.
#pragma once

#include "characters/chara.h"
#include "core/saturating_math.h"
#include "stages/stage_state.h"

namespace tess {

enum RowBase { RowBottom = 0, RowTop = 1 };

// The pass code that makes a tile solid (the character "1").
constexpr int SolidPassCode = 49;

// The tile code of the map cell at (column, row). Cells outside the 401 x 100 grid read as
// the empty tile (code 0) on every side: a body that leaves the map finds nothing to stand on.
int tileAt(int column, int row, const StageState& stages);
bool tileSolid(int column, int row, const StageState& stages);
// The attribute entry of the cell's tile code in currentStage (the code-0 entry outside the grid).
const TileAttr& tileAttrAt(int column, int row, const StageState& stages);

// Folds the attributes of row `row`, columns firstCol .. firstCol + count - 1, into `out`
// (greatest damage and friction) and adds up their pass codes into passSum.
void foldRow(long long firstCol, long long count, long long row, TileAttr& out, long long& passSum, const StageState& stages);

void updateMotionSize(Motion& m);
// The body box and the tile span from the position and the current motion (the look-ahead's
// box update); updateBodyBox adds the draw position.
void updateBoxAndSpan(CharaBody& c);
void updateBodyBox(CharaBody& c);
void shiftAndUpdateBox(CharaBody& c);
bool solidInRow(const CharaBody& c, RowBase base, int k, const StageState& stages);
bool solidInColumn(const CharaBody& c, int direction, int k, const StageState& stages);
int checkFloor(const CharaBody& c, const StageState& stages);
int checkCeiling(const CharaBody& c, const StageState& stages);
int checkWall(const CharaBody& c, const StageState& stages);
void summariseFootTiles(Chara& c, const StageState& stages);
void updateSlide(Chara& c);
void moveWithCollision(Chara& c, const StageState& stages);

// The look-ahead's movement: the floor stop, the wall and floor or ceiling snaps and gravity of
// moveWithCollision, without knock-back, slide or footing hold, and recording neither the wall
// results nor the snap distance.
void moveBodyOnly(CharaBody& c, const StageState& stages);

}  // namespace tess
