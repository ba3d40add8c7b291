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
constexpr int VolumeSegments = 12;
constexpr int LowestLevel = 0, HighestLevel = 12;

int clampVolumeLevel(int level) { return clampInt(level, LowestLevel, HighestLevel); }
constexpr int SegmentGapDivisor = 5;  // a segment leaves a fifth of its width free at each end

void closeConfigScreen(MenuState& menus, SharedState& shared) {
  menus.pauseMenu.choice = 0;
  menus.configMenu.open = 0;
  menus.configMenu.choice = 0;
  menus.pauseMenu.childOpen = 0;
  shared.cursorSoundRequest = 1;
}

}  // namespace

void drawVolumeBar(int x, int y, int w, int h, int level, int segments) {
  if (segments <= 0) return;
  const int gap = w / (segments * SegmentGapDivisor);
  const Colour white = makeColour(255, 255, 255);
  for (int i = 0; i < level && i < segments; ++i)
    drawBox(x + w * i / segments + gap, y + h / 8, x + w * (i + 1) / segments - gap, y + h * 7 / 8, white);
}

namespace {

// The window's shape, labels and colours, set afresh every frame, and its cells drawn.
void drawConfigWindow(MenuWindow& menu, MenuState& menus, SharedState& shared) {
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
  drawButtons(menu);
}

void drawVolumeBars(MenuWindow& menu, SharedState& shared) {
  const MenuButton& musicBar = menu.buttons[BarColumn][0];
  const MenuButton& effectBar = menu.buttons[BarColumn][1];
  drawVolumeBar(musicBar.x, musicBar.y, menu.buttonWidth, menu.buttonHeight, shared.bgmSound.level, VolumeSegments);
  drawVolumeBar(effectBar.x, effectBar.y, menu.buttonWidth, menu.buttonHeight, shared.effectSound.level,
                VolumeSegments);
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
  if (menu.open == 0) return;
  drawConfigWindow(menu, menus, shared);
  drawVolumeBars(menu, shared);
  if (moveAdjusterCursor(menu, shared.padState) == 1) adjustChosenLevel(menu, shared);
  else if (pressTest(shared.padState, PadPause)) closeConfigScreen(menus, shared);
}

}  // namespace tess
