// The pause menu over the frozen play picture ("Status", "Config", "Title", "End") and the
// OK/Cancel dialog that guards "Title" and "End". The pause key opens and closes the menu
// and acts as "back" inside its screens and the dialog. Each is shaped, then its presses tested.
#include "core/pad_bits.h"
#include "core/shared_state.h"
#include "menus/cursors.h"
#include "menus/menu_state.h"
#include "menus/screens.h"

namespace tess {

namespace {

constexpr ListWindowLayout PauseLayout = {.x = 10, .y = 20, .width = 120, .height = 130, .border = 5,
                                          .cellWidth = 110, .cellHeight = 30};
constexpr int PauseRows = 4;
constexpr ListWindowLayout DialogLayout = {.x = 260, .y = 160, .width = 120, .height = 75, .border = 5,
                                           .cellWidth = 100, .cellHeight = 30};
constexpr const char* DialogLabels[2] = {"OK", "Cancel"};

enum PauseChoice { PauseNone = 0, PauseConfig = 1, PauseTitle = 2, PauseEnd = 3, PauseStatus = 4 };
enum DialogChoice { DialogNone = 0, DialogOk = 1, DialogCancel = 2, DialogBack = 3 };

// Rows from top to bottom: Status, Config, Title, End.
constexpr const char* PauseLabels[PauseRows] = {"Status", "Config", "Title", "End"};
constexpr int PauseRowChoice[PauseRows] = {PauseStatus, PauseConfig, PauseTitle, PauseEnd};

void shapePauseWindow(MenuState& menus, SharedState& shared) {
  shapeListWindow(menus.pauseMenu, PauseLayout, shared.smallFont, PauseLabels, PauseRows, menus);
  menus.shown.pause = true;
}

void openDialog(MenuState& menus, SharedState& shared) {
  menus.pauseMenu.childOpen = true;
  menus.confirmDialog.open = true;
  if (!menus.dialogSoundPlayed) {
    shared.cursorSoundRequest = true;
    menus.dialogSoundPlayed = true;
  }
}

void closeDialog(MenuState& menus, SharedState& shared) {
  menus.pauseMenu.childOpen = false;
  menus.confirmDialog.open = false;
  menus.confirmDialog.choice = DialogNone;
  menus.pauseMenu.choice = PauseNone;
  menus.dialogSoundPlayed = false;
  shared.cursorSoundRequest = true;
}

// OK, Cancel and the pause key all close the dialog once their own effect is done.
void closeDialogIfAnswered(MenuState& menus, SharedState& shared) {
  const int answer = menus.confirmDialog.choice;
  if (answer == DialogOk || answer == DialogCancel || answer == DialogBack) closeDialog(menus, shared);
}

}  // namespace

void runConfirmDialog(MenuState& menus, SharedState& shared) {
  MenuWindow& menu = menus.confirmDialog;
  if (!menu.open) return;
  setWindowPalette(menus);
  shapeListWindow(menu, DialogLayout, shared.smallFont, DialogLabels, 2, menus);
  menus.shown.pauseChild = ShownDialog;

  if (moveGridCursor(menu, shared.padState) == 1) {
    if (menu.cursorRow == 0) menu.choice = DialogOk;
    else if (menu.cursorRow == 1) menu.choice = DialogCancel;
  } else if (pressTest(shared.padState, PadPause)) {
    menu.choice = DialogBack;
  }
}

namespace {

// The pause key, while no screen of the menu is open, pauses running play or resumes it.
void togglePause(MenuWindow& menu, SharedState& shared) {
  if (menu.childOpen || !pressTest(shared.padState, PadPause)) return;
  if (shared.playRunning) {
    shared.playRunning = false;
    menu.open = true;
    shared.cursorSoundRequest = true;
  } else if (menu.open) {
    shared.playRunning = true;
    menu.open = false;
    shared.cursorSoundRequest = true;
  }
}

void chooseRow(MenuWindow& menu, SharedState& shared) {
  if (menu.childOpen || moveGridCursor(menu, shared.padState) != 1) return;
  const int r = menu.cursorRow;
  if (r >= 0 && r < PauseRows) menu.choice = PauseRowChoice[r];
}

// The chosen row's screen or dialog, run every frame while it stays chosen.
void runChosenRow(MenuWindow& menu, MenuState& menus, SharedState& shared) {
  switch (menu.choice) {
    case PauseConfig:
      menu.childOpen = true;
      menus.configMenu.open = true;
      runConfigScreen(menus, shared);
      return;
    case PauseStatus:
      menu.childOpen = true;
      menus.statusPanel.open = true;
      runStatusScreen(menus, shared);
      return;
    case PauseTitle:
      // The dialog runs before it is marked open, so it shows from the next frame on.
      runConfirmDialog(menus, shared);
      openDialog(menus, shared);
      if (menus.confirmDialog.choice == DialogOk) {
        shared.GameState = StateTitle;
        menu.open = false;
      }
      closeDialogIfAnswered(menus, shared);
      return;
    case PauseEnd:
      openDialog(menus, shared);
      runConfirmDialog(menus, shared);
      if (menus.confirmDialog.choice == DialogOk) shared.quitRequest = true;
      closeDialogIfAnswered(menus, shared);
      return;
    default:
      return;
  }
}

}  // namespace

// One frame of the pause menu, in its fixed order.
void runPauseMenu(MenuState& menus, SharedState& shared) {
  MenuWindow& menu = menus.pauseMenu;
  menus.shown.pause = false;
  menus.shown.pauseChild = ShownNoChild;
  togglePause(menu, shared);
  if (!menu.open) return;
  shapePauseWindow(menus, shared);
  chooseRow(menu, shared);
  runChosenRow(menu, menus, shared);
}

}  // namespace tess
