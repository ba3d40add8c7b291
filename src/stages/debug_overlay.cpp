// Placeholder until this concern is written.
#include "stages/debug_overlay.h"

namespace tess {

void drawDebugOverlay() {}

}  // namespace tess
