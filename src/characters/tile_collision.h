// Body boxes, the tile span, foot-tile summaries, slides and movement with gravity
// against the solid tiles; also the reduced movement of the look-ahead probe.
#pragma once

#include "characters/chara.h"

namespace tess {

enum RowBase { RowBottom = 0, RowTop = 1 };

// The tile code of the map cell at (column, row); cells outside the grid read as empty.
int tileAt(int column, int row);
bool tileSolid(int column, int row);
const TileAttr& tileAttrAt(int column, int row);

void updateMotionSize(Motion& m);
void updateBodyBox(CharaBody& c);
void shiftAndUpdateBox(CharaBody& c);
bool solidInRow(const CharaBody& c, RowBase base, int k);
bool solidInColumn(const CharaBody& c, int direction, int k);
int checkFloor(const CharaBody& c);
int checkCeiling(const CharaBody& c);
int checkWall(const CharaBody& c);
void summariseFootTiles(Chara& c);
void updateSlide(Chara& c);
void moveWithCollision(Chara& c);

// The probe's box update (box edges and tile span only) and movement (walls, floor, ceiling, gravity).
void updateProbeBox(Probe& p);
void moveProbe(Probe& p);

}  // namespace tess
