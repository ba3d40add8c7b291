// The data checker: the shipped data checks clean, and each kind of mistake in a copy of it
// is reported at its file and line with what the game does about it.
#include "check/data_check.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "shell/world.h"
#include "../support/world_fixture.h"
#include "file_bytes.h"
#include "../support/scratch_dir.h"

namespace tess {
namespace {

namespace fs = std::filesystem;

using checktest::lfOnly;

// Swaps the first match and leaves later ones as they are. A text that is not found fails the test
// and returns the input unchanged, so a shipped file that has moved on shows up as a stale case
// here and not just as a missing finding.
std::string replaced(std::string s, const std::string& from, const std::string& to) {
  const std::size_t at = s.find(from);
  EXPECT_NE(at, std::string::npos) << "the fixture does not hold '" << from << "'";
  if (at != std::string::npos) s.replace(at, from.size(), to);
  return s;
}

// Keeps n lines with their ends: each step finds the next CR and moves two bytes on, past its LF.
// The text must hold at least n CR LF pairs, since the result of find is not checked.
std::string firstLines(const std::string& s, int n) {
  std::size_t at = 0;
  for (int i = 0; i < n; ++i) at = s.find("\r\n", at) + 2;
  return s.substr(0, at);
}

// A copy of the shipped data folder that a case may break.
class DataCheck : public WorldTest {
protected:
  ScratchDir scratch{"check"};
  // Initialised from scratch, so it has to stay declared after it.
  fs::path root = scratch.path();
  // The test loops call this again for each case, so that one case's damage is gone before the
  // next. The old tree must go first: a recursive copy without an overwrite option fails on files
  // that already exist, and files a case added would stay behind.
  void SetUp() override {
    fs::remove_all(root);  // a case may set up afresh
    fs::copy(fs::path(TESSERA_SOURCE_DIR) / "data", root, fs::copy_options::recursive);
  }
  void TearDown() override { resetWorld(world); }
  // The change gets the whole text of the file and returns the whole new text; the path is
  // relative to the copied folder.
  void edit(const std::string& file, const std::function<std::string(std::string)>& change) {
    writeFile(root / file, change(readFile(root / file)));
  }
  // Goes into the failure messages, so that a case that misses its finding shows what the checker
  // reported instead.
  std::string listing(const DataCheckResult& r) {
    std::string all;
    for (const DataFinding& f : r.findings) all += formatFinding(f) + "\n";
    return all;
  }
};

// The other tests lean on this baseline. A case that expects a warning also expects no error at
// all, which can hold only while the shipped data adds none of its own.
TEST_F(DataCheck, ShippedDataIsClean) {
  const DataCheckResult r = checkDataFolder(root.string());
  EXPECT_EQ(r.errors(), 0) << listing(r);
  EXPECT_EQ(r.warnings(), 0) << listing(r);
  // the sheet, its seven sprite sheets, the event file, two maps, the pass file and the
  // nine fixed pictures and sounds; the stage file with the maps of stages 3 to 7, the tiles
  // of 3 to 6 and the backgrounds of 3 to 7
  EXPECT_EQ(r.files, 36);
}

// One row of the table: a single change to one file and the finding it must lead to.
struct Broken {
  const char* what;
  const char* file;  // the file the case breaks
  // Left empty (nullptr in the table) it means that the file is deleted instead of edited.
  std::function<std::string(std::string)> change;
  const char* reportedFile;
  // Counted from 1 in the file as it is after the change; 0 stands for a finding about the file as
  // a whole.
  int line;
  // True for an error, false for a warning; the finding has to match it exactly.
  bool error;
  // Any part of the message is enough, so a row quotes just the words that tell its finding from
  // others.
  const char* gist;
};

// Captures both texts by value. Some rows build them from temporaries, such as the one with 50
// letters, and those are gone by the time the loop runs the change.
std::function<std::string(std::string)> swapText(const std::string& from, const std::string& to) {
  return [=](std::string s) { return replaced(s, from, to); };
}
// Drops the old content altogether. The text ends at its first zero byte, so content that holds
// zeros cannot be made this way; an empty literal gives an empty file.
std::function<std::string(std::string)> bytes(const char* to) {
  return [=](const std::string&) { return std::string(to); };
}

// Paths under the data folder with forward slashes. The same spelling opens the file and is
// compared with the file name in a finding.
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
      // a value the game reads otherwise than it is written is an error: the file does not say what the game does
      {"text after the number", Sheet, swapText("Jump=9", "Jump=9 "), Sheet, 7, true, "the game reads 9"},
      {"letter O for zero", Sheet, swapText("Defence=200", "Defence=2OO"), Sheet, 6, true,
       "Defence value '2OO' is not a plain decimal integer: the game reads 2"},
      {"more numbers than the key takes", Sheet, swapText("FAttack=6,0", "FAttack=6,0,9"), Sheet, 171, true,
       "takes at most 2 numbers"},
      {"a line ending in CR alone", Sheet, swapText("Jump=9\r\n", "Jump=9\r"), Sheet, 7, true, "a CR without LF"},
      {"a last line ending in CR alone", Events, [](std::string s) { return s.substr(0, s.size() - 1); }, Events, 48,
       true, "a CR without LF"},
      {"no CR LF after the last line", Events, [](std::string s) { return s.substr(0, s.size() - 2); }, Events, 48,
       false, "the last line has no CR LF"},
      // boxes outside every map: a body 2^31 pixels wide
      {"body wider than any map", Sheet, swapText("x2=18", "x2=2147483647"), Sheet, 18, true,
       "x2 2147483647 puts motion 0's body box outside every map"},
      // taller than the tallest map (1280 pixels) but not wider than the maps (12800)
      {"body lower than any map reaches", Sheet, swapText("y2=30", "y2=5000"), Sheet, 19, true,
       "y2 5000 puts motion 0's body box outside every map, wherever the character stands (the largest map is "
       "12800 x 1280 pixels)"},
      {"attack box beyond any map", Sheet, swapText("AttackAreaTipX=1,0,-6", "AttackAreaTipX=1,0,-2147483648"), Sheet,
       135, true, "AttackAreaTipX[1][0] -2147483648 puts motion 4's attack box outside every map"},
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
      {"a tile code past the pass codes", Map1, [](std::string s) {
         // Overwrites one tile of row 0, so the row keeps its 400 characters and its length gives
         // no finding. The code is a digit but lies past the pass codes, unlike the letter in the
         // later case.
         s[10] = '4';
         return s;
       }, Map1, 1, true,
       "(first '4' at column 10)"},
      {"feet in rock", Map1, [](std::string s) { return s.replace(7 * 402, 400, std::string(400, '1')); }, Map1, 7,
       true, "start position (55, 200) puts the hero's standing body (x 37 to 73, y 170 to 230) inside rock at column 1, row 7"},
      {"a character that is no tile", Map1, [](std::string s) {
         // Same place as the '4' above, but not a digit, so the checker has to refuse it as a tile
         // code and not look for its pass code.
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
      {"event one column past the map", Events, swapText("PosX=3", "PosX=400"), Events, 4, true,
       "at column 400, row 29 lies outside the map (400 columns"},
      {"target stage without a map", Events, swapText("ChangeStage=2,11,2", "ChangeStage=2,11,8"), Events, 7, true,
       "names stage 8, which has no map"},
      {"target in rock", Events, swapText("ChangeStage=2,11,2", "ChangeStage=0,0,2"), Events, 7, true,
       "inside rock at column 0, row 0"},
      {"short target", Events, swapText("ChangeStage=2,11,2", "ChangeStage=2,11"), Events, 7, true, "needs 3 numbers"},
      {"target at the largest column", Events, swapText("ChangeStage=2,11,2", "ChangeStage=2147483647,11,2"), Events, 7,
       true,
       "column 2147483647, row 11 puts the hero's standing body (x 68719476704 to 68719476740, y 352 to 412) outside "
       "the map of stage 2"},
      {"mistyped event key", Events, swapText("PosX=3", "PoX=3"), Events, 4, true, "did you mean 'PosX'"},
      {"the door of stage 1 never filled", Events, swapText("StageID=1", "StageID=3"), Events, 0, true,
       "stage 1 uses event 0, but no block fills it"},
      {"event never used", Events, [](std::string s) { return s + "[Event]\r\nEventID=4\r\nPosX=1\r\n[/Event]\r\n"; },
       Events, 51, false, "never drawn or touched"},
  };
  for (const Broken& c : cases) {
    SetUp();
    if (c.change)
      edit(c.file, c.change);
    else
      fs::remove(root / c.file);
    const DataCheckResult r = checkDataFolder(root.string());
    // One finding must match in file, line, kind and words together. Further findings are allowed,
    // because one mistake can cause several: a mistyped Jump also brings a warning where vy=Jump
    // uses it.
    bool found = false;
    for (const DataFinding& f : r.findings)
      found |= f.file == c.reportedFile && f.line == c.line && f.error == c.error &&
               f.message.find(c.gist) != std::string::npos;
    EXPECT_TRUE(found) << c.what << ": wanted " << c.reportedFile << ":" << c.line << " '" << c.gist << "', got\n"
                       << listing(r);
    // Looks at the whole result, not just the matched finding: a warning case fails if the checker
    // also reports an error anywhere.
    EXPECT_EQ(r.errors() > 0, c.error) << c.what;
  }
}

// Files the game refuses before reading or decoding them: the checker says which, why, with
// the size and the bound, and what the game does instead.
TEST_F(DataCheck, RefusedFilesSayWhyWithTheirSizeAndTheLimit) {
  // Four bytes, lowest first, as BMP and WAV headers store their numbers: 30000 is 0x7530 and
  // becomes 30 75 00 00. The braces make a string of exactly four characters, so zero bytes are
  // kept.
  auto le32 = [](std::uint32_t v) {
    return std::string{static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                       static_cast<char>(v >> 24)};
  };
  // Just the headers: 14 bytes of file header and 40 of picture header, the 54 given as the offset
  // of the pixels. No pixels follow, so the refusal has to come from the claimed size. The length
  // 4 is passed because the literal holds zero bytes.
  const std::string bmp = "BM" + le32(0) + le32(0) + le32(54) + le32(40) + le32(30000) + le32(30000) +
                          std::string("\x01\x00\x18\x00", 4) + std::string(24, '\0');
  // The first 24 bytes of a PNG: signature, chunk length, IHDR, then width and height with the
  // highest byte first, 0x2710 = 10000 each. It stops there, so the size must be judged before
  // anything is decoded.
  const std::string png = std::string("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR\0\0\x27\x10\0\0\x27\x10", 24);
  struct Case {
    const char* what;
    // Does the damage in the folder it is given. It is a free function and not a text change,
    // because some cases put something other than a file in the place.
    std::function<void(const fs::path&)> make;
    const char* file;
    int line;
    // Searched for in the formatted finding, not in the bare message, which is why some rows can
    // include the "error: " in front.
    const char* says;
  };
  const Case cases[] = {
      {"a BMP claiming 30000 x 30000", [&](const fs::path& r) { writeFile(r / "media/teki.bmp", bmp); },
       "media/teki.bmp", 0,
       "error: is refused (30000 x 30000 pixels, more than the 8192 x 8192 and 8388608 pixels allowed): the game "
       "draws nothing in its place"},
      {"a sprite sheet claiming 10000 x 10000", [&](const fs::path& r) { writeFile(r / "media/hero_walk.png", png); },
       Sheet, 36, "motion 1's gfile 'media\\hero_walk.png' is refused (10000 x 10000 pixels, more than"},
      {"a WAV claiming 4 GB", [&](const fs::path& r) {
         // A regular header for 16-bit stereo at 44100 Hz (44100 * 4 = 176400 bytes a second)
         // whose data chunk claims 0xFFFFFFF0 = 4294967280 bytes and then ends. Only the claim is
         // out of order, so the message must compare it with the 0 bytes that follow.
         std::string w = "RIFF" + le32(36) + "WAVEfmt " + le32(16) + std::string("\x01\0\x02\0", 4) + le32(44100) +
                         le32(176400) + std::string("\x04\0\x10\0", 4) + "data" + le32(0xFFFFFFF0u);
         writeFile(r / "sound/effect_sounds/menu_cursor.wav", w);
       }, "sound/effect_sounds/menu_cursor.wav", 0,
       "error: is refused (its 'data' chunk claims 4294967280 bytes, but only 0 follow)"},
      {"a FIFO for the event file", [](const fs::path& r) {
         // The name has to be free, as mkfifo fails on an existing path. A plain open of a FIFO
         // for reading waits for a writer, and there is none here, so a checker that opened the
         // file before looking at its type would hang this test.
         fs::remove(r / Events);
         ASSERT_EQ(::mkfifo((r / Events).c_str(), 0600), 0);
       }, Events, 0, "error: not a regular file but a FIFO: the game prints 読み込みエラーEventx0"},
      {"a sparse map past the bound", [](const fs::path& r) { fs::resize_file(r / Map1, std::uintmax_t{1} << 30); },
       Map1, 0, "error: 1073741824 bytes, more than the 1048576 bytes allowed: the game prints 読み込みエラー1"},
      {"a folder for the pass file", [](const fs::path& r) {
         // The file goes first because a folder cannot be created over it.
         fs::remove(r / Pass);
         fs::create_directory(r / Pass);
       }, Pass, 0, "error: not a regular file but a folder: the game prints 読み込みエラー2"},
  };
  for (const Case& c : cases) {
    SetUp();
    c.make(root);
    const DataCheckResult r = checkDataFolder(root.string());
    bool found = false;
    for (const DataFinding& f : r.findings)
      found |= f.file == c.file && f.line == c.line && formatFinding(f).find(c.says) != std::string::npos;
    EXPECT_TRUE(found) << c.what << ": wanted " << c.file << ":" << c.line << " '" << c.says << "', got\n"
                       << listing(r);
  }
}

// Past a bounded number of findings a file gets one line that counts the rest; the totals
// still count every one. No message quotes more than a short excerpt of a line.
TEST_F(DataCheck, FindingsAndExcerptsAreBounded) {
  std::string mistakes;
  for (int i = 0; i < 120; ++i) mistakes += "Jmup=9\r\n";
  // The lines go in right after the real Jump line, so they stand inside [Status] and Jump itself
  // stays defined. The last one adds a value of 5000 digits and a letter, to be cut when it is
  // quoted.
  edit(Sheet, swapText("Jump=9\r\n", "Jump=9\r\n" + mistakes + "Sp=" + std::string(5000, '7') + "x\r\n"));
  const DataCheckResult r = checkDataFolder(root.string());
  int listed = 0;
  const DataFinding* more = nullptr;
  for (const DataFinding& f : r.findings) {
    // Holds for findings of any file and for the counting line too; the failure message is itself
    // cut to 400 bytes.
    EXPECT_LT(formatFinding(f).size(), 400u) << formatFinding(f).substr(0, 400);
    if (f.file != Sheet) continue;
    if (f.summary)
      more = &f;
    else
      ++listed;
  }
  EXPECT_EQ(listed, 50);
  ASSERT_NE(more, nullptr) << listing(r);
  // Uses the totals of the whole folder, which works because the sheet is the one file edited. The
  // 50 is taken from the errors alone, so all 50 findings shown must be errors and every warning
  // must be among those counted. With 121 errors it would say 71 errors.
  EXPECT_EQ(formatFinding(*more), "chara/chara.dat: note: " + std::to_string(r.errors() + r.warnings() - 50) +
                                      " more findings in this file (" + std::to_string(r.errors() - 50) +
                                      " errors, " + std::to_string(r.warnings()) +
                                      " warnings) are not shown; mend the ones above and check again");
  // The 120 mistyped keys and the long value make 121; it is a lower bound because one line may
  // bring more than one error.
  EXPECT_GE(r.errors(), 121) << "every mistake is counted";
  EXPECT_EQ(&r.findings.back(), more) << "the count comes after the file's findings";
}

// Permission denied is "unreadable", not "missing". Root reads every file, so the checker is
// then run as another user.
TEST_F(DataCheck, APermissionDeniedFileIsUnreadable) {
  fs::permissions(root / Sheet, fs::perms::none);
  // Outside the checked folder, with the process id in its name so that parallel runs do not share
  // it. The shell opens it before setpriv changes the user, so the other user needs no right to
  // write there.
  const std::string out = (root.parent_path() / ("tessera-check-out-" + std::to_string(::getpid()))).string();
  // Root passes over permission bits. For an ordinary user, taking all bits away is enough even on
  // a file of their own, so the prefix stays empty.
  const std::string asUser = ::geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
  const std::string cmd = asUser + "'" + TESSERA_SIM + "' --check --data '" + root.string() + "' > '" + out + "'";
  const int status = std::system(cmd.c_str());
  const std::string listed = readFile(out);
  // Removed before the first ASSERT, which would leave the test and the file behind.
  fs::remove(out);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1) << listed;
  // Searching backwards from position 0 can match only at the start, so this must be the first
  // thing printed.
  EXPECT_EQ(listed.rfind("chara/chara.dat: error: unreadable (Permission denied): the game prints 読み込みエラーCharax0",
                         0),
            0u)
      << listed;
}

TEST_F(DataCheck, CommandLinePrintsFindingsAndExitsOneOnAnError) {
  edit(Sheet, swapText("Jump=9", "Jmup=9"));
  // Lies in the checked folder, yet the expected text still says 36 files: a file that the data
  // does not name is not counted.
  const std::string out = (root / "out.txt").string();
  const std::string cmd = std::string("'") + TESSERA_SIM + "' --check --data '" + root.string() + "' > '" + out + "'";
  const int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  // The whole output is compared, so order, wording, the singular "1 error, 1 warning" and the
  // final line are all fixed here.
  EXPECT_EQ(readFile(out),
            "chara/chara.dat:7: error: unknown key 'Jmup' in [Status]; did you mean 'Jump'? The game ignores the line "
            "(keys here: Name, Maxlife, Sp, Defence, Jump)\n"
            "chara/chara.dat:80: warning: vy=Jump comes before any [Status] Jump: the game stores 0\n"
            "1 error, 1 warning in 36 files\n");
}

}  // namespace
}  // namespace tess
