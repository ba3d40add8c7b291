// Menu records and their shaping: panels and windows placed and coloured, button grids laid
// out with the cursor's cell marked, every frame before the press tests; the view draws them
// (view/menu_view.h).
#pragma once

#include "platform/platform.h"

namespace tess {

struct MenuState;

enum ButtonKind { Plain = 0, HorizontalAdjuster = 1, VerticalAdjuster = 2 };

constexpr int MenuMaxColumns = 4;
constexpr int MenuMaxRows = 20;
constexpr int MenuRangeRows = 10;
constexpr int MenuHighlightWidth = 2;  // every screen frames its selected cell 2 pixels thick

struct MenuPanel {
  bool open;
  bool childOpen;  // a screen or dialog is open over it
  int x, y;
  int width, height;
  int borderX, borderY;
  int marginX, marginY;
  Colour fillColour;
  Colour frameColour;
  int font;
};

struct MenuButton {
  int x, y;
  bool selected;
  const char* label;
  Colour textColour;
  ButtonKind kind;
  int font;
  int adjust;
  int textOffsetX, textOffsetY;
  bool disabled;
};

struct MenuWindow : MenuPanel {
  int columns, rows;
  int firstColumn, firstRow;
  int rowColumnCount[MenuRangeRows];
  int rowFirstColumn[MenuRangeRows];
  int cursorColumn, cursorRow;
  MenuButton buttons[MenuMaxColumns][MenuMaxRows];
  int buttonWidth, buttonHeight;
  Colour highlightColour;
  int highlightWidth;
  int choice;
};

struct MenuPalette {
  Colour fill;
  Colour frame;
  Colour text;
  Colour accent;
};

// The part of a window's grid that fits the button array; a grid set larger is cut to it.
inline int usedColumns(const MenuWindow& menu) {
  return menu.columns < 0 ? 0 : (menu.columns > MenuMaxColumns ? MenuMaxColumns : menu.columns);
}
inline int usedRows(const MenuWindow& menu) {
  return menu.rows < 0 ? 0 : (menu.rows > MenuMaxRows ? MenuMaxRows : menu.rows);
}

void setupPanel(MenuPanel& panel, int x, int y, int w, int h, int border, Colour fillColour, Colour frameColour);
void setupMenuWindow(MenuWindow& menu, int x, int y, int w, int h, int border, Colour fillColour,
                     Colour frameColour, int buttonWidth, int buttonHeight);
void layoutButtons(MenuWindow& menu);
void applyWindowFont(MenuWindow& menu);
// Marks the cell under the cursor selected and every other cell of the grid not.
void markSelectedButton(MenuWindow& menu);
void initMenuPalette(MenuState& menus);
// The colours of every window but the title's: navy fill, magenta frame, white text.
void setWindowPalette(MenuState& menus);

// A one-column menu of `rows` labelled cells in the current palette's fill, frame and text colours,
// its cursor's cell marked: the title menu, the pause menu and the confirmation dialog are all of
// this kind.
struct ListWindowLayout {
  int x, y, width, height, border;
  int cellWidth, cellHeight;
};
void shapeListWindow(MenuWindow& menu, const ListWindowLayout& layout, int font, const char* const* labels, int rows, const MenuState& menus);

}  // namespace tess
