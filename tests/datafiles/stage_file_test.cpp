// The stage file reader: a block replaces the definition it names and only when it closes,
// the others keep their values, every value stays inside the game's tables, and the start-up
// loads each definition's own background and marker.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "datafiles/event_file.h"
#include "datafiles/stage_file.h"
#include "platform/recording/recording_backend.h"
#include "shell/game.h"
#include "shell/world.h"
#include "stages/stage_files.h"
#include "../support/world_fixture.h"

namespace tess {
namespace {

// Runs the stage file reader against a fake file system and keeps a snapshot of the built-in stage
// table beside the live one. A test hands text to read() and then checks either the fields of the
// definition a block names or, through unchanged(), that a definition still equals its snapshot.
class StageFile : public WorldTest {
protected:
  // Also called inside the loops below to put the table back between cases. The snapshot has to
  // come last: taken before fillStageDefinitions it would hold a blank table, and unchanged()
  // would fail for the built-in stages.
  void SetUp() override {
    installBackend(&fake);
    resetWorld(world);
    fillStageDefinitions(world);
    builtIn = world;
  }
  // The fake is a member and dies with the fixture, so the installed pointer must be cleared
  // first.
  void TearDown() override { installBackend(nullptr); }
  // Each call replaces the text stored under the one path, so a test can read several files in
  // turn.
  void read(const std::string& text) {
    fake.files["stage\\stages.dat"] = text;
    readStageFile(world, world);
  }
  // Compares the whole record byte for byte, so a stray write into any field shows, even one past
  // the end of a text.
  bool unchanged(int n) const {
    return std::memcmp(&world.stageDefinitions[n], &builtIn.stageDefinitions[n], sizeof(StageInfo)) == 0;
  }
  RecordingBackend fake;
  World builtIn;
};

// MapFile stands before StageNumber on purpose: a block's values are held until its closing line,
// so the number may come anywhere inside it.
TEST_F(StageFile, ABlockReplacesTheDefinitionItNamesWholeAndTheOthersStay) {
  read(
      "[Stage]\r\n"
      "MapFile=stage\\three.dat\r\n"
      "StageNumber=3\r\n"
      "TileImageFile=media\\three.png\r\n"
      "PassFile=stage\\three_pass.dat\r\n"
      "MapRows=30\r\n"
      "BackgroundImage=media\\three_bg.jpg\r\n"
      "BgmNumber=1\r\n"
      "StartX=64\r\n"
      "StartY=96\r\n"
      "EnemyCount=3\r\n"
      "Enemy=100,200\r\n"
      "Enemy=300,-40\r\n"
      "BossIndex=3\r\n"
      "Boss=900,700\r\n"
      "ActiveCount=4\r\n"
      "EventCount=2\r\n"
      "MarkerImage=media\\door.bmp\r\n"
      "[/Stage]\r\n"
      "[Stage]\r\n"
      "StageNumber=2\r\n"
      "MapFile=stage\\two.dat\r\n"
      "[/Stage]\r\n");
  const StageInfo& s = world.stageDefinitions[3];
  EXPECT_EQ(s.StageNumber, 3);
  EXPECT_STREQ(s.MapFile, "stage\\three.dat");
  EXPECT_STREQ(s.TileImageFile, "media\\three.png");
  EXPECT_STREQ(s.PassFile, "stage\\three_pass.dat");
  EXPECT_STREQ(s.BackgroundFile, "media\\three_bg.jpg");
  EXPECT_STREQ(s.MarkerFile, "media\\door.bmp");
  EXPECT_EQ(s.MapRows, 30);
  EXPECT_EQ(s.BgmNumber, 1);
  EXPECT_EQ(s.StartX, 64);
  EXPECT_EQ(s.StartY, 96);
  EXPECT_EQ(s.EnemyCount, 3);
  EXPECT_EQ(s.BossIndex, 3);
  EXPECT_EQ(s.ActiveCount, 4);
  EXPECT_EQ(s.EventCount, 2);
  // Counts the Enemy lines, two here, and is independent of EnemyCount=3. It is an ASSERT because
  // the places are indexed next.
  ASSERT_EQ(s.EnemyPlaceCount, 2);
  EXPECT_EQ(s.EnemyPlaces[0].X, 100);
  EXPECT_EQ(s.EnemyPlaces[1].Y, -40);
  EXPECT_EQ(s.BossPlaced, 1);
  EXPECT_EQ(s.BossPlace.X, 900);
  // stage 2 is replaced whole: what its block does not give is gone
  const StageInfo& two = world.stageDefinitions[2];
  EXPECT_STREQ(two.MapFile, "stage\\two.dat");
  EXPECT_EQ(two.MapRows, 0);
  EXPECT_EQ(two.BgmNumber, 0);
  EXPECT_TRUE(unchanged(1));
  for (int n : {0, 4, 9}) EXPECT_TRUE(unchanged(n)) << n;
}

// The warden's slot is only what the block says: a block without a BossIndex line has no
// warden (-1), with or without a Boss= place, and BossIndex=0 is slot 0.
TEST_F(StageFile, ABlockWithoutBossIndexHasNoWarden) {
  const struct {
    const char* lines;
    int bossIndex;
  } cases[] = {
      {"EnemyCount=2\r\nActiveCount=2\r\n", NoWardenSlot},
      {"EnemyCount=2\r\nBoss=900,700\r\nActiveCount=3\r\n", NoWardenSlot},
      {"EnemyCount=2\r\nBossIndex=-1\r\nActiveCount=2\r\n", NoWardenSlot},
      {"EnemyCount=0\r\nBossIndex=0\r\nActiveCount=0\r\n", 0},
      {"EnemyCount=2\r\nBossIndex=2\r\nActiveCount=3\r\n", 2},
  };
  for (const auto& c : cases) {
    // A fresh table for each case, so a BossIndex stored by the row before cannot pass for this
    // row's result.
    SetUp();
    read(std::string("[Stage]\r\nStageNumber=5\r\nMapFile=stage\\five.dat\r\n") + c.lines + "[/Stage]\r\n");
    EXPECT_EQ(world.stageDefinitions[5].BossIndex, c.bossIndex) << c.lines;
  }
}

// A missing stage file is no error: the table stays and no console line is written, unlike the
// event file reader, which reports one.
TEST_F(StageFile, NoFileLeavesTheBuiltInStages) {
  readStageFile(world, world);
  for (int n = 0; n < StageDefinitionCount; ++n) EXPECT_TRUE(unchanged(n)) << n;
  EXPECT_EQ(consoleLineCount(), 0);
}

TEST_F(StageFile, BlocksThatNameNoStageOrNeverCloseChangeNothing) {
  const char* const files[] = {
      "[Stage]\r\nMapFile=stage\\x.dat\r\n[/Stage]\r\n",                    // no StageNumber
      "[Stage]\r\nStageNumber=10\r\nMapFile=stage\\x.dat\r\n[/Stage]\r\n",  // outside 0 to 9
      "[Stage]\r\nStageNumber=-1\r\nMapFile=stage\\x.dat\r\n[/Stage]\r\n",
      "[Stage]\r\nStageNumber=1\r\nMapFile=stage\\x.dat\r\n",               // never closed
      "StageNumber=1\r\nMapFile=stage\\x.dat\r\n[/Stage]\r\n",              // never opened
      "[Stage]StageNumber=1\r\nMapFile=stage\\x.dat\r\n[/Stage]\r\n",       // the number on the marker line
  };
  for (const char* text : files) {
    SetUp();
    read(text);
    for (int n = 0; n < StageDefinitionCount; ++n) EXPECT_TRUE(unchanged(n)) << text << " stage " << n;
  }
}

// Numbers past a limit are pulled to the nearest end (ActiveCount -3 becomes 0, MapRows 5000
// becomes MapRowCount) rather than dropped. StartY and the Boss place are limited in pixels, hence
// the factor TileSize.
TEST_F(StageFile, ValuesStayInsideTheTables) {
  std::string text = "[Stage]\r\nStageNumber=4\r\nMapRows=5000\r\nEnemyCount=99\r\nActiveCount=-3\r\nEventCount=11\r\n"
                     "StartX=-20\r\nStartY=999999\r\nBoss=99999999,5\r\nMapFile=stage\\";
  // With its folder the path is 106 characters long, so it tests that the stored text still ends
  // inside its field.
  text += std::string(100, 'm') + "\r\n";
  // Line i carries X = i, which lets the check on the last slot prove that the first
  // StageSlotCount places are kept and later ones dropped, not written over them.
  for (int i = 0; i < 40; ++i) text += "Enemy=" + std::to_string(i) + ",1\r\n";
  text += "Enemy=5\r\n[/Stage]\r\n";
  read(text);
  const StageInfo& s = world.stageDefinitions[4];
  EXPECT_EQ(s.MapRows, MapRowCount);
  EXPECT_EQ(s.EnemyCount, StageSlotCount);
  EXPECT_EQ(s.ActiveCount, 0);
  EXPECT_EQ(s.EventCount, EventSlotCount);
  EXPECT_EQ(s.StartX, 0);
  EXPECT_EQ(s.StartY, MapRowCount * TileSize);
  EXPECT_EQ(s.BossPlace.X, 2 * MapWidth * TileSize);
  EXPECT_EQ(s.EnemyPlaceCount, StageSlotCount);
  EXPECT_EQ(s.EnemyPlaces[StageSlotCount - 1].X, StageSlotCount - 1);
  EXPECT_EQ(s.MapFile[StagePathBytes - 1], '\0');
  // the neighbours in the table are untouched
  EXPECT_TRUE(unchanged(3));
  EXPECT_TRUE(unchanged(5));
}

TEST(StageFileStartUp, EachStageLoadsItsOwnBackgroundAndMarker) {
  OwnWorld held;
  World& world = held.world;
  RecordingBackend fake;
  installBackend(&fake);
  resetWorld(world);
  // Has to be in place before startUpGame, which reads the stage file and loads the images it
  // names.
  fake.files["stage\\stages.dat"] =
      "[Stage]\r\nStageNumber=3\r\nMapFile=stage\\three.dat\r\nBackgroundImage=media\\three_bg.jpg\r\n"
      "EventCount=2\r\nMarkerImage=media\\gate.bmp\r\n[/Stage]\r\n";
  ASSERT_EQ(startUpGame(GameOptions{true, 1}, world), 0);
  const int bg1 = world.stageDefinitions[1].BackgroundImage, bg3 = world.stageDefinitions[3].BackgroundImage;
  EXPECT_NE(bg1, 0);
  EXPECT_NE(bg3, 0);
  EXPECT_NE(bg1, bg3);
  EXPECT_EQ(world.stageDefinitions[2].BackgroundImage, 0);
  // EventCount=2 makes events 0 and 1 live; both share one marker handle, and event 2 keeps 0.
  const int gate = world.stageDefinitions[3].Events[0].Image;
  EXPECT_NE(gate, 0);
  EXPECT_EQ(world.stageDefinitions[3].Events[1].Image, gate);
  EXPECT_EQ(world.stageDefinitions[3].Events[2].Image, 0);  // not live
  EXPECT_NE(world.stageDefinitions[1].Events[0].Image, 0);
  EXPECT_NE(world.stageDefinitions[1].Events[0].Image, gate);
  // One load for the background and one for the marker: loading the marker once per live event
  // would give 3.
  int loads = 0;
  for (const RecordedCall& c : fake.calls)
    if (c.op == "loadImage" && (c.text == "media\\three_bg.jpg" || c.text == "media\\gate.bmp")) ++loads;
  EXPECT_EQ(loads, 2);
  // The game shuts down while the fake is still installed; only then is the pointer cleared,
  // before the local fake goes out of scope.
  shutDownGame();
  installBackend(nullptr);
}

}  // namespace
}  // namespace tess
