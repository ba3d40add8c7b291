// Placeholder until this concern is written.
#include "stages/camera.h"

namespace tess {

void updateCamera() {}
void drawTileMap(const StageInfo&) {}

}  // namespace tess
