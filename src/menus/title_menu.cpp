// The title menu: "Start" sets up the first stage and hands over to the magic screen,
// "End" ends the program. It stands alone on the cleared screen while the game is at the title.
#include "combat/enemy_setup.h"
#include "menus/cursors.h"
#include "menus/screens.h"
#include "shell/game.h"
#include "shell/world.h"

namespace tess {

namespace {

constexpr ListWindowLayout TitleLayout = {.x = 260, .y = 160, .width = 120, .height = 75, .border = 5,
                                          .cellWidth = 100, .cellHeight = 30};
constexpr const char* TitleLabels[2] = {"Start", "End"};
constexpr int FirstStage = 1;

enum TitleChoice { TitleNone = 0, TitleStart = 1, TitleEnd = 2 };

void startFirstStage() {
  world.GameState = StateMagicScreen;
  world.magicMenu.open = 1;
  world.currentStage = world.stageDefinitions[FirstStage];
  placePlayerAtStart();
  startStage();
  resetPlayerLife();
  const int bgm = world.stageDefinitions[FirstStage].BgmNumber;
  // a music number outside the table chooses no music
  world.bgmSound.handle = (bgm >= 0 && bgm < MusicTableSize) ? world.musicTable[bgm].handle : 0;
}

}  // namespace

void runTitleMenu() {
  MenuPalette& pal = world.menuPalette;
  pal.fill = makeColour(0, 0, 128);
  pal.frame = makeColour(22, 123, 25);  // the title is the only window with the green frame
  pal.text = makeColour(255, 255, 255);

  MenuWindow& menu = world.titleMenu;
  drawListWindow(menu, TitleLayout, world.largeFont, TitleLabels, 2);

  if (moveGridCursor(menu) == 1) {
    if (menu.cursorRow == 0) menu.choice = TitleStart;
    else if (menu.cursorRow == 1) menu.choice = TitleEnd;
  }

  switch (menu.choice) {
    case TitleStart:
      startFirstStage();
      menu.choice = TitleNone;
      world.cursorSoundRequest = 1;
      break;
    case TitleEnd:
      world.quitRequest = 1;
      menu.choice = TitleNone;
      world.cursorSoundRequest = 1;
      break;
    default:
      break;
  }
}

}  // namespace tess
