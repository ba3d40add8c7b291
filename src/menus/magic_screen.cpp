// The magic screen before every game: three magics fill the player's three slots, a slot's
// cell empties it, "Reset" empties all, and "OK" with all three filled starts play and its music.
#include "characters/actor_state.h"
#include "core/shared_state.h"
#include "menus/cursors.h"
#include "menus/menu_state.h"
#include "menus/screens.h"

namespace tess {

namespace {

constexpr int GridColumns = 4, GridRows = 4;
constexpr int WideRowColumns = 4, ButtonRowColumns = 2;
constexpr int ButtonRow = 3;   // the row of "OK" and "Reset"
constexpr int SlotColumn = 3;  // the column of the three slot cells
constexpr int CellWidth = 80, CellHeight = 30;
constexpr int LabelInset = 3;

// The choice cells stand 100 pixels apart from (50, 50); the slot column at x 390.
constexpr int ChoiceLeft = 50, ChoiceTop = 50, ChoiceStep = 100;
constexpr int SlotCellX = 390;
constexpr int ButtonRowY = 140;

enum MagicChoice {
  ChoiceNone = 0,
  ChoiceAddHeal = 1,
  ChoiceAddJumpUp = 2,
  ChoiceAddDefUp = 3,
  ChoiceOk = 100,
  ChoiceReset = 200,
  ChoiceEmptySlot = 1000,
};

MagicSlot* slots(ActorState& actors) { return player(actors).MagicSlots; }
const MagicSlot* slots(const ActorState& actors) { return player(actors).MagicSlots; }

// The choice a confirm on (column, row) makes, before the "while slots are free" rule.
int choiceOfCell(int column, int row) {
  if (row == 0 && column >= 0 && column < MagicKindCount) return ChoiceAddHeal + column;  // by kind
  if (column == SlotColumn && row >= 0 && row < MagicSlotCount) return ChoiceEmptySlot;
  if (row == ButtonRow && column == 0) return ChoiceOk;
  if (row == ButtonRow && column == 1) return ChoiceReset;
  return ChoiceNone;
}

void fillSlot(const MagicDef& def, SharedState& shared, ActorState& actors) {
  const int d = firstEmptySlot(actors);
  if (d < 0) return;
  slots(actors)[d] = def;
  slots(actors)[d].occupied = true;
  shared.cursorSoundRequest = true;
}

void placeCells(MenuWindow& menu, ActorState& actors) {
  menu.buttonWidth = CellWidth;
  menu.buttonHeight = CellHeight;
  for (int c = 0; c < SlotColumn; ++c) {
    for (int r = 0; r < MagicSlotCount; ++r) {
      menu.buttons[c][r].x = ChoiceLeft + ChoiceStep * c;
      menu.buttons[c][r].y = ChoiceTop + CellHeight * r;
      menu.buttons[c][r].label = nullptr;
    }
  }
  for (int c = 0; c < MagicKindCount; ++c) menu.buttons[c][0].label = Magics[c].buttonLabel;
  for (int r = 0; r < MagicSlotCount; ++r) {
    menu.buttons[SlotColumn][r].x = SlotCellX;
    menu.buttons[SlotColumn][r].y = ChoiceTop + CellHeight * r;
    menu.buttons[SlotColumn][r].label = slots(actors)[r].name;
  }
  // Row 3 holds "OK" and "Reset"; its last two cells are outside the cursor's range and stay bare.
  for (int c = 0; c < GridColumns; ++c) {
    menu.buttons[c][ButtonRow].x = ChoiceLeft + ChoiceStep * c;
    menu.buttons[c][ButtonRow].y = ButtonRowY;
    menu.buttons[c][ButtonRow].label = nullptr;
  }
  menu.buttons[0][ButtonRow].label = "OK";
  menu.buttons[1][ButtonRow].label = "Reset";
}

}  // namespace

int countOccupiedSlots(const ActorState& actors) {
  int n = 0;
  for (int i = 0; i < MagicSlotCount; ++i)
    if (slots(actors)[i].occupied) ++n;
  return n;
}

int firstEmptySlot(const ActorState& actors) {
  for (int i = 0; i < MagicSlotCount; ++i)
    if (!slots(actors)[i].occupied) return i;
  return -1;
}

void updateSlotButtons(MenuState& menus, ActorState& actors) {
  MenuWindow& menu = menus.magicMenu;
  for (int r = 0; r < MagicSlotCount; ++r) menu.buttons[SlotColumn][r].disabled = !slots(actors)[r].occupied;
  menu.buttons[0][ButtonRow].disabled = countOccupiedSlots(actors) < MagicSlotCount;
}

void updateMagicDescription(MenuState& menus, ActorState& actors) {
  const MenuWindow& menu = menus.magicMenu;
  const int c = menu.cursorColumn;
  const int r = menu.cursorRow;
  if (r == 0 && c >= 0 && c < MagicKindCount) menus.magicDescription = actors.magicDefs[c].description;
  else if (c == SlotColumn && r >= 0 && r < MagicSlotCount) menus.magicDescription = slots(actors)[r].description;
}

void rearmMagicSlots(ActorState& actors) {
  for (int i = 0; i < MagicSlotCount; ++i) slots(actors)[i].available = true;
}

namespace {

// The grid's shape, fill and label insets, set afresh every frame.
void shapeMagicGrid(MenuWindow& menu, MenuState& menus) {
  menu.columns = GridColumns;
  menu.rows = GridRows;
  menu.firstColumn = 0;
  menu.firstRow = 0;
  for (int r = 0; r < GridRows; ++r) {
    menu.rowColumnCount[r] = r == ButtonRow ? ButtonRowColumns : WideRowColumns;
    menu.rowFirstColumn[r] = 0;
  }
  menu.fillColour = menus.menuPalette.fill;
  for (int c = 0; c < GridColumns; ++c) {
    for (int r = 0; r < GridRows; ++r) {
      menu.buttons[c][r].textOffsetX = LabelInset;
      menu.buttons[c][r].textOffsetY = LabelInset;
    }
  }
}

// The cells' places, labels (a slot's is the name it holds before the press test), fonts and
// colours, and the cursor's cell.
void shapeMagicCells(MenuWindow& menu, MenuState& menus, SharedState& shared, ActorState& actors) {
  placeCells(menu, actors);
  menu.font = shared.smallFont;
  for (int c = 0; c < GridColumns; ++c)
    for (int r = 0; r < GridRows; ++r) menu.buttons[c][r].textColour = menus.menuPalette.text;
  applyWindowFont(menu);
  menu.highlightColour = makeColour(255, 255, 255);
  menu.highlightWidth = MenuHighlightWidth;
  markSelectedButton(menu);
}

// A confirmed cell: the choice it makes (an add only while a slot is free), then its effect.
void actOnChosenCell(MenuWindow& menu, SharedState& shared, ActorState& actors) {
  const int c = menu.cursorColumn;
  const int r = menu.cursorRow;
  const bool onGrid = c >= 0 && c < GridColumns && r >= 0 && r < GridRows;
  if (onGrid && menu.buttons[c][r].disabled == 0) {
    const int code = choiceOfCell(c, r);
    const bool adds = code >= ChoiceAddHeal && code <= ChoiceAddDefUp;
    if (!adds || countOccupiedSlots(actors) < MagicSlotCount) menu.choice = code;
  }
  switch (menu.choice) {
    case ChoiceAddHeal:
    case ChoiceAddJumpUp:
    case ChoiceAddDefUp: fillSlot(actors.magicDefs[menu.choice - ChoiceAddHeal], shared, actors); break;
    case ChoiceOk:
      shared.playRunning = true;
      shared.playStarted = true;
      shared.GameState = StatePlay;
      shared.musicRequest = true;
      rearmMagicSlots(actors);
      break;
    case ChoiceReset:
      for (int i = 0; i < MagicSlotCount; ++i) slots(actors)[i] = actors.emptyMagicSlot;
      break;
    case ChoiceEmptySlot:
      if (r >= 0 && r < MagicSlotCount) slots(actors)[r] = actors.emptyMagicSlot;
      break;
    default:
      break;
  }
  menu.choice = ChoiceNone;
}

}  // namespace

// One frame of the magic screen, in its fixed order.
void runMagicScreen(MenuState& menus, SharedState& shared, ActorState& actors) {
  MenuWindow& menu = menus.magicMenu;
  if (!menu.open) return;
  setWindowPalette(menus);
  shapeMagicGrid(menu, menus);
  shapeMagicCells(menu, menus, shared, actors);
  menus.shown.magic = true;
  updateSlotButtons(menus, actors);
  if (moveRowRangeCursor(menu, shared.padState) == 1) actOnChosenCell(menu, shared, actors);
  updateMagicDescription(menus, actors);
}

}  // namespace tess
