// The shaping every menu is made of: panels and windows placed and coloured, button grids laid
// out with their fonts and the cursor's cell marked, the list windows, and the menu colours.
#include "menus/widgets.h"

#include "menus/menu_state.h"

namespace tess {

namespace {

// Writes positions, colours, fonts and selection flags into menu records and draws nothing itself.
// shapeListWindow runs the whole sequence for a one-column menu: grid size and margins first, then
// the window, its cells, labels, font and cursor mark. The grid helpers take their loop bounds
// from the window's columns and rows, so those must be set before they run.
constexpr int LabelInset = 3;  // a label stands 3 pixels right of and below its cell's corner

}  // namespace

void setupPanel(MenuPanel& panel, int x, int y, int w, int h, int border, Colour fillColour, Colour frameColour) {
  panel.x = x;
  panel.y = y;
  panel.width = w;
  panel.height = h;
  panel.borderX = border;
  panel.borderY = border;
  panel.fillColour = fillColour;
  panel.frameColour = frameColour;
}

void setupMenuWindow(MenuWindow& menu, int x, int y, int w, int h, int border, Colour fillColour,
                     Colour frameColour, int buttonWidth, int buttonHeight) {
  setupPanel(menu, x, y, w, h, border, fillColour, frameColour);
  // Shaping also opens the window, so runConfirmDialog and runPauseMenu test open before they
  // shape.
  menu.open = true;
  menu.buttonWidth = buttonWidth;
  menu.buttonHeight = buttonHeight;
}

void layoutButtons(MenuWindow& menu) {
  const int columns = usedColumns(menu);
  const int rows = usedRows(menu);
  for (int c = 0; c < columns; ++c) {
    for (int r = 0; r < rows; ++r) {
      MenuButton& b = menu.buttons[c][r];
      b.x = c * menu.buttonWidth + menu.x + menu.marginX + menu.borderX;
      // In the pause menu (y 20, border 5, margin 0, cells 30 high) row 2 lands at 60 + 20 + 0 + 5
      // = 85.
      b.y = r * menu.buttonHeight + menu.y + menu.marginY + menu.borderY;
      b.textOffsetX = LabelInset;
      b.textOffsetY = LabelInset;
    }
  }
}

void applyWindowFont(MenuWindow& menu) {
  const int columns = usedColumns(menu);
  const int rows = usedRows(menu);
  for (int c = 0; c < columns; ++c)
    for (int r = 0; r < rows; ++r) menu.buttons[c][r].font = menu.font;
}

// A cursor outside the used grid leaves no cell selected.
void markSelectedButton(MenuWindow& menu) {
  const int columns = usedColumns(menu);
  const int rows = usedRows(menu);
  for (int c = 0; c < columns; ++c)
    for (int r = 0; r < rows; ++r)
      menu.buttons[c][r].selected = c == menu.cursorColumn && r == menu.cursorRow;
}

void shapeListWindow(MenuWindow& menu, const ListWindowLayout& layout, int font, const char* const* labels, int rows, const MenuState& menus) {
  const MenuPalette& pal = menus.menuPalette;
  // Keeps the label loop inside the button array: 25 rows become 20 and -1 becomes 0. labels must
  // hold at least n entries.
  const int n = rows < 0 ? 0 : (rows > MenuMaxRows ? MenuMaxRows : rows);
  menu.marginX = 0;
  menu.marginY = 0;
  menu.columns = 1;
  menu.rows = n;
  menu.firstColumn = 0;
  menu.firstRow = 0;
  setupMenuWindow(menu, layout.x, layout.y, layout.width, layout.height, layout.border, pal.fill, pal.frame,
                  layout.cellWidth, layout.cellHeight);
  layoutButtons(menu);
  // applyWindowFont copies this into the cells, so it must be set first.
  menu.font = font;
  for (int r = 0; r < n; ++r) {
    menu.buttons[0][r].label = labels[r];
    menu.buttons[0][r].textColour = pal.text;
  }
  applyWindowFont(menu);
  menu.highlightColour = makeColour(255, 255, 255);
  menu.highlightWidth = MenuHighlightWidth;
  markSelectedButton(menu);
}

// Leaves accent alone, so calling it every frame keeps the value initMenuPalette set.
void setWindowPalette(MenuState& menus) {
  menus.menuPalette.fill = makeColour(0, 0, 128);
  menus.menuPalette.frame = makeColour(222, 0, 235);
  menus.menuPalette.text = makeColour(255, 255, 255);
}

void initMenuPalette(MenuState& menus) {
  setWindowPalette(menus);
  menus.menuPalette.accent = makeColour(255, 165, 50);
}

}  // namespace tess
