// Placeholder until this concern is written.
#include "menus/widgets.h"

namespace tess {

void drawFramedBox(int, int, int, int, int, int, Colour, Colour) {}
void setupPanel(MenuPanel&, int, int, int, int, int, Colour, Colour) {}
void setupMenuWindow(MenuWindow&, int, int, int, int, int, Colour, Colour, int, int) {}
void layoutButtons(MenuWindow&) {}
void applyWindowFont(MenuWindow&) {}
void drawButtons(MenuWindow&) {}
void drawHighlight(MenuWindow&, int, int) {}
void drawPanelText(const MenuPanel&, int, int, const char*, Colour) {}
void drawPanelImage(const MenuPanel&, int, int, int) {}
void drawTextBox(int, int, int, int, int, int, int, Colour, Colour, int, const char*, Colour) {}
void initMenuPalette() {}

}  // namespace tess
