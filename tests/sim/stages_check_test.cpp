// The data checker on the stage file: a good test stage checks clean, and each broken stages
// line (a key, a value, a file, MapRows, a place in rock or off the map, a slot count, a block)
// is named at its line; a door into a stage the file does not define is named in the event file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "shell/world.h"
#include "sim/data_check.h"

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

// Stage 5 on stage 2's map: the start on the tile a door into stage 2 uses, a guard in the air
// and the warden by the eastern wall; line numbers as in the comments.
const std::string GoodStage = crlf(
    "[Stage]\n"                          // 1
    "StageNumber=5\n"                    // 2
    "TileImageFile=media\\stage01.png\n"  // 3
    "PassFile=stage\\stage01pass.dat\n"   // 4
    "MapFile=stage\\stage0102.dat\n"      // 5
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

class StagesCheck : public ::testing::Test {
protected:
  fs::path root = fs::temp_directory_path() / ("tessera-stages-check-" + std::to_string(::getpid()));
  void SetUp() override {
    fs::remove_all(root);
    fs::copy(fs::path(TESSERA_SOURCE_DIR) / "data", root, fs::copy_options::recursive);
  }
  void TearDown() override {
    fs::remove_all(root);
    resetWorld();
  }
  void write(const std::string& file, const std::string& text) { std::ofstream(root / file, std::ios::binary) << text; }
  std::string read(const std::string& file) {
    std::ostringstream all;
    all << std::ifstream(root / file, std::ios::binary).rdbuf();
    return all.str();
  }
  // The test's stage 5 in front of the shipped stages, so that its lines keep their numbers.
  void writeStages(const std::string& stage5) {
    write("stage/stages.dat", stage5 + (fs::exists(root / "stage/stages.dat") ? read("stage/stages.dat") : ""));
  }
  static std::string listing(const DataCheckResult& r) {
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
      {"stage number outside 0-9", "StageNumber=5", "StageNumber=12", 2, true, "StageNumber 12 is outside 0 to 9"},
      {"no stage number", "StageNumber=5\r\n", "", 1, true, "no StageNumber from 0 to 9"},
      {"more rows than the map", "MapRows=17", "MapRows=30", 6, true, "MapRows 30, but 'stage/stage0102.dat' has 17"},
      {"start in rock", "StartY=382", "StartY=460", 8, true, "start (82, 460)"},
      {"start off the map", "StartY=382", "StartY=540", 8, true, "outside the map of stage 5"},
      {"guard off the map", "Enemy=300,300", "Enemy=300,9000", 11, true, "guard 0 at (300, 9000)"},
      {"guard in rock", "Enemy=300,300", "Enemy=30,300", 11, true, "inside rock at column 0"},
      {"warden in rock", "Boss=1600,250", "Boss=1600,420", 13, true, "the warden at (1600, 420)"},
      {"short place", "Enemy=300,300", "Enemy=300", 11, true, "needs two numbers"},
      {"too many guards", "EnemyCount=1", "EnemyCount=40", 10, true, "EnemyCount 40 is outside 0 to 31"},
      {"an unused place", "Enemy=300,300", "Enemy=300,300\r\nEnemy=340,300", 12, false, "does not use it"},
      {"guards left out of the frame", "ActiveCount=2", "ActiveCount=0", 14, false, "standing still and unseen"},
      {"the warden on a guard's slot", "BossIndex=1", "BossIndex=0", 12, false, "the warden takes it"},
      {"missing tile picture", "media\\stage01.png", "media\\nothing.png", 3, true, "which cannot be loaded"},
      {"missing map", "stage\\stage0102.dat", "stage\\nothing.dat", 5, true, "'stage/nothing.dat', which is missing"},
      {"block never closed", "[/Stage]\r\n", "", 1, true, "not closed before line 16: the game drops it"},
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

TEST_F(StagesCheck, ADoorIntoAStageTheFileDoesNotDefineIsNamed) {
  writeStages(swapped(GoodStage, "EventCount=0", "EventCount=1"));
  write("stage/event.dat", read("stage/event.dat") +
                               crlf("[Event]\nStageID=5\nEventID=0\nPosX=10\nPosY=11\nEventType_Move=1\n"
                                    "ChangeStage=2,11,7\n[/Event]\n"));
  const DataCheckResult r = checkDataFolder(root.string());
  bool found = false;
  for (const DataFinding& f : r.findings)
    found |= f.file == "stage/event.dat" && f.error && f.message.find("names stage 7, which has no map") != std::string::npos;
  EXPECT_TRUE(found) << listing(r);
}

}  // namespace
}  // namespace tess
