// Menu records and drawing primitives: framed boxes, panels, button grids with a
// highlighted cell, panel text and images, and the text box.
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
  int open;
  int childOpen;
  int x, y;
  int width, height;
  int borderX, borderY;
  int marginX, marginY;
  Colour fillColour;
  int font;
};

struct MenuButton {
  int x, y;
  int selected;
  const char* label;
  Colour textColour;
  int kind;
  int font;
  int adjust;
  int textOffsetX, textOffsetY;
  int disabled;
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

void drawFramedBox(int x, int y, int w, int h, int borderX, int borderY, Colour fillColour, Colour frameColour);
void setupPanel(MenuPanel& panel, int x, int y, int w, int h, int border, Colour fillColour, Colour frameColour);
void setupMenuWindow(MenuWindow& menu, int x, int y, int w, int h, int border, Colour fillColour,
                     Colour frameColour, int buttonWidth, int buttonHeight);
void layoutButtons(MenuWindow& menu);
void applyWindowFont(MenuWindow& menu);
void drawButtons(MenuWindow& menu);
void drawHighlight(MenuWindow& menu, int column, int row);
void drawPanelText(const MenuPanel& panel, int dx, int dy, const char* text, Colour colour);
void drawPanelImage(const MenuPanel& panel, int dx, int dy, int image);
void drawTextBox(int x, int y, int w, int h, int border, int padX, int padY, Colour fillColour,
                 Colour frameColour, int font, const char* text, Colour colour);
void initMenuPalette(MenuState& menus);
// The colours of every window but the title's: navy fill, magenta frame, white text.
void setWindowPalette(MenuState& menus);

// A one-column menu of `rows` labelled cells in the current palette's fill, frame and text colours,
// drawn in the usual order (window, cells, labels, highlight): the title menu, the pause menu and
// the confirmation dialog are all of this kind.
struct ListWindowLayout {
  int x, y, width, height, border;
  int cellWidth, cellHeight;
};
void drawListWindow(MenuWindow& menu, const ListWindowLayout& layout, int font, const char* const* labels, int rows, const MenuState& menus);

}  // namespace tess
