// The screens a pass showed, each as its update shaped it before the press test: the title's
// list, the magic screen's panels, cells and description, the pause menu's list with the
// configuration screen (its bars at the levels shown), the status screen or the dialog over it.
#include "view/menu_view.h"

namespace tess {

namespace {

constexpr int PanelBorder = 5;
constexpr int ChoicePanelX = 40, ChoicePanelY = 40, ChoicePanelSize = 320;
constexpr int SlotPanelX = 380, SlotPanelY = 40, SlotPanelWidth = 100, SlotPanelHeight = 120;
constexpr int DescX = 380, DescY = 140, DescWidth = 230, DescHeight = 120, DescPad = 10;
constexpr int BarColumn = 1;  // the configuration's bars stand in its second column
constexpr int VolumeSegments = 12;

// A list window (the title, the pause menu, the dialog) or the configuration's grid.
void drawWindow(const MenuWindow& menu) {
  drawPanel(menu);
  drawButtons(menu);
}

void drawMagicScreen(const MenuState& menus, const SharedState& shared) {
  const MenuPalette& pal = menus.menuPalette;
  drawFramedBox(ChoicePanelX, ChoicePanelY, ChoicePanelSize, ChoicePanelSize, PanelBorder, PanelBorder, pal.fill,
                pal.frame);
  drawFramedBox(SlotPanelX, SlotPanelY, SlotPanelWidth, SlotPanelHeight, PanelBorder, PanelBorder, pal.fill,
                pal.frame);
  drawButtons(menus.magicMenu);
  drawTextBox(DescX, DescY, DescWidth, DescHeight, PanelBorder, DescPad, DescPad, pal.fill, pal.frame,
              shared.smallFont, menus.magicDescription, pal.text);
}

void drawConfigScreen(const MenuState& menus) {
  const MenuWindow& menu = menus.configMenu;
  drawWindow(menu);
  const MenuButton& musicBar = menu.buttons[BarColumn][0];
  const MenuButton& effectBar = menu.buttons[BarColumn][1];
  drawVolumeBar(musicBar.x, musicBar.y, menu.buttonWidth, menu.buttonHeight, menus.shown.musicLevel, VolumeSegments);
  drawVolumeBar(effectBar.x, effectBar.y, menu.buttonWidth, menu.buttonHeight, menus.shown.effectLevel,
                VolumeSegments);
}

}  // namespace

void drawMenus(const MenuState& menus, const SharedState& shared, const ActorState& actors) {
  const MenuShown& shown = menus.shown;
  if (shown.title) drawWindow(menus.titleMenu);
  if (shown.magic) drawMagicScreen(menus, shared);
  if (shown.pause) drawWindow(menus.pauseMenu);
  switch (shown.pauseChild) {
    case ShownConfig: drawConfigScreen(menus); break;
    case ShownStatus: drawStatusScreen(menus, actors); break;
    case ShownDialog: drawWindow(menus.confirmDialog); break;
    case ShownNoChild: break;
  }
}

}  // namespace tess
