// The magic screen: its drawing, the slot choices and their guards, the descriptions, and
// what "OK" starts.
#include <algorithm>

#include "core/pad_bits.h"
#include "menu_test_support.h"
#include "menus/screens.h"
#include "shell/game.h"

namespace tess::testing {
namespace {

using Lines = std::vector<std::string>;
// The confirm key on its own, so a frame given Z has no other key down.
constexpr int Z = PadButton1;

// A test starts on the open magic screen with no slot filled and drives runMagicScreen through the
// frame and drawing helpers of MenuTest. Cells are addressed as (column, row): row 0 of columns 0
// to 2 adds a magic, column 3 empties the slot of its row, (0, 3) is "OK" and (1, 3) is "Reset".
class MagicScreenTest : public MenuTest {
protected:
  const Colour navy = rgb(0, 0, 128), magenta = rgb(222, 0, 235), white = rgb(255, 255, 255);

  // The base has to run first: it resets the world, which would wipe the state and the open flag
  // set here. The table test calls this again to begin each case with empty slots.
  void SetUp() override {
    MenuTest::SetUp();
    world.GameState = StateMagicScreen;
    world.magicMenu.open = 1;
    for (MagicSlot& s : player(world).MagicSlots) s.available = 1;
  }

  MagicSlot& slot(int i) { return player(world).MagicSlots[i]; }

  // Confirms on the cell (column, row): the cursor is put there, then Z is pressed and released.
  void confirmAt(int column, int row) {
    // Placing the cursor directly keeps the slot tests independent of how the arrows move it. The
    // release frame inside press separates two confirms, so repeated calls on one cell each count.
    world.magicMenu.cursorColumn = column;
    world.magicMenu.cursorRow = row;
    press(Z, runMagicScreen);
  }

  // Fills the slots without going through the screen, so no confirm is spent and no sound is
  // requested.
  void fill(const MagicDef& a, const MagicDef& b, const MagicDef& c) {
    const MagicDef* defs[] = {&a, &b, &c};
    for (int i = 0; i < 3; ++i) {
      slot(i) = *defs[i];
      // Set after the copy, because the assignment above writes the slot from its definition
      // first.
      slot(i).occupied = 1;
    }
  }

  std::vector<std::string> slotNames() {
    std::vector<std::string> out;
    // A slot without a magic has a null name, which cannot be turned into a std::string, so it is
    // listed as "-".
    for (const MagicSlot& s : player(world).MagicSlots) out.push_back(s.name ? s.name : "-");
    return out;
  }
};

// The button label "DefUp" belongs to the screen, while the slot shows the definition's name
// "DefUP"; the two spellings tell which source a text came from.
TEST_F(MagicScreenTest, OneFrameDrawsPanelsCellsAndTheDescriptionBoxInOrder) {
  fill(world.magicDefs[kindIndex(MagicKind::Heal)], world.magicDefs[kindIndex(MagicKind::JumpUp)], world.magicDefs[kindIndex(MagicKind::DefUp)]);
  const int f = SmallFontHandle;
  Lines drawn = drawnBy(0, runMagicScreen);
  // Frames are 5 wide (40 to 45) and the highlight 2 (50 to 52). A label stands 3 inside its cell,
  // and rows are 30 apart, so "OK" in row 3 is at y = 53 + 3 * 30 = 143. The description box
  // starts at y = 140, inside the slot panel that ends at 160, so it has to come last to lie on
  // top.
  EXPECT_EQ(drawn, (Lines{
                       box(40, 40, 360, 360, magenta), box(45, 45, 355, 355, navy),
                       box(380, 40, 480, 160, magenta), box(385, 45, 475, 155, navy),
                       // column 0: the highlight stands on (0, 0)
                       box(50, 50, 130, 80, white), box(52, 52, 128, 78, navy),
                       text(53, 53, "Heal", white, f), text(53, 143, "OK", white, f),
                       // column 1
                       text(153, 53, "JumpUp", white, f), text(153, 143, "Reset", white, f),
                       // column 2
                       text(253, 53, "DefUp", white, f),
                       // column 3: the slots, named after their definitions
                       text(393, 53, "Heal", white, f), text(393, 83, "JumpUp", white, f),
                       text(393, 113, "DefUP", white, f),
                       // the description box, drawn last
                       box(380, 140, 610, 260, magenta), box(385, 145, 605, 255, navy),
                       text(395, 155, "体力を回復", white, f),
                   }));
  EXPECT_EQ(world.menuPalette.frame, magenta);
}

TEST_F(MagicScreenTest, CellsStandWhereTheLayoutPutsThem) {
  // Called directly, without the pad and latch handling of frame, since the test reads just the
  // positions this run writes into the menu.
  runMagicScreen(world, world, world);
  const MenuWindow& m = world.magicMenu;
  struct Case { int c, r, x, y; };
  // For columns 0 to 2, x = 50 + 100 * column and y = 50 + 30 * row, so (2, 2) is at (250, 110).
  // Column 3 breaks the pattern: it stands at 390, inside its own panel, and not at 350.
  for (Case k : {Case{0, 0, 50, 50}, Case{1, 0, 150, 50}, Case{2, 0, 250, 50}, Case{0, 1, 50, 80},
                 Case{2, 2, 250, 110}, Case{3, 0, 390, 50}, Case{3, 1, 390, 80}, Case{3, 2, 390, 110},
                 Case{0, 3, 50, 140}, Case{1, 3, 150, 140}}) {
    EXPECT_EQ(m.buttons[k.c][k.r].x, k.x) << k.c << "," << k.r;
    EXPECT_EQ(m.buttons[k.c][k.r].y, k.y) << k.c << "," << k.r;
  }
  EXPECT_EQ(m.buttonWidth, 80);
  EXPECT_EQ(m.buttonHeight, 30);
  EXPECT_EQ(m.highlightWidth, 2);
}

TEST_F(MagicScreenTest, ChoicesChangeTheSlotsAndRequestTheirSounds) {
  struct Step { int column, row; };
  struct Case {
    const char* name;
    std::vector<Step> confirms;
    std::vector<std::string> wantSlots;
    // The request is cleared before each confirm, so the value left at the end belongs to the last
    // step alone.
    int wantSoundOnLast;
  };
  // An added magic goes to the first empty slot. In the refill case the slots become Heal, Heal,
  // DefUP; confirming (3, 0) empties slot 0, and JumpUp then lands there and not at the end,
  // giving JumpUp, Heal, DefUP.
  const Case cases[] = {
      {"Heal three times fills all slots", {{0, 0}, {0, 0}, {0, 0}}, {"Heal", "Heal", "Heal"}, 1},
      {"a fourth add does nothing", {{0, 0}, {1, 0}, {2, 0}, {0, 0}}, {"Heal", "JumpUp", "DefUP"}, 0},
      {"emptying slot 0 then JumpUp refills slot 0", {{0, 0}, {0, 0}, {2, 0}, {3, 0}, {1, 0}},
       {"JumpUp", "Heal", "DefUP"}, 1},
      {"emptying a slot makes no sound", {{0, 0}, {1, 0}, {3, 1}}, {"Heal", "-", "-"}, 0},
      {"emptying an empty slot does nothing", {{0, 0}, {3, 2}}, {"Heal", "-", "-"}, 0},
      {"an unlabelled cell does nothing", {{1, 1}, {2, 2}}, {"-", "-", "-"}, 0},
      {"Reset empties all without a sound", {{0, 0}, {1, 0}, {2, 0}, {1, 3}}, {"-", "-", "-"}, 0},
      {"OK with fewer than three slots does nothing", {{0, 0}, {0, 0}, {0, 3}}, {"Heal", "Heal", "-"}, 0},
  };
  for (const Case& k : cases) {
    SetUp();
    for (const Step& s : k.confirms) {
      world.cursorSoundRequest = 0;
      confirmAt(s.column, s.row);
    }
    EXPECT_EQ(slotNames(), k.wantSlots) << k.name;
    EXPECT_EQ(world.cursorSoundRequest, k.wantSoundOnLast) << k.name;
    // None of these cases may leave the screen, including the refused "OK", and the choice has to
    // be back at 0 once the key is released.
    EXPECT_EQ(world.GameState, StateMagicScreen) << k.name;
    EXPECT_EQ(world.musicRequest, 0) << k.name;
    EXPECT_EQ(world.magicMenu.choice, 0) << k.name;
  }
}

TEST_F(MagicScreenTest, AddedSlotCopiesTheDefinitionAndIsMarkedOccupied) {
  confirmAt(2, 0);
  EXPECT_STREQ(slot(0).name, "DefUP");
  EXPECT_EQ(slot(0).kind, MagicKind::DefUp);
  EXPECT_STREQ(slot(0).description, "防御力を上昇");
  EXPECT_EQ(slot(0).occupied, 1);
  EXPECT_EQ(countOccupiedSlots(world), 1);
  // With slot 0 taken, the next magic would go to slot 1.
  EXPECT_EQ(firstEmptySlot(world), 1);
}

TEST_F(MagicScreenTest, OkWithThreeSlotsStartsPlayAndTheMusicAndRearmsTheSlots) {
  fill(world.magicDefs[kindIndex(MagicKind::Heal)], world.magicDefs[kindIndex(MagicKind::Heal)], world.magicDefs[kindIndex(MagicKind::JumpUp)]);
  // Two slots are marked unavailable beforehand, so the check below can see "OK" set them back to
  // 1.
  slot(0).available = 0;
  slot(2).available = 0;
  world.magicMenu.cursorColumn = 0;
  world.magicMenu.cursorRow = 3;
  // One frame without a release, so the values checked are those the confirming frame itself
  // leaves.
  frame(Z, runMagicScreen);
  EXPECT_EQ(world.GameState, StatePlay);
  EXPECT_EQ(world.playRunning, 1);
  EXPECT_EQ(world.playStarted, 1);
  EXPECT_EQ(world.musicRequest, 1);
  EXPECT_EQ(world.cursorSoundRequest, 0);  // the music instead of the cursor sound
  for (int i = 0; i < 3; ++i) EXPECT_EQ(slot(i).available, 1) << i;
  EXPECT_EQ(world.magicMenu.open, 1);  // "OK" leaves the screen open; the state change stops it
  EXPECT_EQ(slotNames(), (std::vector<std::string>{"Heal", "Heal", "JumpUp"}));
}

TEST_F(MagicScreenTest, SlotButtonsAreDisabledWhileEmptyAndOkUntilAllAreFilled) {
  // Filling the middle slot alone shows that each button follows its own slot and not the number
  // of filled slots.
  slot(1) = world.magicDefs[kindIndex(MagicKind::Heal)];
  slot(1).occupied = 1;
  updateSlotButtons(world, world);
  const MenuWindow& m = world.magicMenu;
  EXPECT_EQ(m.buttons[3][0].disabled, 1);
  EXPECT_EQ(m.buttons[3][1].disabled, 0);
  EXPECT_EQ(m.buttons[3][2].disabled, 1);
  EXPECT_EQ(m.buttons[0][3].disabled, 1);
  fill(world.magicDefs[kindIndex(MagicKind::Heal)], world.magicDefs[kindIndex(MagicKind::Heal)], world.magicDefs[kindIndex(MagicKind::Heal)]);
  updateSlotButtons(world, world);
  // m refers to the world's menu, so it already shows the second update.
  EXPECT_EQ(m.buttons[0][3].disabled, 0);
  EXPECT_EQ(m.buttons[3][0].disabled, 0);
}

TEST_F(MagicScreenTest, NewSlotNameShowsFromTheNextFrame) {
  // The row is still 0 from the reset, so the cursor stands on "JumpUp".
  world.magicMenu.cursorColumn = 1;
  std::vector<std::string> choosing = textsBy(Z, runMagicScreen);
  EXPECT_EQ(std::count(choosing.begin(), choosing.end(), "JumpUp"), 1);  // the button only
  std::vector<std::string> next = textsBy(0, runMagicScreen);
  EXPECT_EQ(std::count(next.begin(), next.end(), "JumpUp"), 2);  // the button and slot 0
}

TEST_F(MagicScreenTest, DescriptionFollowsTheCursorAndStaysOnUnlabelledCells) {
  // Leaves DefUP in slot 0, Heal in slot 1 and nothing in slot 2, so column 3 offers two different
  // descriptions and an empty one.
  fill(world.magicDefs[kindIndex(MagicKind::DefUp)], world.magicDefs[kindIndex(MagicKind::Heal)], world.magicDefs[kindIndex(MagicKind::Heal)]);
  slot(2) = world.emptyMagicSlot;
  struct Case { const char* name; int pad; const char* want; };
  // Cursor starts at (0, 0); each press moves it one step.
  const Case cases[] = {
      {"Heal", 0, "体力を回復"},
      {"JumpUp", PadRight, "ジャンプ力を上昇"},
      {"unlabelled (1, 1) keeps JumpUp's", PadDown, "ジャンプ力を上昇"},
      {"unlabelled (2, 1) still keeps it", PadRight, "ジャンプ力を上昇"},
      {"slot 1 shows its magic's description", PadRight, "体力を回復"},
      {"slot 0 holds DefUP", PadUp, "防御力を上昇"},
      {"slot 1 again", PadDown, "体力を回復"},
      {"an empty slot shows none", PadDown, nullptr},
      {"Reset keeps the last one", PadDown, nullptr},
  };
  for (const Case& k : cases) {
    // The first case passes no key, which checks the description of the starting cell before any
    // move.
    press(k.pad, runMagicScreen);
    if (k.want) EXPECT_STREQ(world.magicDescription, k.want) << k.name;
    else EXPECT_EQ(world.magicDescription, nullptr) << k.name;
  }
  // The last press went down from (3, 2) and landed on "Reset" at (1, 3), not on a cell of column
  // 3.
  EXPECT_EQ(world.magicMenu.cursorColumn, 1);
  EXPECT_EQ(world.magicMenu.cursorRow, 3);
}

TEST_F(MagicScreenTest, EmptyDescriptionDrawsTheBoxWithoutText) {
  // Column 3, row 0 is slot 0, which is empty here and so has no description.
  world.magicMenu.cursorColumn = 3;
  Lines drawn = drawnBy(0, runMagicScreen);
  // Stops the test on a short list, where size() - 2 would wrap around, being unsigned.
  ASSERT_GE(drawn.size(), 2u);
  EXPECT_EQ(drawn[drawn.size() - 2], box(380, 140, 610, 260, magenta));
  EXPECT_EQ(drawn.back(), box(385, 145, 605, 255, navy));
}

TEST_F(MagicScreenTest, ClosedScreenDrawsAndDoesNothing) {
  world.magicMenu.open = 0;
  // The cursor is on "Heal", so on an open screen this press would fill a slot; the count below
  // shows that it did not.
  EXPECT_TRUE(drawnBy(Z, runMagicScreen).empty());
  EXPECT_EQ(countOccupiedSlots(world), 0);
}

TEST_F(MagicScreenTest, ArrowsDriveTheCursorToOk) {
  fill(world.magicDefs[kindIndex(MagicKind::Heal)], world.magicDefs[kindIndex(MagicKind::JumpUp)], world.magicDefs[kindIndex(MagicKind::DefUp)]);
  // from (0, 0): up wraps to row 3 on column 0, which is "OK"
  press(PadUp, runMagicScreen);
  press(Z, runMagicScreen);
  EXPECT_EQ(world.GameState, StatePlay);
}

// Runs a whole main loop pass in place of the screen's procedure alone: "OK" raises the music
// request, and the same pass plays the music and clears the request.
TEST_F(MagicScreenTest, MainLoopStartsTheStageMusicLoopedAfterOk) {
  fill(world.magicDefs[kindIndex(MagicKind::Heal)], world.magicDefs[kindIndex(MagicKind::JumpUp)], world.magicDefs[kindIndex(MagicKind::DefUp)]);
  // The two handles differ so that the recorded play call shows which sound was started.
  world.bgmSound = {.handle = 41, .level = 12};
  world.effectSound = {.handle = 52, .level = 12};
  world.magicMenu.cursorRow = 3;
  player(world).Life = player(world).Maxlife = 10;  // alive, so the pass's death test leaves the state alone
  // The pass takes its keys from the platform, so Z is supplied by the recording backend and not
  // written to the world's pad state.
  fake.padWords = {Z};
  ASSERT_TRUE(runMainLoopPass(world));
  std::vector<RecordedCall> plays = fake.callsOf("play");
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_EQ(plays[0].handle, 41);
  EXPECT_EQ(plays[0].flag, PlayLoop);
  EXPECT_EQ(world.musicRequest, 0);
  EXPECT_EQ(world.GameState, StatePlay);
}

}  // namespace
}  // namespace tess::testing
