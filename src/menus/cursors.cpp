// Placeholder until this concern is written.
#include "menus/cursors.h"

namespace tess {

int moveGridCursor(MenuWindow&) { return {}; }
int moveAdjusterCursor(MenuWindow&) { return {}; }
int moveRowRangeCursor(MenuWindow&) { return {}; }

}  // namespace tess
