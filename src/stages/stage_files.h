// Stage definitions, the tile grid, and the map and passability files.
#pragma once

#include "stages/stage.h"

namespace tess {

constexpr int MapLineBuffer = MapWidth + 3;  // a map read stores up to 402 bytes; a row keeps 400
constexpr int PassReadBuffer = 4;            // three characters and the terminator per read
constexpr int PassReads = 3;

int tileCodeOf(unsigned char mapCharacter);
void clearTileMap();
int loadTileMap(StageInfo& stage);
int loadTileSet(StageInfo& stage);
int loadStageFiles(StageInfo& stage);
void setDefaultTileAttrs(StageInfo& stage);
void computeEventRect(EventRecord& e);
// Fills stage definitions 1 and 2 (all but the background image, which start-up loads).
void fillStageDefinitions();

}  // namespace tess
