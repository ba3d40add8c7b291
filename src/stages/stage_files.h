// Stage definitions, the tile grid, and the map and passability files.
#pragma once

#include "stages/stage_state.h"

namespace tess {

constexpr int MapLineBuffer = MapWidth + 3;  // a map read stores up to 402 bytes; a row keeps 400
constexpr int PassReadBuffer = 4;            // three characters and the terminator per read
constexpr int PassReads = 3;

int tileCodeOf(unsigned char mapCharacter);
void clearTileMap(StageState& stages);
int loadTileMap(StageState& stages, const StageInfo& stage);
int loadTileSet(StageInfo& stage);
int loadStageFiles(StageState& stages, StageInfo& stage);
void setDefaultTileAttrs(StageInfo& stage);
void computeEventRect(EventRecord& e);
// Fills stage definitions 1 and 2 with the built-in values (the pictures by name only).
void fillStageDefinitions(StageState& stages);
// Start-up's loads of every definition's named pictures: the backgrounds, and the marker
// drawn on each of the definition's live events (after the event file has filled them).
void loadStageBackgrounds(StageState& stages);
void loadStageMarkers(StageState& stages);

}  // namespace tess
