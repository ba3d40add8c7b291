// The three cursor controllers: moves, wraps, the order of the tests, one action per frame,
// adjust requests, and the per-row column ranges of the magic screen's grid.
#include "core/pad_bits.h"
#include "menu_test_support.h"
#include "menus/cursors.h"

namespace tess::testing {
namespace {

constexpr int Z = PadButton1;

// One key press on a window: the cursor before it, the pad word, then the cursor and the
// controller's return value expected after it. In these tables the result is 1 for a confirm and 0
// otherwise.
struct Move {
  const char* name;
  int column, row;  // cursor before
  int pad;
  int wantColumn, wantRow;
  int wantResult;
};

// The tests build a window, run one controller on it inside a frame so that the pad state is
// updated from the given keys, and compare the cursor and the result. check() does this for a
// single press; tests about held keys call frame() themselves.
class CursorsTest : public MenuTest {
protected:
  // The title menu's window serves as a blank one, and each call reshapes that same window without
  // touching its cursor. `columns` and `rows` are the ends of the ranges, not counts from the
  // first: grid(3, 3, 1, 1) allows columns 1 and 2 and rows 1 and 2.
  MenuWindow& grid(int columns, int rows, int firstColumn = 0, int firstRow = 0) {
    MenuWindow& m = world.titleMenu;
    m.columns = columns;
    m.rows = rows;
    m.firstColumn = firstColumn;
    m.firstRow = firstRow;
    return m;
  }

  // The magic screen's grid: rows 0 to 2 with 4 columns, row 3 with 2.
  MenuWindow& magicGrid() {
    MenuWindow& m = grid(4, 4);
    for (int r = 0; r < 4; ++r) m.rowColumnCount[r] = r == 3 ? 2 : 4;
    return m;
  }

  template <typename Controller>
  void check(MenuWindow& m, const Move& k, Controller controller) {
    m.cursorColumn = k.column;
    m.cursorRow = k.row;
    // Forgets the keys of the case before. Otherwise two cases in a row with the same key would
    // look like one held key, and the second would do nothing.
    world.padState = {};
    // No case expects -1, so a controller that was never run shows up as a failure.
    int result = -1;
    frame(k.pad, [&] { result = controller(m, world.padState); });
    EXPECT_EQ(m.cursorColumn, k.wantColumn) << k.name;
    EXPECT_EQ(m.cursorRow, k.wantRow) << k.name;
    EXPECT_EQ(result, k.wantResult) << k.name;
  }
};

TEST_F(CursorsTest, GridMovesAndWraps) {
  // One action per frame, in a fixed order: up and down together from row 1 end on row 0, and
  // right with confirm moves to column 2 but returns 0.
  const Move cases[] = {
      {"up from row 0 wraps to the last row", 0, 0, PadUp, 0, 2, 0},
      {"down from the last row wraps to row 0", 0, 2, PadDown, 0, 0, 0},
      {"down inside the grid", 0, 0, PadDown, 0, 1, 0},
      {"left from column 0 wraps to the last column", 0, 1, PadLeft, 2, 1, 0},
      {"right from the last column wraps to column 0", 2, 1, PadRight, 0, 1, 0},
      {"confirm returns 1 and keeps the cursor", 1, 2, Z, 1, 2, 1},
      {"up is tested before down", 1, 1, PadUp | PadDown, 1, 0, 0},
      {"a move wins over confirm", 1, 1, PadRight | Z, 2, 1, 0},
      {"a key of no interest does nothing", 1, 1, 0x80, 1, 1, 0},
  };
  for (const Move& k : cases) check(grid(3, 3), k, moveGridCursor);
}

TEST_F(CursorsTest, GridWithFirstColumnAndRowKeepsTheCursorInRange) {
  // Wrapping respects the first column and row: left from column 1 goes to 2, not to 0. The last
  // case shows that a cursor outside the range is brought in even without a key.
  const Move cases[] = {
      {"left below the first column goes to the last", 1, 1, PadLeft, 2, 1, 0},
      {"right from the last goes to the first column", 2, 1, PadRight, 1, 1, 0},
      {"up below the first row goes to the last", 1, 1, PadUp, 1, 2, 0},
      {"a cursor left of the range is wrapped into it", 0, 0, 0, 2, 2, 0},
  };
  for (const Move& k : cases) check(grid(3, 3, 1, 1), k, moveGridCursor);
}

// Each move wraps back onto the only cell, so the cursor stays at 0, 0 and the move still returns
// 0.
TEST_F(CursorsTest, OneByOneGridNeverMovesButConfirms) {
  for (int pad : {PadUp, PadDown, PadLeft, PadRight}) check(grid(1, 1), {"move", 0, 0, pad, 0, 0, 0}, moveGridCursor);
  check(grid(1, 1), {"confirm", 0, 0, Z, 0, 0, 1}, moveGridCursor);
}

TEST_F(CursorsTest, GridNotSetUpPinsTheCursorWithoutDividingByZero) {
  // Zero columns and rows leave nothing to wrap around; the cursor goes from 2, 3 to 0, 0 and the
  // key is without effect.
  check(grid(0, 0), {"empty grid", 2, 3, PadDown, 0, 0, 0}, moveGridCursor);
}

TEST_F(CursorsTest, HeldKeyDoesNotRepeatButAChangedWordFiresAgain) {
  MenuWindow& m = grid(1, 5);
  frame(PadDown, [&] { moveGridCursor(m, world.padState); });
  frame(PadDown, [&] { moveGridCursor(m, world.padState); });
  frame(PadDown, [&] { moveGridCursor(m, world.padState); });
  // Three frames with the same pad word moved the cursor once, from row 0 to row 1.
  EXPECT_EQ(m.cursorRow, 1);
  // with down held, pressing up as well moves up: the word changed and up is tested first
  frame(PadDown | PadUp, [&] { moveGridCursor(m, world.padState); });
  EXPECT_EQ(m.cursorRow, 0);
  // released then pressed again in the next frame: fires again
  frame(0, [&] { moveGridCursor(m, world.padState); });
  frame(PadDown, [&] { moveGridCursor(m, world.padState); });
  EXPECT_EQ(m.cursorRow, 1);
}

TEST_F(CursorsTest, AdjusterCellsTurnArrowsIntoRequests) {
  struct Case {
    const char* name;
    ButtonKind kind;
    int pad;
    int wantAdjust, wantColumn, wantRow, wantResult;
  };
  // Arrows along an adjuster's axis become requests and return 1: -1 and 1 for left and right, 2
  // and -2 for up and down. Arrows across the axis move the cursor and return 0. Confirm returns 1
  // on a plain cell only.
  const Case cases[] = {
      {"left on a horizontal adjuster", HorizontalAdjuster, PadLeft, -1, 1, 0, 1},
      {"right on a horizontal adjuster", HorizontalAdjuster, PadRight, 1, 1, 0, 1},
      {"down on a horizontal adjuster moves", HorizontalAdjuster, PadDown, 0, 1, 1, 0},
      {"up on a horizontal adjuster moves and wraps", HorizontalAdjuster, PadUp, 0, 1, 1, 0},
      {"confirm on a horizontal adjuster", HorizontalAdjuster, Z, 7, 1, 0, 0},
      {"up on a vertical adjuster", VerticalAdjuster, PadUp, 2, 1, 0, 1},
      {"down on a vertical adjuster", VerticalAdjuster, PadDown, -2, 1, 0, 1},
      {"left on a vertical adjuster moves", VerticalAdjuster, PadLeft, 0, 1, 0, 0},
      {"confirm on a vertical adjuster", VerticalAdjuster, Z, 7, 1, 0, 0},
      {"right on a plain cell moves", Plain, PadRight, 0, 1, 0, 0},
      {"confirm on a plain cell", Plain, Z, 7, 1, 0, 1},
  };
  for (const Case& k : cases) {
    resetWorld(world);
    // Column 1 is the only one in range, so a sideways move wraps back to it, while up and down
    // switch between rows 0 and 1.
    MenuWindow& m = grid(2, 2, 1, 0);
    m.cursorColumn = 1;
    for (int r = 0; r < 2; ++r) m.buttons[1][r].kind = k.kind;
    m.buttons[1][0].adjust = 7;  // stale value: kept only when the controller returns before its wrap
    m.buttons[1][1].adjust = 7;
    int result = -1;
    frame(k.pad, [&] { result = moveAdjusterCursor(m, world.padState); });
    EXPECT_EQ(result, k.wantResult) << k.name;
    EXPECT_EQ(m.cursorColumn, k.wantColumn) << k.name;
    EXPECT_EQ(m.cursorRow, k.wantRow) << k.name;
    // Reads the cell the cursor ended on, not the one it started from: after a move to row 1, the
    // stale 7 there must have become 0.
    EXPECT_EQ(m.buttons[m.cursorColumn][m.cursorRow].adjust, k.wantAdjust) << k.name;
  }
}

// A request lasts for one frame. The screen has to act on it in the frame of the press, and
// holding the key doesn't renew it.
TEST_F(CursorsTest, AdjustRequestIsClearedByTheNextQuietFrame) {
  MenuWindow& m = grid(2, 2, 1, 0);
  m.cursorColumn = 1;
  m.buttons[1][0].kind = HorizontalAdjuster;
  m.buttons[1][1].kind = HorizontalAdjuster;
  frame(PadRight, [&] { moveAdjusterCursor(m, world.padState); });
  EXPECT_EQ(m.buttons[1][0].adjust, 1);
  frame(PadRight, [&] { EXPECT_EQ(moveAdjusterCursor(m, world.padState), 0); });  // held: no repeat
  EXPECT_EQ(m.buttons[1][0].adjust, 0);
}

TEST_F(CursorsTest, RowRangeCursorKeepsToEachRowsColumns) {
  // A vertical move keeps the column if the new row has it and otherwise takes that row's last
  // one: columns 3 and 2 both become 1 on row 3. A horizontal move wraps within the current row's
  // own count.
  const Move cases[] = {
      {"down from column 3 of row 2 lands on column 1 of row 3", 3, 2, PadDown, 1, 3, 0},
      {"up from column 3 of row 0 lands on column 1 of row 3", 3, 0, PadUp, 1, 3, 0},
      {"down from column 2 of row 2 takes the narrow row's last column", 2, 2, PadDown, 1, 3, 0},
      {"up from column 2 of row 0 takes the narrow row's last column", 2, 0, PadUp, 1, 3, 0},
      {"right from column 1 of row 3 goes to column 0 of row 3", 1, 3, PadRight, 0, 3, 0},
      {"left from column 0 of row 0 goes to column 3 of row 0", 0, 0, PadLeft, 3, 0, 0},
      {"left from column 0 of row 3 goes to column 1 of row 3", 0, 3, PadLeft, 1, 3, 0},
      {"up from column 1 of row 3 keeps column 1 on row 2", 1, 3, PadUp, 1, 2, 0},
      {"down from row 3 wraps to row 0 keeping the column", 1, 3, PadDown, 1, 0, 0},
      {"down inside the wide rows keeps the column", 3, 0, PadDown, 3, 1, 0},
      {"right from column 3 of row 1 wraps to column 0", 3, 1, PadRight, 0, 1, 0},
      {"confirm returns 1", 2, 1, Z, 2, 1, 1},
  };
  for (const Move& k : cases) check(magicGrid(), k, moveRowRangeCursor);
}

// The column is cut down for good: 3 becomes 1 on the narrow row and is still 1 back on row 2,
// because the wider position is not remembered.
TEST_F(CursorsTest, RowRangeCursorDoesNotRestoreTheColumnWhenMovingBack) {
  MenuWindow& m = magicGrid();
  m.cursorColumn = 3;
  m.cursorRow = 2;
  press(PadDown, [&] { moveRowRangeCursor(m, world.padState); });
  press(PadUp, [&] { moveRowRangeCursor(m, world.padState); });
  EXPECT_EQ(m.cursorColumn, 1);
  EXPECT_EQ(m.cursorRow, 2);
}

TEST_F(CursorsTest, RowRangeCursorPastTheRangedRowsStaysInsideTheArray) {
  MenuWindow& m = grid(4, 12);  // rows 10 and 11 have no range entry
  m.cursorColumn = 2;
  m.cursorRow = 9;
  m.rowColumnCount[9] = 4;
  frame(PadDown, [&] { moveRowRangeCursor(m, world.padState); });
  EXPECT_EQ(m.cursorRow, 10);
  // The exact column on such a row is left open; what counts is that it can still index the button
  // array.
  EXPECT_GE(m.cursorColumn, 0);
  EXPECT_LT(m.cursorColumn, MenuMaxColumns);
}

}  // namespace
}  // namespace tess::testing
