// The six always-on diagnostic lines at the top of the play screen.
#pragma once

namespace tess {

void drawDebugOverlay();

}  // namespace tess
