// Placeholder until this concern is written.
#include "characters/tile_collision.h"

namespace tess {

int tileAt(int, int) { return {}; }
bool tileSolid(int, int) { return false; }
const TileAttr& tileAttrAt(int, int) { static const TileAttr none{}; return none; }
void updateMotionSize(Motion&) {}
void updateBodyBox(CharaBody&) {}
void shiftAndUpdateBox(CharaBody&) {}
bool solidInRow(const CharaBody&, RowBase, int) { return false; }
bool solidInColumn(const CharaBody&, int, int) { return false; }
int checkFloor(const CharaBody&) { return {}; }
int checkCeiling(const CharaBody&) { return {}; }
int checkWall(const CharaBody&) { return {}; }
void summariseFootTiles(Chara&) {}
void updateSlide(Chara&) {}
void moveWithCollision(Chara&) {}
void updateProbeBox(Probe&) {}
void moveProbe(Probe&) {}

}  // namespace tess
