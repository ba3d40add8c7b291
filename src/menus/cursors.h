// Cursor controllers over a menu window: plain grid, adjuster cells, per-row column ranges.
#pragma once

#include "core/pad_latch.h"
#include "menus/widgets.h"

namespace tess {

int moveGridCursor(MenuWindow& menu, PadState& pad);
int moveAdjusterCursor(MenuWindow& menu, PadState& pad);
int moveRowRangeCursor(MenuWindow& menu, PadState& pad);

}  // namespace tess
