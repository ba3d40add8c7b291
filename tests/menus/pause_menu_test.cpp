// The pause menu and its confirmation dialog: the toggle, the drawing, the sub-screens the
// pause key closes one at a time, "Title" and "End" through "OK", "Cancel" and the sounds.
#include <algorithm>

#include "core/pad_bits.h"
#include "menu_test_support.h"
#include "menus/screens.h"

namespace tess::testing {
namespace {

using Lines = std::vector<std::string>;
constexpr int Z = PadButton1;
// The pause key opens the menu, closes a sub-screen or the dialog, and otherwise closes the menu
// itself.
constexpr int Esc = PadPause;

// A test starts in running play with the menu closed and calls runPauseMenu frame by frame, which
// also carries the sub-screens and the dialog. Sounds are checked through the world's request
// flag; nothing here clears it except the test, so the helpers reset it around the frames they
// measure.
class PauseMenuTest : public MenuTest {
protected:
  const Colour navy = rgb(0, 0, 128), magenta = rgb(222, 0, 235), white = rgb(255, 255, 255);

  // The base resets the world first; play is then marked as running, because the pause key opens
  // the menu only in that case. Table tests call this again before each case.
  void SetUp() override {
    MenuTest::SetUp();
    world.GameState = StatePlay;
    world.playRunning = 1;
    world.playStarted = 1;
  }

  // Opens the pause menu with a press of the pause key and forgets that press's sound.
  void openPause() {
    press(Esc, runPauseMenu);
    // A failed ASSERT leaves this helper but not the calling test, which then goes on and reports
    // its own failures as well.
    ASSERT_EQ(world.pauseMenu.open, 1);
    world.cursorSoundRequest = 0;
  }

  // Moves the pause cursor to `row` and confirms there, returning the sound of the confirm frame.
  int choose(int row) {
    // Sets the row directly, so the choice does not depend on the arrow keys.
    world.pauseMenu.cursorRow = row;
    world.cursorSoundRequest = 0;
    frame(Z, runPauseMenu);
    // Read before the release frame, so a sound requested by that later frame is not counted.
    const int sound = world.cursorSoundRequest;
    frame(0, runPauseMenu);
    return sound;
  }

  // One frame with `pad` and its release; the sound requested by the first of the two.
  int pressSound(int pad) {
    world.cursorSoundRequest = 0;
    frame(pad, runPauseMenu);
    const int sound = world.cursorSoundRequest;
    // Cleared between the two frames so that a check after this call sees only what the release
    // frame requested.
    world.cursorSoundRequest = 0;
    frame(0, runPauseMenu);
    return sound;
  }
};

TEST_F(PauseMenuTest, PauseKeyOpensAndClosesTheMenuWithTheSound) {
  frame(Esc, runPauseMenu);
  EXPECT_EQ(world.playRunning, 0);
  EXPECT_EQ(world.pauseMenu.open, 1);
  EXPECT_EQ(world.cursorSoundRequest, 1);
  world.cursorSoundRequest = 0;
  frame(Esc, runPauseMenu);  // held: nothing more
  EXPECT_EQ(world.pauseMenu.open, 1);
  EXPECT_EQ(world.cursorSoundRequest, 0);
  // Without this release the next frame would still count as the key being held, and the menu
  // would stay open.
  frame(0, runPauseMenu);
  Lines closing = drawnBy(Esc, runPauseMenu);
  EXPECT_TRUE(closing.empty());  // the closing frame draws no menu
  EXPECT_EQ(world.playRunning, 1);
  EXPECT_EQ(world.pauseMenu.open, 0);
  EXPECT_EQ(world.cursorSoundRequest, 1);
}

// Play stopped with the menu closed is a state of its own: the key must neither open the menu nor
// resume play.
TEST_F(PauseMenuTest, PauseKeyDoesNothingWhilePlayIsStoppedWithTheMenuClosed) {
  world.playRunning = 0;  // after "Title" with "OK", before the magic screen's "OK"
  frame(Esc, runPauseMenu);
  EXPECT_EQ(world.pauseMenu.open, 0);
  EXPECT_EQ(world.playRunning, 0);
  EXPECT_EQ(world.cursorSoundRequest, 0);
}

TEST_F(PauseMenuTest, OneFrameDrawsTheMenuInTheCurrentColours) {
  // Three colours that differ from each other and from the defaults show which palette entry each
  // box and text uses.
  world.menuPalette.fill = rgb(1, 2, 3);
  world.menuPalette.frame = rgb(4, 5, 6);
  world.menuPalette.text = rgb(7, 8, 9);
  const int f = SmallFontHandle;
  Lines drawn = drawnBy(Esc, runPauseMenu);
  // The highlight's outer box stays white, as it does not come from the three entries changed
  // above. Its cell runs from 15 to 125 and from 25 to 55; labels stand 3 inside, and rows are 30
  // apart, giving y = 28, 58, 88 and 118.
  EXPECT_EQ(drawn, (Lines{
                       box(10, 20, 130, 150, rgb(4, 5, 6)),
                       box(15, 25, 125, 145, rgb(1, 2, 3)),
                       box(15, 25, 125, 55, white),
                       box(17, 27, 123, 53, rgb(1, 2, 3)),
                       text(18, 28, "Status", rgb(7, 8, 9), f),
                       text(18, 58, "Config", rgb(7, 8, 9), f),
                       text(18, 88, "Title", rgb(7, 8, 9), f),
                       text(18, 118, "End", rgb(7, 8, 9), f),
                   }));
}

// Two steps down reach row 2, which survives closing and reopening. Three steps up then go 2, 1, 0
// and wrap to 3.
TEST_F(PauseMenuTest, CursorRowKeptBetweenOpenings) {
  openPause();
  press(PadDown, runPauseMenu);
  press(PadDown, runPauseMenu);
  press(Esc, runPauseMenu);
  EXPECT_EQ(world.pauseMenu.open, 0);
  press(Esc, runPauseMenu);
  EXPECT_EQ(world.pauseMenu.cursorRow, 2);
  press(PadUp, runPauseMenu);
  press(PadUp, runPauseMenu);
  press(PadUp, runPauseMenu);
  EXPECT_EQ(world.pauseMenu.cursorRow, 3);  // wrapped from "Status" to "End"
}

TEST_F(PauseMenuTest, SubScreensOpenSilentlyAndThePauseKeyClosesOnlyThem) {
  const struct {
    const char* name;
    int row;
    // The choice number is not the row: "Status" in row 0 gives 4, and "Config" in row 1 gives 1.
    int wantChoice;
    const char* ownText;  // a text only the sub-screen draws
    // Points into the world, which SetUp resets in place, so the pointer still holds in each case.
    MenuPanel* panel;
  } cases[] = {
      {"Status", 0, 4, "Name:", &world.statusPanel},
      {"Config", 1, 1, "BGM Volume", &world.configMenu},
  };
  for (const auto& k : cases) {
    SetUp();
    openPause();
    world.pauseMenu.cursorRow = k.row;
    // The confirming frame already draws the sub-screen, so its own text has to be among these.
    std::vector<std::string> texts = textsBy(Z, runPauseMenu);
    EXPECT_NE(std::find(texts.begin(), texts.end(), k.ownText), texts.end()) << k.name << ": drawn at once";
    EXPECT_EQ(world.cursorSoundRequest, 0) << k.name;
    EXPECT_EQ(world.pauseMenu.choice, k.wantChoice) << k.name;
    EXPECT_EQ(world.pauseMenu.childOpen, 1) << k.name;
    EXPECT_EQ(k.panel->open, 1) << k.name;

    // the pause menu's cursor stands still while the sub-screen is open
    press(PadDown, runPauseMenu);
    EXPECT_EQ(world.pauseMenu.cursorRow, k.row) << k.name;
    frame(0, runPauseMenu);

    // The first pause press closes just the sub-screen: the menu stays open, play stays stopped
    // and the cursor keeps its row. A second press is needed to resume play.
    EXPECT_EQ(pressSound(Esc), 1) << k.name;
    EXPECT_EQ(k.panel->open, 0) << k.name;
    EXPECT_EQ(world.pauseMenu.childOpen, 0) << k.name;
    EXPECT_EQ(world.pauseMenu.choice, 0) << k.name;
    EXPECT_EQ(world.pauseMenu.open, 1) << k.name;
    EXPECT_EQ(world.playRunning, 0) << k.name;
    EXPECT_EQ(world.pauseMenu.cursorRow, k.row) << k.name;
    texts = textsBy(0, runPauseMenu);
    EXPECT_EQ(std::find(texts.begin(), texts.end(), k.ownText), texts.end()) << k.name << ": closed";

    // the next pause press resumes play
    EXPECT_EQ(pressSound(Esc), 1) << k.name;
    EXPECT_EQ(world.playRunning, 1) << k.name;
  }
}

// "Title" and "End" share one dialog but differ in timing: after "Title" it is first drawn on the
// following frame, after "End" on the confirming frame itself.
TEST_F(PauseMenuTest, TitleAsksFirstAndShowsTheDialogFromTheNextFrame) {
  openPause();
  world.pauseMenu.cursorRow = 2;
  std::vector<std::string> choosing = textsBy(Z, runPauseMenu);
  // The dialog is already open in the state, but this frame does not draw it yet.
  EXPECT_EQ(std::find(choosing.begin(), choosing.end(), "OK"), choosing.end());
  EXPECT_EQ(world.cursorSoundRequest, 1);
  EXPECT_EQ(world.dialogSoundPlayed, 1);
  EXPECT_EQ(world.confirmDialog.open, 1);
  world.cursorSoundRequest = 0;

  const int f = SmallFontHandle;
  Lines next = drawnBy(0, runPauseMenu);
  // The pause menu accounts for the first 8 lines (two panel boxes, two highlight boxes, four
  // labels) and the dialog for 6. The ASSERT guards the begin() + 8 below against a shorter list.
  ASSERT_EQ(next.size(), 14u);
  EXPECT_EQ(Lines(next.begin() + 8, next.end()), (Lines{
                                                     box(260, 160, 380, 235, magenta),
                                                     box(265, 165, 375, 230, navy),
                                                     box(265, 165, 365, 195, white),
                                                     box(267, 167, 363, 193, navy),
                                                     text(268, 168, "OK", white, f),
                                                     text(268, 198, "Cancel", white, f),
                                                 }));
  EXPECT_EQ(world.cursorSoundRequest, 0);  // the opening sound is requested once

  // The dialog's cursor is on row 0, "OK". The release frame has also run before the checks that
  // follow, so the closed menu must stay closed through it.
  EXPECT_EQ(pressSound(Z), 1);
  EXPECT_EQ(world.GameState, StateTitle);
  EXPECT_EQ(world.pauseMenu.open, 0);
  EXPECT_EQ(world.pauseMenu.childOpen, 0);
  EXPECT_EQ(world.pauseMenu.choice, 0);
  EXPECT_EQ(world.confirmDialog.open, 0);
  EXPECT_EQ(world.confirmDialog.choice, 0);
  EXPECT_EQ(world.dialogSoundPlayed, 0);
  EXPECT_EQ(world.playRunning, 0);  // the magic screen's "OK" sets it again
  EXPECT_EQ(world.quitRequest, 0);
}

TEST_F(PauseMenuTest, EndShowsTheDialogAtOnceAndOkQuits) {
  openPause();
  world.pauseMenu.cursorRow = 3;
  std::vector<std::string> choosing = textsBy(Z, runPauseMenu);
  EXPECT_NE(std::find(choosing.begin(), choosing.end(), "Cancel"), choosing.end());
  EXPECT_EQ(world.cursorSoundRequest, 1);
  EXPECT_EQ(world.confirmDialog.choice, 0);  // the confirm that chose "End" does not answer the dialog
  frame(0, runPauseMenu);
  EXPECT_EQ(pressSound(Z), 1);
  EXPECT_EQ(world.quitRequest, 1);
  // Quitting is only requested here; the game state itself does not change.
  EXPECT_EQ(world.GameState, StatePlay);
  EXPECT_EQ(world.confirmDialog.open, 0);
  EXPECT_EQ(world.pauseMenu.childOpen, 0);
}

// Covers both ways of declining for both questions; each has to lead back to the same open menu.
TEST_F(PauseMenuTest, CancelAndThePauseKeyReturnToTheMenuWithTheCursorWhereItWas) {
  struct Case { const char* name; int row; int answerPad; };
  const Case cases[] = {
      {"Title, Cancel", 2, PadDown},
      {"End, Cancel", 3, PadDown},
      {"Title, pause key", 2, Esc},
      {"End, pause key", 3, Esc},
  };
  for (const Case& k : cases) {
    SetUp();
    openPause();
    // Opens the dialog and lets go of the key, so the next Z counts as an answer.
    choose(k.row);
    if (k.answerPad == PadDown) {
      press(PadDown, runPauseMenu);  // dialog cursor to "Cancel"
      EXPECT_EQ(pressSound(Z), 1) << k.name;
    } else {
      EXPECT_EQ(pressSound(Esc), 1) << k.name;
    }
    EXPECT_EQ(world.confirmDialog.open, 0) << k.name;
    EXPECT_EQ(world.pauseMenu.childOpen, 0) << k.name;
    EXPECT_EQ(world.pauseMenu.choice, 0) << k.name;
    // This flag holds back the opening sound while the dialog stays up. Back at 0, it lets the
    // second asking at the end of the loop request the sound again.
    EXPECT_EQ(world.dialogSoundPlayed, 0) << k.name;
    EXPECT_EQ(world.pauseMenu.open, 1) << k.name;
    EXPECT_EQ(world.playRunning, 0) << k.name;
    EXPECT_EQ(world.pauseMenu.cursorRow, k.row) << k.name;
    EXPECT_EQ(world.GameState, StatePlay) << k.name;
    EXPECT_EQ(world.quitRequest, 0) << k.name;
    // asking again requests the opening sound again
    EXPECT_EQ(choose(k.row), 1) << k.name;
  }
}

// "Title" and "End" use the same dialog state, so declining the first with "Cancel" in row 1
// leaves the second asking with its cursor on "Cancel" too.
TEST_F(PauseMenuTest, DialogCursorKeepsItsRowBetweenAskings) {
  openPause();
  choose(2);
  press(PadDown, runPauseMenu);
  press(Z, runPauseMenu);  // Cancel
  choose(3);
  EXPECT_EQ(world.confirmDialog.cursorRow, 1);
}

TEST_F(PauseMenuTest, ClosedDialogDrawsNothing) {
  // The dialog's procedure is called on its own with the confirm key down; while closed it must
  // neither draw nor take the key as an answer.
  EXPECT_TRUE(drawnBy(Z, runConfirmDialog).empty());
  EXPECT_EQ(world.confirmDialog.choice, 0);
}

}  // namespace
}  // namespace tess::testing
