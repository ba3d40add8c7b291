// The map and passability readers, the tile grid, the default attributes, event rectangles
// and the stage definitions filled at start-up.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/recording/recording_backend.h"
#include "shell/world.h"
#include "stages/stage_files.h"
#include "../support/world_fixture.h"

namespace tess {
namespace {

// Each test puts its files into `fake.files` under the very paths SetUp writes into `stage`, runs
// a loader and looks at the grid, the attributes or the console. This `fake` hides the one in
// WorldTest, so SetUp must install it itself; the base's TearDown takes it away again.
class StageFiles : public WorldTest {
protected:
  RecordingBackend fake;
  StageInfo stage{};

  void SetUp() override {
    installBackend(&fake);
    resetWorld(world);
    stage = StageInfo{};
    std::snprintf(stage.MapFile, sizeof stage.MapFile, "stage\\map.dat");
    std::snprintf(stage.PassFile, sizeof stage.PassFile, "stage\\pass.dat");
    std::snprintf(stage.TileImageFile, sizeof stage.TileImageFile, "media\\tiles.png");
    // Small on purpose: a fourth line in a map file shows whether reading stops at MapRows.
    stage.MapRows = 3;
  }

  // The whole row as bytes. The length is given because a row may hold zero bytes, which would
  // otherwise end the string early.
  std::string row(int r) {
    const unsigned char* p = world.TileMap[r];
    return std::string(reinterpret_cast<const char*>(p), MapStride);
  }
  // Counts exact matches, so a test can tell one message from a repeated one.
  int consoleHas(const char* text) {
    int n = 0;
    for (int i = 0; i < consoleLineCount(); ++i) n += std::string(consoleLine(i)) == text;
    return n;
  }
};

// Only '1' to '3' have a code of their own here; the other digits tried, a letter, the terminator
// and a byte above 127 all fall back to 0.
TEST_F(StageFiles, TileCodesOfMapCharacters) {
  struct Case { unsigned char c; int code; };
  const Case cases[] = {{'0', 0}, {'1', 1}, {'2', 2}, {'3', 3}, {0, 0}, {'4', 0}, {'9', 0}, {'a', 0}, {0xFF, 0}};
  for (const Case& k : cases) EXPECT_EQ(tileCodeOf(k.c), k.code) << int(k.c);
}

TEST_F(StageFiles, ClearFillsTheWholeGridWithZeroCharacters) {
  clearTileMap(world);
  for (int r = 0; r < MapRowCount; ++r) EXPECT_EQ(row(r), std::string(MapStride, '0'));
}

TEST_F(StageFiles, MapRowsOverwriteFromColumnZeroWithATerminator) {
  clearTileMap(world);
  const std::string full(400, '1');
  fake.files["stage\\map.dat"] = "0123\r\n" + full + "\r\n\r\n" + "2222\r\n";
  EXPECT_EQ(loadTileMap(world, stage), 400);
  // Column 4 holds the terminator and column 5 still the '0' from the clearing. The literal is
  // split because "\00" would be read as a single octal escape.
  EXPECT_EQ(row(0).substr(0, 6), std::string("0123\0" "0", 6));
  EXPECT_EQ(row(1).substr(0, 400), full);
  EXPECT_EQ(world.TileMap[1][400], 0);
  EXPECT_EQ(world.TileMap[2][0], 0);  // an empty line is a lone terminator
  EXPECT_EQ(world.TileMap[2][1], '0');
  EXPECT_EQ(row(3), std::string(MapStride, '0'));  // beyond MapRows: not read
}

TEST_F(StageFiles, OverlongMapLinesStayInsideTheirRow) {
  clearTileMap(world);
  // 401 characters fit the read; the row keeps 400 of them. 410 characters come back as a
  // full 402-character read and the rest as the next line.
  fake.files["stage\\map.dat"] = std::string(401, '1') + "\r\n" + std::string(402, '2') + "33333333\r\n";
  // Rows are counted by reads, not by lines of the file: the 410-character line takes two reads,
  // so these two lines fill all three rows. Characters 401 and 402 of its first read are dropped.
  EXPECT_EQ(loadTileMap(world, stage), 400);
  EXPECT_EQ(row(0), std::string(400, '1') + std::string(1, '\0'));
  EXPECT_EQ(row(1), std::string(400, '2') + std::string(1, '\0'));
  EXPECT_EQ(row(2).substr(0, 9), std::string("33333333\0", 9));
  EXPECT_EQ(row(3), std::string(MapStride, '0'));
}

TEST_F(StageFiles, MissingOrShortMapFile) {
  clearTileMap(world);
  EXPECT_EQ(loadTileMap(world, stage), 0);
  EXPECT_EQ(consoleHas("読み込みエラー1"), 1);
  EXPECT_EQ(row(0), std::string(MapStride, '0'));

  fake.files["stage\\map.dat"] = "11\r\n22";
  // A failed load is not undone: the result is 0, yet the rows read before the end stay in the
  // grid, including the last one, which has no line ending. The message count stays at one, so a
  // short file adds none.
  EXPECT_EQ(loadTileMap(world, stage), 0);  // three rows wanted, two lines there
  EXPECT_EQ(consoleHas("読み込みエラー1"), 1);
  EXPECT_EQ(row(0).substr(0, 3), std::string("11\0", 3));
  EXPECT_EQ(row(1).substr(0, 3), std::string("22\0", 3));
  EXPECT_EQ(row(2), std::string(MapStride, '0'));
}

// The grid ends at row 99. Rows 100 to 119 must still be present in the file, or the load fails,
// as the 121st read does below.
TEST_F(StageFiles, MapRowsBeyondTheGridAreReadButNotStored) {
  std::string lines;
  for (int i = 0; i < 120; ++i) lines += "1\r\n";
  fake.files["stage\\map.dat"] = lines;
  stage.MapRows = 120;
  EXPECT_EQ(loadTileMap(world, stage), 400);
  EXPECT_EQ(world.TileMap[99][0], '1');
  stage.MapRows = 121;
  EXPECT_EQ(loadTileMap(world, stage), 0);
}

// A pass file and the nine codes expected from it, in tile code order; they are int because a byte
// above 127 comes out negative.
struct PassCase {
  const char* name;
  std::string file;
  int codes[9];
};

// Each read fills three entries, and a shorter one leaves zeros in the rest of its three. In the
// first case the reads are "011", the empty rest of that line and "111", so "222" is never
// reached. Byte 0xA1 is 161, which as a signed char is 161 - 256 = -95.
TEST_F(StageFiles, PassCodesComeFromThreeReadsOfThreeCharacters) {
  const PassCase cases[] = {
      // the CR LF after a three-character line comes back as an empty read
      {"three lines", "011\r\n111\r\n222\r\n", {'0', '1', '1', 0, 0, 0, '1', '1', '1'}},
      {"nine characters", "012345678", {'0', '1', '2', '3', '4', '5', '6', '7', '8'}},
      {"short lines", "1\r\n01\r\n2\r\n", {'1', 0, 0, '0', '1', 0, '2', 0, 0}},
      {"sign-extended byte", "0\xA1" "1\r\n000", {'0', -95, '1', 0, 0, 0, '0', '0', '0'}},
  };
  for (const PassCase& k : cases) {
    // Gives the case a zeroed stage, so that an expected 0 cannot be hidden by a code left from
    // the case before.
    SetUp();
    fake.files["stage\\pass.dat"] = k.file;
    EXPECT_EQ(loadTileSet(stage), 400) << k.name;
    for (int code = 0; code < 9; ++code) EXPECT_EQ(stage.TileAttrs[code].PassCode, k.codes[code]) << k.name << code;
  }
}

TEST_F(StageFiles, TileImageCellsGoIntoTheTable) {
  // Enough for three reads: "011", the empty rest of its line, and "111".
  fake.files["stage\\pass.dat"] = "011\r\n111\r\n";
  EXPECT_EQ(loadTileSet(stage), 400);
  const auto loads = fake.callsOf("loadDivided");
  ASSERT_EQ(loads.size(), 1u);
  EXPECT_EQ(loads[0].text, "media\\tiles.png");
  // The picture is cut into 5 * 5 = 25 cells of 32 by 32 pixels; the first nine go to tile codes 0
  // to 8.
  EXPECT_EQ(loads[0].flag, 25);
  EXPECT_EQ(loads[0].x, 5);
  EXPECT_EQ(loads[0].y, 5);
  EXPECT_EQ(loads[0].x2, 32);
  EXPECT_EQ(loads[0].y2, 32);
  for (int code = 0; code < 9; ++code)
    EXPECT_EQ(fake.imagePaths[stage.TileAttrs[code].Image], "media\\tiles.png#" + std::to_string(code));
}

TEST_F(StageFiles, MissingOrShortPassFileChangesNoEntry) {
  // Nonzero marks, so that any write to PassCode or Image shows. Unlike the map, a pass file that
  // ends too soon leaves nothing of itself behind: the codes already read are not stored.
  for (int code = 0; code < 9; ++code) stage.TileAttrs[code] = TileAttr{7, 8, 9, 10};
  EXPECT_EQ(loadTileSet(stage), 0);
  EXPECT_EQ(consoleHas("読み込みエラー2"), 1);
  EXPECT_EQ(fake.callsOf("loadDivided").size(), 1u);  // the cells are loaded all the same
  fake.files["stage\\pass.dat"] = "011\r\n";          // two reads, the third finds the end
  EXPECT_EQ(loadTileSet(stage), 0);
  for (int code = 0; code < 9; ++code) {
    EXPECT_EQ(stage.TileAttrs[code].PassCode, 7);
    EXPECT_EQ(stage.TileAttrs[code].Image, 8);
  }
  EXPECT_EQ(consoleHas("読み込みエラー2"), 1);
}

TEST_F(StageFiles, StageLoadSetsDefaultsUnlessTheMapIsMissing) {
  // Without a map the load ends before the tile set and the defaults: no picture is loaded and
  // Friction stays 0, where code 0 would get -1.
  EXPECT_EQ(loadStageFiles(world, stage), 0);
  EXPECT_TRUE(fake.callsOf("loadDivided").empty());
  for (const TileAttr& a : stage.TileAttrs) {
    EXPECT_EQ(a.PassCode, 0);
    EXPECT_EQ(a.Friction, 0);
  }

  fake.files["stage\\map.dat"] = "1\r\n1\r\n1\r\n";
  // Marks the codes above 3, to show that the default damage is not written to them.
  for (int code = 4; code < 9; ++code) stage.TileAttrs[code].Damage = 5;
  // The result is the map's; the missing pass file does not turn it into a failure.
  EXPECT_EQ(loadStageFiles(world, stage), 400);  // no pass file: message, defaults all the same
  EXPECT_EQ(consoleHas("読み込みエラー2"), 1);
  const int damage[9] = {0, 0, 1000, 0, 5, 5, 5, 5, 5};
  const int friction[9] = {-1, -1, -1, 1, 0, 0, 0, 0, 0};
  for (int code = 0; code < 9; ++code) {
    EXPECT_EQ(stage.TileAttrs[code].Damage, damage[code]) << code;
    EXPECT_EQ(stage.TileAttrs[code].Friction, friction[code]) << code;
  }
}

// Edges are tiles times 32: position 3 gives Left 96, and a width of 2 gives Right 96 + 64 = 160.
// With no width or height the opposite edges coincide.
TEST_F(StageFiles, EventRectangles) {
  EventRecord e{};
  e.PosX = 3;
  e.PosY = 4;
  computeEventRect(e);
  EXPECT_EQ(e.Left, 96);
  EXPECT_EQ(e.Right, 96);
  EXPECT_EQ(e.Top, 128);
  EXPECT_EQ(e.Bottom, 128);
  e.WidthInTiles = 2;
  e.HeightInTiles = 1;
  computeEventRect(e);
  EXPECT_EQ(e.Right, 160);
  EXPECT_EQ(e.Bottom, 160);
  // Times 32 this no longer fits an int; the edge is held at the largest int instead of wrapping
  // round.
  e.PosX = 2147483647;
  computeEventRect(e);
  EXPECT_EQ(e.Left, 2147483647);
}

TEST_F(StageFiles, DefinitionsOneAndTwo) {
  // Set before the filling and expected after it: the definitions are written field by field over
  // the entry, so images already there survive.
  world.stageDefinitions[1].BackgroundImage = 77;
  world.stageDefinitions[1].Events[0].Image = 5;
  fillStageDefinitions(world);
  const StageInfo& a = world.stageDefinitions[1];
  // Stage 2 shares stage 1's tile picture and pass file but has its own, shorter map. Entries are
  // indexed by stage number, and the neighbours 0 and 3 stay empty.
  const StageInfo& b = world.stageDefinitions[2];
  EXPECT_EQ(a.StageNumber, 1);
  EXPECT_STREQ(a.TileImageFile, "media\\stage01.png");
  EXPECT_STREQ(a.PassFile, "stage\\stage01pass.dat");
  EXPECT_STREQ(a.MapFile, "stage\\stage01.dat");
  EXPECT_EQ(a.ActiveCount, 11);
  EXPECT_EQ(a.BackgroundImage, 77);
  EXPECT_EQ(a.BgmNumber, 1);
  EXPECT_EQ(a.MapRows, 40);
  EXPECT_EQ(a.StartX, 55);
  EXPECT_EQ(a.StartY, 200);
  EXPECT_EQ(a.BossIndex, 10);
  EXPECT_EQ(a.EnemyCount, 10);
  EXPECT_EQ(a.EventCount, 1);
  EXPECT_EQ(a.Events[0].Image, 5);
  EXPECT_EQ(b.StageNumber, 2);
  EXPECT_STREQ(b.TileImageFile, "media\\stage01.png");
  EXPECT_STREQ(b.PassFile, "stage\\stage01pass.dat");
  EXPECT_STREQ(b.MapFile, "stage\\stage0102.dat");
  EXPECT_EQ(b.ActiveCount, 0);
  EXPECT_EQ(b.BackgroundImage, 0);
  EXPECT_EQ(b.BgmNumber, 1);
  EXPECT_EQ(b.MapRows, 17);
  EXPECT_EQ(b.StartX, 0);
  EXPECT_EQ(b.BossIndex, 0);
  EXPECT_EQ(b.EnemyCount, 0);
  EXPECT_EQ(b.EventCount, 0);
  EXPECT_EQ(world.stageDefinitions[0].StageNumber, 0);
  EXPECT_EQ(world.stageDefinitions[3].MapRows, 0);
}

}  // namespace
}  // namespace tess
