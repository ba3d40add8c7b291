// The title menu: its drawing, its cursor, and what "Start" and "End" set.
#include <cstring>

#include "core/pad_bits.h"
#include "menu_test_support.h"
#include "menus/screens.h"
#include "shell/game.h"
#include "shell/requests.h"

namespace tess::testing {
namespace {

using Lines = std::vector<std::string>;
constexpr int Z = PadButton1;

class TitleMenuTest : public MenuTest {
protected:
  void SetUp() override {
    MenuTest::SetUp();
    world.GameState = StateTitle;
    StageInfo& first = world.stageDefinitions[1];
    first.StageNumber = 1;
    first.BgmNumber = 1;
    first.StartX = 55;
    first.StartY = 200;
    std::strcpy(first.MapFile, "stage\\stage01.dat");
    world.musicTable[1].handle = 41;
    player(world).Maxlife = 30;
    player(world).Life = 4;
  }
  // The title's pass as the main loop runs it: the menu, then the game start it may ask for.
  void titleStep() {
    runTitleMenu(world, world);
    carryOutGameStart(world);
  }
  void run(int pad) { frame(pad, [this] { titleStep(); }); }
};

TEST_F(TitleMenuTest, OneFrameDrawsTheGreenWindowAndBothLabels) {
  const Colour navy = rgb(0, 0, 128), green = rgb(22, 123, 25), white = rgb(255, 255, 255);
  Lines drawn = drawnBy(0, runTitleMenu);
  EXPECT_EQ(drawn, (Lines{
                       box(260, 160, 380, 235, green),
                       box(265, 165, 375, 230, navy),
                       box(265, 165, 365, 195, white),
                       box(267, 167, 363, 193, navy),
                       text(268, 168, "Start", white, LargeFontHandle),
                       text(268, 198, "End", white, LargeFontHandle),
                   }));
  EXPECT_EQ(world.menuPalette.frame, green);
  EXPECT_EQ(world.titleMenu.open, 1);
}

TEST_F(TitleMenuTest, HighlightFollowsTheCursorToEnd) {
  world.titleMenu.cursorRow = 1;
  Lines drawn = drawnBy(0, runTitleMenu);
  ASSERT_EQ(drawn.size(), 6u);
  EXPECT_EQ(drawn[2], text(268, 168, "Start", rgb(255, 255, 255), LargeFontHandle));
  EXPECT_EQ(drawn[3], box(265, 195, 365, 225, rgb(255, 255, 255)));
  EXPECT_EQ(drawn[4], box(267, 197, 363, 223, rgb(0, 0, 128)));
}

TEST_F(TitleMenuTest, UpAndDownWrapBetweenTheTwoRowsWithoutSound) {
  frame(PadUp, runTitleMenu);
  EXPECT_EQ(world.titleMenu.cursorRow, 1);
  frame(0, runTitleMenu);
  frame(PadDown, runTitleMenu);
  EXPECT_EQ(world.titleMenu.cursorRow, 0);
  EXPECT_EQ(world.cursorSoundRequest, 0);
  EXPECT_EQ(world.GameState, StateTitle);
}

TEST_F(TitleMenuTest, StartSetsUpTheFirstStageAndOpensTheMagicScreen) {
  player(world).MagicSlots[1] = world.magicDefs[kindIndex(MagicKind::JumpUp)];
  player(world).MagicSlots[1].occupied = 1;
  run(Z);
  EXPECT_EQ(world.GameState, StateMagicScreen);
  EXPECT_EQ(world.magicMenu.open, 1);
  EXPECT_EQ(world.currentStage.StageNumber, 1);
  EXPECT_STREQ(world.currentStage.MapFile, "stage\\stage01.dat");
  EXPECT_EQ(player(world).Life, 30);
  EXPECT_EQ(world.bgmSound.handle, 41);
  EXPECT_EQ(world.cursorSoundRequest, 1);
  EXPECT_EQ(world.titleMenu.choice, 0);
  // the music starts only with the magic screen's "OK"; the slots are kept
  EXPECT_EQ(world.musicRequest, 0);
  EXPECT_EQ(world.quitRequest, 0);
  EXPECT_STREQ(player(world).MagicSlots[1].name, "JumpUp");
  EXPECT_EQ(player(world).MagicSlots[1].occupied, 1);
}

TEST_F(TitleMenuTest, StartOnlyAsksTheShellToSetUpTheStage) {
  frame(Z, runTitleMenu);
  EXPECT_EQ(world.gameStartRequest, 1);
  EXPECT_EQ(world.GameState, StateMagicScreen);
  EXPECT_EQ(world.currentStage.StageNumber, 0);
  EXPECT_EQ(player(world).Life, 4);
  carryOutGameStart(world);
  EXPECT_EQ(world.gameStartRequest, 0);
  EXPECT_EQ(world.currentStage.StageNumber, 1);
  EXPECT_EQ(player(world).Life, 30);
}

TEST_F(TitleMenuTest, EndRequestsTheQuitAndTheSound) {
  world.titleMenu.cursorRow = 1;
  run(Z);
  EXPECT_EQ(world.quitRequest, 1);
  EXPECT_EQ(world.cursorSoundRequest, 1);
  EXPECT_EQ(world.titleMenu.choice, 0);
  EXPECT_EQ(world.GameState, StateTitle);
  EXPECT_EQ(world.magicMenu.open, 0);
}

TEST_F(TitleMenuTest, HeldConfirmActsOnce) {
  run(Z);
  world.GameState = StateTitle;
  world.cursorSoundRequest = 0;
  run(Z);
  EXPECT_EQ(world.GameState, StateTitle);
  EXPECT_EQ(world.cursorSoundRequest, 0);
}

TEST_F(TitleMenuTest, MusicNumberOutsideTheTableChoosesNoMusic) {
  world.stageDefinitions[1].BgmNumber = 99;
  world.bgmSound.handle = 41;
  run(Z);
  EXPECT_EQ(world.bgmSound.handle, 0);
  world.stageDefinitions[1].BgmNumber = -1;
  world.GameState = StateTitle;
  press(0, runTitleMenu);
  run(Z);
  EXPECT_EQ(world.bgmSound.handle, 0);
}

TEST_F(TitleMenuTest, MainLoopPlaysTheRequestedCursorSoundAndEndsAfterEnd) {
  world.effectSound = {.handle = 52, .level = 12};
  world.titleMenu.cursorRow = 1;
  fake.padWords = {0, Z, Z};
  EXPECT_TRUE(runMainLoopPass(world));
  EXPECT_TRUE(fake.callsOf("play").empty());
  EXPECT_TRUE(runMainLoopPass(world));
  std::vector<RecordedCall> plays = fake.callsOf("play");
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_EQ(plays[0].handle, 52);
  EXPECT_EQ(plays[0].flag, PlayOnce);
  EXPECT_EQ(world.cursorSoundRequest, 0);
  EXPECT_FALSE(runMainLoopPass(world));
}

}  // namespace
}  // namespace tess::testing
