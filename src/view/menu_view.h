// The menus' pictures, drawn from the menus' state the update shaped (menus/): the screens the
// pass showed (MenuState::shown), and the drawing every menu is made of (framed boxes, panels,
// button grids with the highlighted cell, panel text and images, the text box, volume bars).
#pragma once

#include "characters/actor_state.h"
#include "core/shared_state.h"
#include "menus/menu_state.h"

namespace tess {

// The screens `menus.shown` names, in their order: the title, the magic screen, the pause menu
// and the screen or dialog over it.
void drawMenus(const MenuState& menus, const SharedState& shared, const ActorState& actors);
void drawStatusScreen(const MenuState& menus, const ActorState& actors);

void drawFramedBox(int x, int y, int w, int h, int borderX, int borderY, Colour fillColour, Colour frameColour);
// A panel's frame and fill as set up (setupPanel).
void drawPanel(const MenuPanel& panel);
// Each cell of the grid in column order: the highlight on the selected one, then its label.
void drawButtons(const MenuWindow& menu);
void drawHighlight(const MenuWindow& menu, int column, int row);
void drawPanelText(const MenuPanel& panel, int dx, int dy, const char* text, Colour colour);
void drawPanelImage(const MenuPanel& panel, int dx, int dy, int image);
void drawTextBox(int x, int y, int w, int h, int border, int padX, int padY, Colour fillColour,
                 Colour frameColour, int font, const char* text, Colour colour);
// `level` of `segments` white segments across a w x h cell.
void drawVolumeBar(int x, int y, int w, int h, int level, int segments);

}  // namespace tess
