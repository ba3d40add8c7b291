// Placeholder until this concern is written.
#include "stages/stage_files.h"

namespace tess {

int tileCodeOf(unsigned char) { return {}; }
void clearTileMap() {}
int loadTileMap(StageInfo&) { return {}; }
int loadTileSet(StageInfo&) { return {}; }
int loadStageFiles(StageInfo&) { return {}; }
void setDefaultTileAttrs(StageInfo&) {}
void computeEventRect(EventRecord&) {}
void fillStageDefinitions() {}

}  // namespace tess
