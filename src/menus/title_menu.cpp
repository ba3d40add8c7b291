// The title menu: "Start" sets up the first stage and hands over to the magic screen,
// "End" ends the program. It stands alone on the cleared screen while the game is at the title.
#include "combat/enemy_setup.h"
#include "menus/cursors.h"
#include "menus/screens.h"
#include "shell/game.h"
#include "shell/world.h"

namespace tess {

namespace {

constexpr int TitleX = 260, TitleY = 160, TitleWidth = 120, TitleHeight = 75, TitleBorder = 5;
constexpr int TitleCellWidth = 100, TitleCellHeight = 30;
constexpr int HighlightThickness = 2;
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
  menu.marginX = 0;
  menu.marginY = 0;
  menu.columns = 1;
  menu.rows = 2;
  menu.firstColumn = 0;
  menu.firstRow = 0;
  setupMenuWindow(menu, TitleX, TitleY, TitleWidth, TitleHeight, TitleBorder, pal.fill, pal.frame, TitleCellWidth,
                  TitleCellHeight);
  layoutButtons(menu);
  menu.font = world.largeFont;
  menu.buttons[0][0].label = "Start";
  menu.buttons[0][1].label = "End";
  menu.buttons[0][0].textColour = pal.text;
  menu.buttons[0][1].textColour = pal.text;
  applyWindowFont(menu);
  menu.highlightColour = makeColour(255, 255, 255);
  menu.highlightWidth = HighlightThickness;
  drawButtons(menu);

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
