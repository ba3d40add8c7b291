// The configuration screen: the music and sound-effect volume levels (0 to 12) as bars that
// left and right change one step per press, applied to the sounds at once.
#include "core/pad_bits.h"
#include "core/saturating_math.h"
#include "core/shared_state.h"
#include "menus/cursors.h"
#include "menus/menu_state.h"
#include "menus/screens.h"

namespace tess {

namespace {

constexpr int ConfigX = 60, ConfigY = 60, ConfigSize = 400, ConfigBorder = 5, ConfigMargin = 5;
constexpr int ConfigCellWidth = 180, ConfigCellHeight = 30;
constexpr int BarColumn = 1;  // the cursor stays on the bars
constexpr int LowestLevel = 0, HighestLevel = 12;

int clampVolumeLevel(int level) { return clampInt(level, LowestLevel, HighestLevel); }

void closeConfigScreen(MenuState& menus, SharedState& shared) {
  menus.pauseMenu.choice = 0;
  menus.configMenu.open = false;
  menus.configMenu.choice = 0;
  menus.pauseMenu.childOpen = false;
  shared.cursorSoundRequest = true;
}

// The window's shape, labels and colours, set afresh every frame.
void shapeConfigWindow(MenuWindow& menu, MenuState& menus, SharedState& shared) {
  const MenuPalette& pal = menus.menuPalette;
  menu.marginX = ConfigMargin;
  menu.marginY = ConfigMargin;
  menu.columns = 2;
  menu.rows = 2;
  menu.firstColumn = BarColumn;
  menu.firstRow = 0;
  if (menu.cursorColumn < BarColumn) menu.cursorColumn = BarColumn;
  setupMenuWindow(menu, ConfigX, ConfigY, ConfigSize, ConfigSize, ConfigBorder, pal.fill, pal.frame, ConfigCellWidth,
                  ConfigCellHeight);
  layoutButtons(menu);
  menu.font = shared.largeFont;
  menu.buttons[0][0].label = "BGM Volume";
  menu.buttons[0][1].label = "SoundVolume";
  for (int r = 0; r < 2; ++r) {
    menu.buttons[0][r].textColour = pal.accent;
    menu.buttons[BarColumn][r].textColour = pal.text;
  }
  applyWindowFont(menu);
  menu.highlightColour = makeColour(255, 255, 255);
  menu.highlightWidth = MenuHighlightWidth;
  markSelectedButton(menu);
}

// The bars show the levels as they are before the press test; the adjusters are set up for it.
void shapeVolumeBars(MenuWindow& menu, MenuState& menus, SharedState& shared) {
  menus.shown.pauseChild = ShownConfig;
  menus.shown.musicLevel = shared.bgmSound.level;
  menus.shown.effectLevel = shared.effectSound.level;
  menu.buttons[BarColumn][0].kind = HorizontalAdjuster;
  menu.buttons[BarColumn][1].kind = HorizontalAdjuster;
}

// A moved adjuster: its level one step along, and the volumes set from the levels.
void adjustChosenLevel(const MenuWindow& menu, SharedState& shared) {
  const int c = menu.cursorColumn;
  const int r = menu.cursorRow;
  const int adjust = (c >= 0 && c < MenuMaxColumns && (r == 0 || r == 1)) ? menu.buttons[c][r].adjust : 0;
  if (r == 0) {
    shared.bgmSound.level = clampVolumeLevel(shared.bgmSound.level + adjust);
    setSoundVolume(volumeOfLevel(shared.bgmSound.level), shared.bgmSound.handle);
  } else if (r == 1) {
    shared.effectSound.level = clampVolumeLevel(shared.effectSound.level + adjust);
  } else {
    return;
  }
  setSoundVolume(volumeOfLevel(shared.effectSound.level), shared.effectSound.handle);
}

}  // namespace

// One frame of the configuration screen, in its fixed order: the pause key closes it only on a
// frame the adjusters did not move.
void runConfigScreen(MenuState& menus, SharedState& shared) {
  MenuWindow& menu = menus.configMenu;
  if (!menu.open) return;
  shapeConfigWindow(menu, menus, shared);
  shapeVolumeBars(menu, menus, shared);
  if (moveAdjusterCursor(menu, shared.padState) == 1) adjustChosenLevel(menu, shared);
  else if (pressTest(shared.padState, PadPause)) closeConfigScreen(menus, shared);
}

}  // namespace tess
