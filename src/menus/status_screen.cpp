// The status screen over the paused picture, its panel shaped every frame (the view draws the
// player's lines in it: view/status_view.cpp). The pause key closes it.
#include "core/pad_bits.h"
#include "core/shared_state.h"
#include "menus/menu_state.h"
#include "menus/screens.h"

namespace tess {

namespace {

constexpr int StatusX = 100, StatusY = 30, StatusWidth = 450, StatusHeight = 400, StatusBorder = 5;
void closeStatusScreen(MenuState& menus, SharedState& shared) {
  menus.pauseMenu.choice = 0;
  menus.statusPanel.open = false;
  menus.pauseMenu.childOpen = false;
  shared.cursorSoundRequest = true;
}

}  // namespace

// One frame of the status screen, in its fixed order.
void runStatusScreen(MenuState& menus, SharedState& shared) {
  MenuPanel& panel = menus.statusPanel;
  if (!panel.open) return;
  setWindowPalette(menus);
  panel.font = shared.smallFont;
  panel.marginX = 0;
  panel.marginY = 0;
  setupPanel(panel, StatusX, StatusY, StatusWidth, StatusHeight, StatusBorder, menus.menuPalette.fill,
             menus.menuPalette.frame);
  menus.shown.pauseChild = ShownStatus;
  if (pressTest(shared.padState, PadPause)) closeStatusScreen(menus, shared);
}

}  // namespace tess
