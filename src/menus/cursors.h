// Cursor controllers over a menu window: plain grid, adjuster cells, per-row column ranges.
#pragma once

#include "menus/widgets.h"

namespace tess {

int moveGridCursor(MenuWindow& menu);
int moveAdjusterCursor(MenuWindow& menu);
int moveRowRangeCursor(MenuWindow& menu);

}  // namespace tess
