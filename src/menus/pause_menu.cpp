// The pause menu over the frozen play picture ("Status", "Config", "Title", "End") and the
// OK/Cancel dialog that guards "Title" and "End". The pause key opens and closes the menu
// and acts as "back" inside its screens and the dialog.
#include "menus/cursors.h"
#include "menus/screens.h"
#include "shell/input.h"
#include "shell/world.h"

namespace tess {

namespace {

constexpr int PauseX = 10, PauseY = 20, PauseWidth = 120, PauseHeight = 130, PauseBorder = 5;
constexpr int PauseCellWidth = 110, PauseCellHeight = 30;
constexpr int PauseRows = 4;
constexpr int DialogX = 260, DialogY = 160, DialogWidth = 120, DialogHeight = 75, DialogBorder = 5;
constexpr int DialogCellWidth = 100, DialogCellHeight = 30;
constexpr int HighlightThickness = 2;

enum PauseChoice { PauseNone = 0, PauseConfig = 1, PauseTitle = 2, PauseEnd = 3, PauseStatus = 4 };
enum DialogChoice { DialogNone = 0, DialogOk = 1, DialogCancel = 2, DialogBack = 3 };

// Rows from top to bottom: Status, Config, Title, End.
constexpr const char* PauseLabels[PauseRows] = {"Status", "Config", "Title", "End"};
constexpr int PauseRowChoice[PauseRows] = {PauseStatus, PauseConfig, PauseTitle, PauseEnd};

void drawPauseWindow() {
  MenuWindow& menu = world.pauseMenu;
  const MenuPalette& pal = world.menuPalette;
  menu.marginX = 0;
  menu.marginY = 0;
  menu.columns = 1;
  menu.rows = PauseRows;
  setupMenuWindow(menu, PauseX, PauseY, PauseWidth, PauseHeight, PauseBorder, pal.fill, pal.frame, PauseCellWidth,
                  PauseCellHeight);
  layoutButtons(menu);
  for (int r = 0; r < PauseRows; ++r) menu.buttons[0][r].label = PauseLabels[r];
  menu.font = world.smallFont;
  for (int r = 0; r < PauseRows; ++r) menu.buttons[0][r].textColour = pal.text;
  applyWindowFont(menu);
  menu.highlightColour = makeColour(255, 255, 255);
  menu.highlightWidth = HighlightThickness;
  drawButtons(menu);
}

void openDialog() {
  world.pauseMenu.childOpen = 1;
  world.confirmDialog.open = 1;
  if (world.dialogSoundPlayed == 0) {
    world.cursorSoundRequest = 1;
    world.dialogSoundPlayed = 1;
  }
}

void closeDialog() {
  world.pauseMenu.childOpen = 0;
  world.confirmDialog.open = 0;
  world.confirmDialog.choice = DialogNone;
  world.pauseMenu.choice = PauseNone;
  world.dialogSoundPlayed = 0;
  world.cursorSoundRequest = 1;
}

}  // namespace

void runConfirmDialog() {
  MenuWindow& menu = world.confirmDialog;
  if (menu.open == 0) return;
  MenuPalette& pal = world.menuPalette;
  pal.fill = makeColour(0, 0, 128);
  pal.frame = makeColour(222, 0, 235);
  pal.text = makeColour(255, 255, 255);
  menu.marginX = 0;
  menu.marginY = 0;
  menu.columns = 1;
  menu.rows = 2;
  menu.firstColumn = 0;
  menu.firstRow = 0;
  setupMenuWindow(menu, DialogX, DialogY, DialogWidth, DialogHeight, DialogBorder, pal.fill, pal.frame,
                  DialogCellWidth, DialogCellHeight);
  layoutButtons(menu);
  menu.font = world.smallFont;
  menu.buttons[0][0].label = "OK";
  menu.buttons[0][1].label = "Cancel";
  menu.buttons[0][0].textColour = pal.text;
  menu.buttons[0][1].textColour = pal.text;
  applyWindowFont(menu);
  menu.highlightColour = makeColour(255, 255, 255);
  menu.highlightWidth = HighlightThickness;
  drawButtons(menu);

  if (moveGridCursor(menu) == 1) {
    if (menu.cursorRow == 0) menu.choice = DialogOk;
    else if (menu.cursorRow == 1) menu.choice = DialogCancel;
  } else if (pressTest(PadPause)) {
    menu.choice = DialogBack;
  }
}

void runPauseMenu() {
  MenuWindow& menu = world.pauseMenu;
  if (menu.childOpen == 0 && pressTest(PadPause)) {
    if (world.playRunning == 1) {
      world.playRunning = 0;
      menu.open = 1;
      world.cursorSoundRequest = 1;
    } else if (menu.open == 1) {
      world.playRunning = 1;
      menu.open = 0;
      world.cursorSoundRequest = 1;
    }
  }
  if (menu.open == 0) return;

  drawPauseWindow();

  if (menu.childOpen == 0 && moveGridCursor(menu) == 1) {
    const int r = menu.cursorRow;
    if (r >= 0 && r < PauseRows) menu.choice = PauseRowChoice[r];
  }

  switch (menu.choice) {
    case PauseConfig:
      menu.childOpen = 1;
      world.configMenu.open = 1;
      runConfigScreen();
      return;
    case PauseStatus:
      menu.childOpen = 1;
      world.statusPanel.open = 1;
      runStatusScreen();
      return;
    case PauseTitle:
      // The dialog runs before it is marked open, so it shows from the next frame on.
      runConfirmDialog();
      openDialog();
      switch (world.confirmDialog.choice) {
        case DialogOk:
          world.GameState = StateTitle;
          menu.open = 0;
          closeDialog();
          break;
        case DialogCancel:
        case DialogBack:
          closeDialog();
          break;
        default:
          break;
      }
      return;
    case PauseEnd:
      openDialog();
      runConfirmDialog();
      switch (world.confirmDialog.choice) {
        case DialogOk:
          world.quitRequest = 1;
          closeDialog();
          break;
        case DialogCancel:
        case DialogBack:
          closeDialog();
          break;
        default:
          break;
      }
      return;
    default:
      return;
  }
}

}  // namespace tess
