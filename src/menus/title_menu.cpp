// The title menu: "Start" asks for the first stage and hands over to the magic screen,
// "End" ends the program. It stands alone on the cleared screen while the game is at the title.
#include "core/shared_state.h"
#include "menus/cursors.h"
#include "menus/menu_state.h"
#include "menus/screens.h"

namespace tess {

namespace {

constexpr ListWindowLayout TitleLayout = {.x = 260, .y = 160, .width = 120, .height = 75, .border = 5,
                                          .cellWidth = 100, .cellHeight = 30};
constexpr const char* TitleLabels[2] = {"Start", "End"};

enum TitleChoice { TitleNone = 0, TitleStart = 1, TitleEnd = 2 };

// The shell sets up the first stage once the title is done (shell/requests.h).
void startFirstStage(MenuState& menus, SharedState& shared) {
  shared.GameState = StateMagicScreen;
  menus.magicMenu.open = true;
  shared.gameStartRequest = true;
}

void setTitlePalette(MenuState& menus) {
  MenuPalette& pal = menus.menuPalette;
  pal.fill = makeColour(0, 0, 128);
  pal.frame = makeColour(22, 123, 25);  // the title is the only window with the green frame
  pal.text = makeColour(255, 255, 255);
}

void chooseRow(MenuWindow& menu, SharedState& shared) {
  if (moveGridCursor(menu, shared.padState) != 1) return;
  if (menu.cursorRow == 0) menu.choice = TitleStart;
  else if (menu.cursorRow == 1) menu.choice = TitleEnd;
}

void actOnChoice(MenuWindow& menu, MenuState& menus, SharedState& shared) {
  switch (menu.choice) {
    case TitleStart:
      startFirstStage(menus, shared);
      menu.choice = TitleNone;
      shared.cursorSoundRequest = true;
      break;
    case TitleEnd:
      shared.quitRequest = true;
      menu.choice = TitleNone;
      shared.cursorSoundRequest = true;
      break;
    default:
      break;
  }
}

}  // namespace

// One frame of the title, in its fixed order.
void runTitleMenu(MenuState& menus, SharedState& shared) {
  MenuWindow& menu = menus.titleMenu;
  setTitlePalette(menus);
  shapeListWindow(menu, TitleLayout, shared.largeFont, TitleLabels, 2, menus);
  menus.shown.title = true;
  chooseRow(menu, shared);
  actOnChoice(menu, menus, shared);
}

}  // namespace tess
