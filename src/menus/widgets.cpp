// Drawing primitives every menu is made of: framed boxes, panels, button grids with the
// highlighted cell, panel text and images, the description text box, and the menu colours.
#include "menus/widgets.h"

#include "menus/menu_state.h"

namespace tess {

namespace {

constexpr int LabelInset = 3;  // a label stands 3 pixels right of and below its cell's corner

// The part of a window's grid that fits the button array; a grid set larger is cut to it.
int usedColumns(const MenuWindow& menu) {
  return menu.columns < 0 ? 0 : (menu.columns > MenuMaxColumns ? MenuMaxColumns : menu.columns);
}
int usedRows(const MenuWindow& menu) {
  return menu.rows < 0 ? 0 : (menu.rows > MenuMaxRows ? MenuMaxRows : menu.rows);
}

}  // namespace

void drawFramedBox(int x, int y, int w, int h, int borderX, int borderY, Colour fillColour, Colour frameColour) {
  drawBox(x, y, x + w, y + h, frameColour);
  drawBox(x + borderX, y + borderY, x + w - borderX, y + h - borderY, fillColour);
}

void setupPanel(MenuPanel& panel, int x, int y, int w, int h, int border, Colour fillColour, Colour frameColour) {
  panel.x = x;
  panel.y = y;
  panel.width = w;
  panel.height = h;
  panel.borderX = border;
  panel.borderY = border;
  panel.fillColour = fillColour;
  drawFramedBox(x, y, w, h, border, border, fillColour, frameColour);
}

void setupMenuWindow(MenuWindow& menu, int x, int y, int w, int h, int border, Colour fillColour,
                     Colour frameColour, int buttonWidth, int buttonHeight) {
  setupPanel(menu, x, y, w, h, border, fillColour, frameColour);
  menu.open = 1;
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

void drawButtons(MenuWindow& menu) {
  const int columns = usedColumns(menu);
  const int rows = usedRows(menu);
  for (int c = 0; c < columns; ++c)
    for (int r = 0; r < rows; ++r)
      menu.buttons[c][r].selected = (c == menu.cursorColumn && r == menu.cursorRow) ? 1 : 0;
  for (int c = 0; c < columns; ++c) {
    for (int r = 0; r < rows; ++r) {
      const MenuButton& b = menu.buttons[c][r];
      if (b.selected == 1) drawHighlight(menu, c, r);
      drawText(b.x + b.textOffsetX, b.y + b.textOffsetY, b.label, b.textColour, b.font);
    }
  }
}

void drawHighlight(MenuWindow& menu, int column, int row) {
  if (column < 0 || column >= MenuMaxColumns || row < 0 || row >= MenuMaxRows) return;
  const MenuButton& b = menu.buttons[column][row];
  const int w = menu.highlightWidth;
  drawBox(b.x, b.y, b.x + menu.buttonWidth, b.y + menu.buttonHeight, menu.highlightColour);
  drawBox(b.x + w, b.y + w, b.x + menu.buttonWidth - w, b.y + menu.buttonHeight - w, menu.fillColour);
}

void drawPanelText(const MenuPanel& panel, int dx, int dy, const char* text, Colour colour) {
  drawText(panel.x + panel.borderX + panel.marginX + dx, panel.y + panel.borderY + panel.marginY + dy, text, colour,
           panel.font);
}

void drawPanelImage(const MenuPanel& panel, int dx, int dy, int image) {
  drawImage(panel.x + dx, panel.y + dy, image, 0);
}

void drawTextBox(int x, int y, int w, int h, int border, int padX, int padY, Colour fillColour,
                 Colour frameColour, int font, const char* text, Colour colour) {
  drawFramedBox(x, y, w, h, border, border, fillColour, frameColour);
  drawText(x + border + padX, y + border + padY, text, colour, font);
}

void drawListWindow(MenuWindow& menu, const ListWindowLayout& layout, int font, const char* const* labels, int rows, const MenuState& menus) {
  const MenuPalette& pal = menus.menuPalette;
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
  menu.font = font;
  for (int r = 0; r < n; ++r) {
    menu.buttons[0][r].label = labels[r];
    menu.buttons[0][r].textColour = pal.text;
  }
  applyWindowFont(menu);
  menu.highlightColour = makeColour(255, 255, 255);
  menu.highlightWidth = MenuHighlightWidth;
  drawButtons(menu);
}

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
