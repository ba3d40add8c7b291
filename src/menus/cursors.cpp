// The three cursor controllers: a plain grid, a grid with adjuster cells that turn arrow
// presses into adjust requests, and a grid whose rows each allow their own columns.
// Each tests up, down, left, right, confirm in that order and acts on the first press only.
#include "menus/cursors.h"

#include "core/pad_bits.h"
#include "core/shared_state.h"

namespace tess {

namespace {

// Wraps value into first .. limit - 1. An empty range (a grid not set up) pins it to first.
int wrapInto(int value, int first, int limit) {
  const int span = limit - first;
  if (span <= 0) return first;
  int offset = (value - first) % span;
  if (offset < 0) offset += span;
  return first + offset;
}

void wrapGridCursor(MenuWindow& menu) {
  menu.cursorColumn = wrapInto(menu.cursorColumn, menu.firstColumn, menu.columns);
  menu.cursorRow = wrapInto(menu.cursorRow, menu.firstRow, menu.rows);
}

// The cell under the cursor, or none when the cursor lies outside the button array.
MenuButton* cursorCell(MenuWindow& menu) {
  const int c = menu.cursorColumn;
  const int r = menu.cursorRow;
  if (c < 0 || c >= MenuMaxColumns || r < 0 || r >= MenuMaxRows) return nullptr;
  return &menu.buttons[c][r];
}

ButtonKind cursorCellKind(MenuWindow& menu) {
  const MenuButton* b = cursorCell(menu);
  return b ? b->kind : Plain;
}

// Per-row ranges exist for the first rows only; a row past them allows no column.
int rowCount(const MenuWindow& menu, int row) {
  return (row >= 0 && row < MenuRangeRows) ? menu.rowColumnCount[row] : 0;
}
int rowFirst(const MenuWindow& menu, int row) {
  return (row >= 0 && row < MenuRangeRows) ? menu.rowFirstColumn[row] : 0;
}

void clampColumnToRow(MenuWindow& menu, int row) {
  const int count = rowCount(menu, row);
  if (menu.cursorColumn >= count) menu.cursorColumn = count - 1;
}

}  // namespace

int moveGridCursor(MenuWindow& menu, PadState& pad) {
  if (pressTest(pad, PadUp)) {
    menu.cursorRow -= 1;
    if (menu.cursorRow < menu.firstRow) menu.cursorRow = menu.rows - 1;
  } else if (pressTest(pad, PadDown)) {
    menu.cursorRow += 1;
  } else if (pressTest(pad, PadLeft)) {
    menu.cursorColumn -= 1;
    if (menu.cursorColumn < menu.firstColumn) menu.cursorColumn = menu.columns - 1;
  } else if (pressTest(pad, PadRight)) {
    menu.cursorColumn += 1;
  } else if (pressTest(pad, PadButton1)) {
    return 1;
  }
  wrapGridCursor(menu);
  return 0;
}

int moveAdjusterCursor(MenuWindow& menu, PadState& pad) {
  const ButtonKind kind = cursorCellKind(menu);
  MenuButton* cell = cursorCell(menu);
  if (pressTest(pad, PadUp)) {
    if (kind == VerticalAdjuster) {
      cell->adjust = 2;
      return 1;
    }
    menu.cursorRow -= 1;
    if (menu.cursorRow < menu.firstRow) menu.cursorRow = menu.rows - 1;
  } else if (pressTest(pad, PadDown)) {
    if (kind == VerticalAdjuster) {
      cell->adjust = -2;
      return 1;
    }
    menu.cursorRow += 1;
  } else if (pressTest(pad, PadLeft)) {
    if (kind == HorizontalAdjuster) {
      cell->adjust = -1;
      return 1;
    }
    menu.cursorColumn -= 1;
    if (menu.cursorColumn < menu.firstColumn) menu.cursorColumn = menu.columns - 1;
  } else if (pressTest(pad, PadRight)) {
    if (kind == HorizontalAdjuster) {
      cell->adjust = 1;
      return 1;
    }
    menu.cursorColumn += 1;
  } else if (pressTest(pad, PadButton1)) {
    return kind == Plain ? 1 : 0;
  }
  wrapGridCursor(menu);
  if (MenuButton* now = cursorCell(menu)) now->adjust = 0;
  return 0;
}

int moveRowRangeCursor(MenuWindow& menu, PadState& pad) {
  if (pressTest(pad, PadUp)) {
    const int landing = menu.cursorRow == 0 ? menu.rows - 1 : menu.cursorRow - 1;
    clampColumnToRow(menu, landing);
    menu.cursorRow -= 1;
    if (menu.cursorRow < menu.firstRow) menu.cursorRow = menu.rows - 1;
  } else if (pressTest(pad, PadDown)) {
    const int landing = menu.cursorRow == menu.rows - 1 ? 0 : menu.cursorRow + 1;
    clampColumnToRow(menu, landing);
    menu.cursorRow += 1;
  } else if (pressTest(pad, PadLeft)) {
    menu.cursorColumn -= 1;
    if (menu.cursorColumn < rowFirst(menu, menu.cursorRow)) menu.cursorColumn = rowCount(menu, menu.cursorRow) - 1;
  } else if (pressTest(pad, PadRight)) {
    menu.cursorColumn += 1;
  } else if (pressTest(pad, PadButton1)) {
    return 1;
  }
  menu.cursorRow = wrapInto(menu.cursorRow, menu.firstRow, menu.rows);
  const int r = menu.cursorRow;
  menu.cursorColumn = wrapInto(menu.cursorColumn, rowFirst(menu, r), rowCount(menu, r));
  return 0;
}

}  // namespace tess
