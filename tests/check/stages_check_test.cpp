// The data checker on the stage file: a good test stage checks clean, and each broken stages
// line (a key, a value, a file, MapRows, a place in rock or off the map, a slot count, a block)
// is named at its line; a door into a stage the file does not define is named in the event file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "shell/world.h"
#include "check/data_check.h"
#include "platform/native_path.h"
#include "../support/files.h"
#include "../support/scratch_dir.h"
#include "../support/world_fixture.h"

namespace tess {
namespace {

namespace fs = std::filesystem;

std::string crlf(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

// Stage 9 on the last room's map: the start on the tile a door into stage 2 uses, a guard in the air
// and the warden by the eastern wall; line numbers as in the comments.
const std::string GoodStage = crlf(
    "[Stage]\n"                          // 1
    "StageNumber=9\n"                    // 2
    "TileImageFile=media\\stage01.png\n"  // 3
    "PassFile=stage\\stage01pass.dat\n"   // 4
    "MapFile=stage\\stage07.dat\n"        // 5
    "MapRows=17\n"                       // 6
    "BgmNumber=1\n"                      // 7
    "StartX=82\n"                        // 8
    "StartY=382\n"                       // 9
    "EnemyCount=1\n"                     // 10
    "Enemy=300,300\n"                    // 11
    "BossIndex=1\n"                      // 12
    "Boss=1600,250\n"                    // 13
    "ActiveCount=2\n"                    // 14
    "EventCount=0\n"                     // 15
    "[/Stage]\n");                       // 16

class StagesCheck : public WorldTest {
protected:
  ScratchDir scratch{"stages-check"};
  fs::path root = scratch.path();
  void SetUp() override {
    fs::remove_all(root);  // a case may set up afresh
    fs::copy(fs::path(TESSERA_SOURCE_DIR) / "data", root, fs::copy_options::recursive);
  }
  void TearDown() override { resetWorld(world); }
  void write(const std::string& file, const std::string& text) { writeFile(root / file, text); }
  std::string read(const std::string& file) { return readFile(root / file); }
  // The test's stage 9 in front of the shipped stages, so that its lines keep their numbers.
  void writeStages(const std::string& stage5) {
    write("stage/stages.dat", stage5 + (fs::exists(root / "stage/stages.dat") ? read("stage/stages.dat") : ""));
  }
  std::string listing(const DataCheckResult& r) {
    std::string all;
    for (const DataFinding& f : r.findings) all += formatFinding(f) + "\n";
    return all;
  }
};

std::string swapped(std::string s, const std::string& from, const std::string& to) {
  const std::size_t at = s.find(from);
  return at == std::string::npos ? s : s.replace(at, from.size(), to);
}

TEST_F(StagesCheck, AGoodStageChecksClean) {
  writeStages(GoodStage);
  const DataCheckResult r = checkDataFolder(root.string());
  EXPECT_EQ(r.errors(), 0) << listing(r);
  EXPECT_EQ(r.warnings(), 0) << listing(r);
}

// "No warden" is BossIndex=-1, or no BossIndex and no Boss= line with counts that leave the
// warden out: the stage checks clean, and a slot below it is still named.
TEST_F(StagesCheck, AStageWithoutAWardenChecksClean) {
  for (const char* noWarden : {"BossIndex=-1\r\n", ""}) {
    SetUp();
    writeStages(swapped(swapped(GoodStage, "BossIndex=1\r\nBoss=1600,250\r\n", noWarden), "ActiveCount=2",
                        "ActiveCount=1"));
    const DataCheckResult r = checkDataFolder(root.string());
    EXPECT_EQ(r.errors() + r.warnings(), 0) << "'" << noWarden << "': " << listing(r);
  }
  SetUp();
  writeStages(swapped(GoodStage, "BossIndex=1", "BossIndex=-2"));
  const std::string below = listing(checkDataFolder(root.string()));
  EXPECT_NE(below.find(nativePath("stage/stages.dat") + ":12:"), std::string::npos) << below;
  EXPECT_NE(below.find("write -1 for none"), std::string::npos) << below;
}

TEST_F(StagesCheck, EachBrokenStagesLineIsNamed) {
  struct Case {
    const char* what;
    std::string from, to;
    int line;
    bool error;
    const char* gist;
  };
  const Case cases[] = {
      {"mistyped key", "StartX=82", "Startx=82", 8, true, "unknown key 'Startx'"},
      {"stage number outside 0-9", "StageNumber=9", "StageNumber=12", 2, true, "StageNumber 12 is outside 0 to 9"},
      {"no stage number", "StageNumber=9\r\n", "", 1, true, "no StageNumber from 0 to 9"},
      {"more rows than the map", "MapRows=17", "MapRows=30", 6, true, "MapRows 30, but 'stage/stage07.dat' has 24"},
      {"start in rock", "StartY=382", "StartY=460", 8, true, "start (82, 460)"},
      {"start off the map", "StartY=382", "StartY=540", 8, true, "outside the map of stage 9"},
      {"guard off the map", "Enemy=300,300", "Enemy=300,9000", 11, true, "guard 0 at (300, 9000)"},
      {"guard in rock", "Enemy=300,300", "Enemy=30,300", 11, true, "inside rock at column 0"},
      {"warden in rock", "Boss=1600,250", "Boss=1600,420", 13, true, "the warden at (1600, 420)"},
      {"short place", "Enemy=300,300", "Enemy=300", 11, true, "needs two numbers"},
      {"too many guards", "EnemyCount=1", "EnemyCount=40", 10, true, "EnemyCount 40 is outside 0 to 31"},
      {"an unused place", "Enemy=300,300", "Enemy=300,300\r\nEnemy=340,300", 12, false, "does not use it"},
      {"guards left out of the frame", "ActiveCount=2", "ActiveCount=0", 14, false, "standing still and unseen"},
      {"the warden on a guard's slot", "BossIndex=1", "BossIndex=0", 12, false, "the warden takes it"},
      {"the warden out of the frame", "ActiveCount=2", "ActiveCount=1", 12, false, "it is never drawn"},
      {"a warden's place without a slot", "BossIndex=1\r\n", "", 12, false,
       "Boss places the warden, but the block has no BossIndex line: the stage has no warden"},
      {"a warden's place with no warden", "BossIndex=1", "BossIndex=-1", 13, false, "BossIndex is -1"},
      {"missing tile picture", "media\\stage01.png", "media\\nothing.png", 3, true, "which cannot be loaded"},
      {"missing map", "stage\\stage07.dat", "stage\\nothing.dat", 5, true, "'stage/nothing.dat', which is missing"},
      {"block never closed", "[/Stage]\r\n", "", 1, true, "not closed before line 16: the game drops it"},
      // the floor of the last room's map at columns 4 and 5 is row 13 (y 416); a guard is 100 high
      {"a guard 20 px into the floor", "Enemy=300,300", "Enemy=170,386", 11, true, "inside rock at column 4, row 13"},
      {"a tile sheet too small for its tile codes", "media\\stage01.png", "media\\tes.bmp", 3, true,
       "the game cuts 5 x 5 tiles of 32 from it (160 x 160)"},
      // file names that would leave the data folder
      {"a map up the tree", "stage\\stage07.dat", "..\\..\\..\\etc\\passwd", 5, true,
       "MapFile names '../../../etc/passwd', which is outside the data folder (a '..' step)"},
      {"a pass file by an absolute path", "stage\\stage01pass.dat", "/proc/self/environ", 4, true,
       "PassFile names '/proc/self/environ', which is outside the data folder (an absolute path)"},
      {"a background on a share", "BgmNumber=1", "BackgroundImage=\\\\host\\share\\x.png", 7, true,
       "BackgroundImage names '//host/share/x.png', which is outside the data folder (a network or '//' path)"},
      {"a tile picture on a drive", "media\\stage01.png", "C:media\\stage01.png", 3, true, "(a drive letter)"},
      {"a marker one step up", "EventCount=0", "EventCount=0\r\nMarkerImage=media\\..\\media\\tes.bmp", 16, true,
       "MarkerImage names 'media/../media/tes.bmp', which is outside the data folder (a '..' step)"},
  };
  for (const Case& c : cases) {
    SetUp();
    writeStages(swapped(GoodStage, c.from, c.to));
    const DataCheckResult r = checkDataFolder(root.string());
    bool found = false;
    for (const DataFinding& f : r.findings)
      found |= f.file == "stage/stages.dat" && f.line == c.line && f.error == c.error &&
               f.message.find(c.gist) != std::string::npos;
    EXPECT_TRUE(found) << c.what << ": wanted stage/stages.dat:" << c.line << " '" << c.gist << "', got\n"
                       << listing(r);
  }
}

// A body whose bottom is the floor's top stands on it: the rows it covers end above the floor.
TEST_F(StagesCheck, PlacesStandingExactlyOnAFloorCheckClean) {
  // the hero's standing body reaches 30 below its place, a guard's 50
  writeStages(swapped(swapped(swapped(GoodStage, "StartX=82", "StartX=170"), "StartY=382", "StartY=386"),
                      "Enemy=300,300", "Enemy=170,366"));
  const DataCheckResult r = checkDataFolder(root.string());
  EXPECT_EQ(r.errors(), 0) << listing(r);
  // one pixel lower, both are in rock
  SetUp();
  writeStages(swapped(swapped(swapped(GoodStage, "StartX=82", "StartX=170"), "StartY=382", "StartY=387"),
                      "Enemy=300,300", "Enemy=170,367"));
  const std::string rock = listing(checkDataFolder(root.string()));
  EXPECT_NE(rock.find(nativePath("stage/stages.dat") + ":8: error: the hero's standing body at the start (170, 387)"), std::string::npos)
      << rock;
  EXPECT_NE(rock.find(nativePath("stage/stages.dat") + ":11: error: guard 0 at (170, 367)"), std::string::npos) << rock;
}

// The stage file's findings keep the checker's bounds: 50 shown, the rest counted by kind,
// excerpts cut, control bytes escaped.
TEST_F(StagesCheck, FindingsAreBoundedCountedAndEscaped) {
  std::string unknown;
  for (int i = 0; i < 60000; ++i) unknown += "Colour" + std::to_string(i) + "=1\r\n";
  writeStages(swapped(GoodStage, "BgmNumber=1\r\n", "BgmNumber=1\r\n" + unknown));
  const DataCheckResult r = checkDataFolder(root.string());
  int shown = 0;
  std::string summary;
  for (const DataFinding& f : r.findings)
    if (f.file == "stage/stages.dat") {
      if (f.summary)
        summary = formatFinding(f);
      else
        ++shown;
    }
  EXPECT_EQ(shown, 50);
  EXPECT_EQ(summary, nativePath("stage/stages.dat") + ": note: 59950 more findings in this file (59950 errors, 0 warnings) are not "
                     "shown; mend the ones above and check again");
  EXPECT_EQ(r.errors(), 60000);

  // warnings alone past the cap: counted as warnings, and no error
  SetUp();
  std::string strays;
  for (int i = 0; i < 60; ++i) strays += "Stray" + std::to_string(i) + "=1\r\n";
  writeStages(GoodStage + strays);
  const DataCheckResult w = checkDataFolder(root.string());
  EXPECT_EQ(w.errors(), 0) << listing(w);
  EXPECT_EQ(w.warnings(), 60);
  EXPECT_EQ(w.hiddenErrors, 0);
  EXPECT_EQ(w.hiddenWarnings, 10);
  EXPECT_NE(listing(w).find(nativePath("stage/stages.dat") + ": note: 10 more findings in this file (0 errors, 10 warnings)"),
            std::string::npos)
      << listing(w);
  std::FILE* printed = std::tmpfile();
  ASSERT_NE(printed, nullptr);
  EXPECT_EQ(runDataCheck(root.string(), printed), 0) << "warnings alone are no error";
  std::rewind(printed);
  std::string text;
  for (int c = std::fgetc(printed); c != EOF; c = std::fgetc(printed)) text += static_cast<char>(c);
  std::fclose(printed);
  EXPECT_NE(text.find("\n0 errors, 60 warnings in "), std::string::npos) << text;

  // a value that would drive the terminal, and one too long to quote whole
  SetUp();
  writeStages(swapped(swapped(GoodStage, "BgmNumber=1", "BgmNumber=\x1B]0;owned\x07\x1B[2J"), "EventCount=0",
                      "EventCount=0\r\nTitle" + std::string(95, 'x') + "=1"));
  const std::string out = listing(checkDataFolder(root.string()));
  EXPECT_EQ(out.find('\x1B'), std::string::npos) << out;
  EXPECT_EQ(out.find('\x07'), std::string::npos) << out;
  EXPECT_NE(out.find(nativePath("stage/stages.dat") + ":7: error: BgmNumber value '\\x1B]0;owned\\x07\\x1B[2J' is not a decimal integer"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find(nativePath("stage/stages.dat") + ":16: error: unknown key 'Title" + std::string(55, 'x') + "...' (100 bytes)"),
            std::string::npos)
      << out;
}

TEST_F(StagesCheck, ADoorIntoAStageTheFileDoesNotDefineIsNamed) {
  writeStages(swapped(GoodStage, "EventCount=0", "EventCount=1"));
  write("stage/event.dat", read("stage/event.dat") +
                               crlf("[Event]\nStageID=9\nEventID=0\nPosX=10\nPosY=11\nEventType_Move=1\n"
                                    "ChangeStage=2,11,8\n[/Event]\n"));
  const DataCheckResult r = checkDataFolder(root.string());
  bool found = false;
  for (const DataFinding& f : r.findings)
    found |= f.file == "stage/event.dat" && f.error && f.message.find("names stage 8, which has no map") != std::string::npos;
  EXPECT_TRUE(found) << listing(r);
}

// A door is the one way into a stage without a start: the checker says so at the door, since
// test play and a shared link of the stage start at its start.
TEST_F(StagesCheck, ADoorIntoAStageWithoutAStartIsNamedAtItsChangeStage) {
  const std::string door = crlf("[Event]\nStageID=9\nEventID=0\nPosX=10\nPosY=11\nEventType_Move=1\n"
                                "ChangeStage=2,11,9\n[/Event]\n");
  const std::string events = read("stage/event.dat");
  const int changeLine = static_cast<int>(std::count(events.begin(), events.end(), '\n')) + 7;
  for (const bool start : {true, false}) {
    SetUp();
    const std::string stage = swapped(GoodStage, "EventCount=0", "EventCount=1");
    writeStages(start ? stage : swapped(stage, "StartX=82\r\nStartY=382\r\n", ""));
    write("stage/event.dat", events + door);
    const DataCheckResult r = checkDataFolder(root.string());
    const std::string all = listing(r);
    const std::string wanted = nativePath("stage/event.dat") + ":" + std::to_string(changeLine) +
                               ": warning: ChangeStage of event 0 of stage 9 leads into stage 9, which has no start";
    EXPECT_EQ(all.find(wanted) != std::string::npos, !start) << all;
    EXPECT_EQ(r.errors(), 0) << all;
    EXPECT_EQ(r.warnings(), start ? 0 : 1) << all;
  }
}

}  // namespace
}  // namespace tess
