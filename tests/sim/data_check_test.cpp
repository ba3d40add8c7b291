// The data checker: the shipped data checks clean, and each kind of mistake in a copy of it
// is reported at its file and line with what the game does about it.
#include "sim/data_check.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "shell/world.h"

namespace tess {
namespace {

namespace fs = std::filesystem;

// Opened in binary so that CR and Shift-JIS bytes come back exactly as stored; a file that cannot
// be opened gives an empty string.
std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Binary mode writes LF and CRLF as given, which the line-end cases depend on; trunc drops the old
// contents, so a shorter text leaves no tail behind.
void writeAll(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Swaps the first occurrence and leaves later ones alone, so a case's expected line is where its
// text first appears. If the text is not there, the expectation fails but the string still comes
// back unchanged and the run goes on.
std::string replaced(std::string s, const std::string& from, const std::string& to) {
  const std::size_t at = s.find(from);
  EXPECT_NE(at, std::string::npos) << "the fixture does not hold '" << from << "'";
  if (at != std::string::npos) s.replace(at, from.size(), to);
  return s;
}

// Drops every CR, which turns CRLF line ends into bare LF.
std::string lfOnly(std::string s) {
  std::string out;
  for (char c : s)
    if (c != '\r') out += c;
  return out;
}

// Cuts just after the n-th CRLF, which stays in the result. The text must hold at least n of them,
// since the search result is used without a check. With map rows of 400 characters plus CRLF, 20
// lines are 20 * 402 = 8040 bytes.
std::string firstLines(const std::string& s, int n) {
  std::size_t at = 0;
  for (int i = 0; i < n; ++i) at = s.find("\r\n", at) + 2;
  return s.substr(0, at);
}

// A copy of the shipped data folder that a case may break.
class DataCheck : public ::testing::Test {
protected:
  // The process id keeps test processes running side by side out of each other's folder. Tests
  // within one process share the path, so SetUp and TearDown both clear it.
  fs::path root = fs::temp_directory_path() / ("tessera-check-" + std::to_string(::getpid()));
  void SetUp() override {
    // A copy without an overwrite option fails on files that already exist, so the old folder has
    // to go first. This also lets a test call SetUp again to get an unbroken copy.
    fs::remove_all(root);
    fs::copy(fs::path(TESSERA_SOURCE_DIR) / "data", root, fs::copy_options::recursive);
  }
  void TearDown() override {
    fs::remove_all(root);
    resetWorld();
  }
  // The old contents are fully read and changed before writeAll opens the file and truncates it.
  // The path is relative to the copy, so the shipped data stays untouched.
  void edit(const std::string& file, const std::function<std::string(std::string)>& change) {
    writeAll(root / file, change(readAll(root / file)));
  }
  // Puts the findings one to a line as the failure text, so a failed case shows what the checker
  // reported instead.
  static std::string listing(const DataCheckResult& r) {
    std::string all;
    for (const DataFinding& f : r.findings) all += formatFinding(f) + "\n";
    return all;
  }
};

TEST_F(DataCheck, ShippedDataIsClean) {
  const DataCheckResult r = checkDataFolder(root.string());
  EXPECT_EQ(r.errors(), 0) << listing(r);
  EXPECT_EQ(r.warnings(), 0) << listing(r);
  // the sheet, its seven sprite sheets, the event file, two maps, the pass file and the
  // nine fixed pictures and sounds
  EXPECT_EQ(r.files, 21);
}

struct Broken {
  const char* what;
  const char* file;  // the file the case breaks
  // An empty function, written as nullptr in the table, means the file is deleted instead of
  // edited.
  std::function<std::string(std::string)> change;
  // Can differ from the broken file: a hero_jump.png that does not decode is reported at the line
  // of chara.dat that names it.
  const char* reportedFile;
  int line;
  // False stands for a warning, and such a case must then bring no error at all.
  bool error;
  // A piece of the message, searched for anywhere in it, so the rest of the wording may change.
  const char* gist;
};

std::function<std::string(std::string)> swapText(const std::string& from, const std::string& to) {
  // Captures copies of both strings, because the arguments are temporaries that are gone by the
  // time the table's function is called.
  return [=](std::string s) { return replaced(s, from, to); };
}
std::function<std::string(std::string)> bytes(const char* to) {
  // Ignores the old contents. Just the pointer is captured, so the text must outlive the function,
  // as string literals do.
  return [=](const std::string&) { return std::string(to); };
}

// These paths serve both to open files under the copy and to compare with the file a finding
// names, so they must be spelled as the checker reports them.
const char* const Sheet = "chara/chara.dat";
const char* const Events = "stage/event.dat";
const char* const Map1 = "stage/stage01.dat";
const char* const Pass = "stage/stage01pass.dat";

TEST_F(DataCheck, EachMistakeIsReportedAtItsFileAndLine) {
  const Broken cases[] = {
      // text files
      {"LF line ends", Sheet, lfOnly, Sheet, 1, true, "LF without CR"},
      {"emptied", Sheet, bytes(""), Sheet, 1, true, "file is empty"},
      {"UTF-8", Sheet,
       swapText("Name=\x83J\x83"
                "C",
                "Name=\xE3\x82\xAB\xE3\x82\xA4"),
       Sheet, 3, true, "UTF-8, not Shift-JIS"},
      {"bytes no encoding has", Sheet,
       swapText("Name=\x83J\x83"
                "C",
                "Name=\x85\x20"),
       Sheet, 3, true, "not Shift-JIS"},
      {"line longer than the buffer", Sheet,
       swapText("gfile=media\\hero_stand.png", "gfile=media\\" + std::string(50, 'a') + ".png"), Sheet, 11, true,
       "bytes 60 to 66"},
      // sections
      {"[Status] never closed", Sheet, swapText("[/Status]\r\n", ""), Sheet, 8, true,
       "[Motion] inside the [Status] block"},
      {"keys outside [Chara]", Sheet, swapText("[Chara]\r\n", ""), Sheet, 2, true, "outside [Chara]"},
      // keys and values
      {"mistyped key", Sheet, swapText("Jump=9", "Jmup=9"), Sheet, 7, true, "did you mean 'Jump'"},
      {"blanks around '='", Sheet, swapText("Jump=9", "Jump = 9"), Sheet, 7, true, "blanks around the key"},
      {"not a number", Sheet, swapText("Jump=9", "Jump=abc"), Sheet, 7, true,
       "not a decimal integer: the game reads 0"},
      {"text after the number", Sheet, swapText("Jump=9", "Jump=9 "), Sheet, 7, false, "the game reads 9"},
      {"beyond the int range", Sheet, swapText("Maxlife=1000", "Maxlife=99999999999"), Sheet, 4, true,
       "it keeps 2147483647"},
      {"no life", Sheet, swapText("Maxlife=1000", "Maxlife=0"), Sheet, 4, true, "Maxlife 0 is outside"},
      {"motion id outside 0-9", Sheet, swapText("MotionID=6", "MotionID=12"), Sheet, 174, true,
       "MotionID 12 is outside 0 to 9"},
      {"a played motion missing", Sheet, swapText("MotionID=6", "MotionID=8"), Sheet, 198, true,
       "motion 6 (cast) is not defined"},
      {"cells clamped", Sheet, swapText("animpat=2", "animpat=30"), Sheet, 26, true, "the game keeps 10"},
      {"short list", Sheet, swapText("FAttack=6,0", "FAttack=6"), Sheet, 171, true, "needs 2 numbers"},
      {"cell outside the table", Sheet, swapText("AttackAreaTipX=1,0,-6", "AttackAreaTipX=9,0,-6"), Sheet, 135, true,
       "outside the table"},
      {"repeated key", Sheet, swapText("Sp=300", "Sp=300\r\nSp=200"), Sheet, 6, false,
       "repeated key 'Sp' (first at line 5)"},
      {"name too long", Sheet,
       swapText("Name=\x83J\x83"
                "C",
                "Name=" + std::string(45, 'n')),
       Sheet, 3, true, "the field keeps 39"},
      {"cycle past the cut cells", Sheet, swapText("AnimStart=0", "AnimStart=2"), Sheet, 11, false, "from cell 2 on"},
      // the pictures the sheet names
      {"missing sprite sheet", Sheet, swapText("hero_walk.png", "hero_wlak.png"), Sheet, 36, true, "does not exist"},
      {"sheet that does not decode", "media/hero_jump.png", bytes("not a picture"), Sheet, 61, true,
       "cannot be decoded"},
      {"cells larger than the sheet", Sheet, swapText("gWidth=48", "gWidth=480"), Sheet, 11, true, "need 960 x 64"},
      // fixed-name files
      {"missing music", "sound/Stage01.mp3", nullptr, "sound/Stage01.mp3", 0, true, "missing"},
      {"sound that does not decode", "sound/effect_sounds/menu_cursor.wav", bytes("RIFF...."),
       "sound/effect_sounds/menu_cursor.wav", 0, true, "cannot be decoded"},
      {"picture that does not decode", "media/teki.bmp", bytes("BM"), "media/teki.bmp", 0, true, "cannot be decoded"},
      // maps and pass codes
      {"map with LF", Map1, lfOnly, Map1, 1, true, "LF without CR"},
      {"short row", Map1, [](std::string s) { return s.replace(0, 400, std::string(349, '0')); }, Map1, 1, true,
       "row 0 is 349 characters"},
      {"row past 400", Map1, [](std::string s) { return s.insert(0, "1111"); }, Map1, 1, true,
       "drops characters 401 to 402"},
      {"20 rows", Map1, [](std::string s) { return firstLines(s, 20); }, Map1, 20, true,
       "the map has 20 rows; stage 1 reads 40"},
      {"a character that is no tile", Map1, [](std::string s) {
         s[10] = 'x';
         return s;
       }, Map1, 1, true,
       "not tile codes 0 to 3"},
      {"start in rock", Map1, [](std::string s) { return s.replace(6 * 402, 400, std::string(400, '1')); }, Map1, 7,
       true, "start position (55, 200)"},
      {"pass codes on three lines", Pass, bytes("010\r\n100\r\n000\r\n"), Pass, 1, true,
       "tile codes 3, 4, 5 get no pass code"},
      {"pass file too short", Pass, bytes("01"), Pass, 1, true, "gets only 1"},
      {"pass file missing", Pass, nullptr, Pass, 0, true, "読み込みエラー2"},
      // events
      {"event outside the map", Events, swapText("PosY=29", "PosY=45"), Events, 5, true, "lies outside the map"},
      {"target stage without a map", Events, swapText("ChangeStage=2,11,2", "ChangeStage=2,11,5"), Events, 7, true,
       "names stage 5, which has no map"},
      {"target in rock", Events, swapText("ChangeStage=2,11,2", "ChangeStage=0,0,2"), Events, 7, true,
       "inside rock at column 0, row 0"},
      {"short target", Events, swapText("ChangeStage=2,11,2", "ChangeStage=2,11"), Events, 7, true, "needs 3 numbers"},
      {"mistyped event key", Events, swapText("PosX=3", "PoX=3"), Events, 4, true, "did you mean 'PosX'"},
      {"the door of stage 1 never filled", Events, swapText("StageID=1", "StageID=3"), Events, 0, true,
       "stage 1 uses event 0, but no block fills it"},
      {"event never used", Events, [](std::string s) { return s + "[Event]\r\nEventID=4\r\nPosX=1\r\n[/Event]\r\n"; },
       Events, 11, false, "never drawn or touched"},
  };
  for (const Broken& c : cases) {
    // The framework calls SetUp once per test, not per case, so it is called here to give each
    // case a fresh copy; otherwise the mistakes would pile up.
    SetUp();
    if (c.change)
      edit(c.file, c.change);
    else
      fs::remove(root / c.file);
    const DataCheckResult r = checkDataFolder(root.string());
    bool found = false;
    // One finding has to match in file, line, severity and gist together. Further findings are
    // allowed, since one mistake can cause others.
    for (const DataFinding& f : r.findings)
      found |= f.file == c.reportedFile && f.line == c.line && f.error == c.error &&
               f.message.find(c.gist) != std::string::npos;
    EXPECT_TRUE(found) << c.what << ": wanted " << c.reportedFile << ":" << c.line << " '" << c.gist << "', got\n"
                       << listing(r);
    // Checks the whole result too: a warning case fails if any error turns up beside its warning.
    EXPECT_EQ(r.errors() > 0, c.error) << c.what;
  }
}

TEST_F(DataCheck, CommandLinePrintsFindingsAndExitsOneOnAnError) {
  edit(Sheet, swapText("Jump=9", "Jmup=9"));
  // The output lands inside the checked folder, where TearDown removes it. The shell creates it
  // before the checker starts, yet the expected total stays at 21 files.
  const std::string out = (root / "out.txt").string();
  const std::string cmd = std::string("'") + TESSERA_SIM + "' --check --data '" + root.string() + "' > '" + out + "'";
  const int status = std::system(cmd.c_str());
  // The value from system is a wait status, and the exit code can be read from it only if the
  // process ended normally, so the test stops here otherwise.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  // Compares the complete output, so the order of findings, their wording and the closing totals
  // are all fixed by this test.
  EXPECT_EQ(readAll(out),
            "chara/chara.dat:7: error: unknown key 'Jmup' in [Status]; did you mean 'Jump'? The game ignores the line "
            "(keys here: Name, Maxlife, Sp, Defence, Jump)\n"
            "chara/chara.dat:80: warning: vy=Jump comes before any [Status] Jump: the game stores 0\n"
            "1 error, 1 warning in 21 files\n");
}

}  // namespace
}  // namespace tess
