// tessera-sim --check --fix on folders, through the runner: the files as the game reads them
// with copies as they were, a second run that mends nothing, a character without a code named,
// a read-only folder left whole, and a pack refused. (The texts themselves: mend_text_test.cpp.)
#include "check/data_fix.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/platform.h"
#include "file_bytes.h"
#include "zip_fixture.h"

namespace tess {
namespace {

namespace fs = std::filesystem;

using checktest::lfOnly;

// カイ in UTF-8 and in CP932; the game's name for its hero.
const std::string KaiUtf8 = "\xE3\x82\xAB\xE3\x82\xA4";
// The same four bytes that data_check_test.cpp writes with the letters J and C, which are 0x4A and
// 0x43.
const std::string KaiCp932 = "\x83\x4A\x83\x43";
// 😀 has no Shift-JIS code.
const std::string Emoji = "\xF0\x9F\x98\x80";

class DataFix : public ::testing::Test {
protected:
  fs::path root = fs::temp_directory_path() / ("tessera-fix-" + std::to_string(::getpid()));
  // Kept beside the folder and not in it, because one test counts the files in the folder after a
  // run.
  fs::path out = fs::temp_directory_path() / ("tessera-fix-out-" + std::to_string(::getpid()));
  void SetUp() override {
    fs::remove_all(root);
    fs::copy(fs::path(TESSERA_SOURCE_DIR) / "data", root, fs::copy_options::recursive);
  }
  // Neither call fails when the path does not exist, so a test that never ran the program cleans
  // up the same way.
  void TearDown() override {
    fs::remove_all(root);
    fs::remove(out);
  }
  // Reads from the source tree and not from the copy, so it still gives the wanted bytes after a
  // test has damaged or mended the copy.
  std::string shipped(const std::string& file) { return readFile(fs::path(TESSERA_SOURCE_DIR) / "data" / file); }
  // tessera-sim --check --fix on the folder (or `data`), as `user` when given; its exit code
  int fix(const std::string& asUser = "", const std::string& data = "") {
    // The user prefix must end in a blank, since the program follows it directly. Error output
    // goes to the same file, and each run overwrites it, so printed() shows the latest run only.
    const std::string cmd = asUser + "'" + TESSERA_SIM + "' --check --fix --data '" +
                            (data.empty() ? root.string() : data) + "' > '" + out.string() + "' 2>&1";
    const int status = std::system(cmd.c_str());
    // A program ended by a signal gives -1, which no test expects as an exit code.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string printed() { return readFile(out); }
};

// Turns a shipped text into what an editor saving UTF-8 would leave. It goes line by line because
// legacyToUtf8 fills a buffer of fixed size, so each converted line has to fit in 512 bytes with
// its closing zero. Splitting at the LF byte is sound in CP932, whose second bytes start at 0x40.
std::string asUtf8(const std::string& cp932) {
  std::string o;
  std::size_t start = 0;
  while (start < cp932.size()) {
    std::size_t end = cp932.find('\n', start);
    // The LF stays with its line; a last line without one runs to the end of the text.
    end = end == std::string::npos ? cp932.size() : end + 1;
    char line[512];
    legacyToUtf8(cp932.substr(start, end - start).c_str(), line, sizeof line);
    o += line;
    start = end;
  }
  return o;
}

TEST_F(DataFix, AFolderSavedByALinuxEditorIsMendedToTheShippedBytes) {
  const std::string sheet = shipped("chara/chara.dat");
  // The message below counts 2 converted characters, which rests on the name being in the sheet.
  ASSERT_NE(sheet.find(KaiCp932), std::string::npos);
  writeFile(root / "chara/chara.dat", lfOnly(asUtf8(sheet)));
  writeFile(root / "stage/event.dat", lfOnly(shipped("stage/event.dat")));
  writeFile(root / "stage/stage03.dat", lfOnly(shipped("stage/stage03.dat")));
  EXPECT_EQ(fix(), 0) << printed();
  const std::string said = printed();
  EXPECT_NE(said.find("chara/chara.dat: mended: UTF-8 to Shift-JIS (2 characters); "), std::string::npos) << said;
  EXPECT_NE(said.find(" LF line ends to CR LF (as it was: chara/chara.dat.orig)"), std::string::npos) << said;
  EXPECT_NE(said.find("stage/event.dat: mended: "), std::string::npos) << said;
  EXPECT_NE(said.find("stage/stage03.dat: mended: 24 LF line ends to CR LF (as it was: stage/stage03.dat.orig)"),
            std::string::npos)
      << said;
  EXPECT_NE(said.find("3 files mended\n0 errors, 0 warnings in "), std::string::npos) << said;
  for (const char* file : {"chara/chara.dat", "stage/event.dat", "stage/stage03.dat"}) {
    EXPECT_EQ(readFile(root / file), shipped(file)) << file;
    EXPECT_TRUE(fs::exists(root / (std::string(file) + ".orig"))) << file;
  }
  // The copy must hold the bytes from before mending, not the mended ones.
  EXPECT_EQ(readFile(root / "chara/chara.dat.orig"), lfOnly(asUtf8(sheet)));
  // nothing else was written, and nothing is left under a temporary name
  int entries = 0;
  for (const auto& e : fs::recursive_directory_iterator(root)) entries += e.is_regular_file();
  int shippedEntries = 0;
  for (const auto& e : fs::recursive_directory_iterator(fs::path(TESSERA_SOURCE_DIR) / "data"))
    shippedEntries += e.is_regular_file();
  // The three extra files are the .orig copies. A temporary file left behind would raise the
  // count.
  EXPECT_EQ(entries, shippedEntries + 3);

  // a clean folder: nothing mended, no copies
  EXPECT_EQ(fix(), 0) << printed();
  EXPECT_EQ(printed().rfind("0 files mended\n0 errors, 0 warnings in ", 0), 0u) << printed();
  EXPECT_FALSE(fs::exists(root / "chara/chara.dat-2.orig"));
}

TEST_F(DataFix, AnUnmappableCharacterIsNamedAndTheRestIsMended) {
  const std::string broken = lfOnly(asUtf8(shipped("chara/chara.dat")));
  const std::size_t at = broken.find(KaiUtf8);
  ASSERT_NE(at, std::string::npos);
  writeFile(root / "chara/chara.dat", std::string(broken).insert(at + KaiUtf8.size(), Emoji));
  // Mending part of a file is not success: the UTF-8 that stays is still an error to the checker.
  EXPECT_EQ(fix(), 1) << printed();
  const std::string said = printed();
  EXPECT_NE(said.find("chara/chara.dat: mended: "), std::string::npos) << said;
  EXPECT_NE(said.find("chara/chara.dat: not mended: UTF-8 kept: '\xF0\x9F\x98\x80' on line 3 has no Shift-JIS code"),
            std::string::npos)
      << said;
  // its line ends are mended; the checker still names the UTF-8
  const std::string mended = readFile(root / "chara/chara.dat");
  // Taking out the CRs must shorten the text by exactly its number of LFs. "a\r\nb\r\n" has 6
  // bytes and 2 LFs, and 4 bytes remain.
  EXPECT_EQ(lfOnly(mended).size(), mended.size() - static_cast<std::size_t>(std::count(mended.begin(), mended.end(), '\n')));
  EXPECT_NE(said.find("chara/chara.dat:3: error: the file is UTF-8"), std::string::npos) << said;
}

// A folder the runner may not write: every file stays as it was, and the runner says why.
TEST_F(DataFix, AReadOnlyFolderIsLeftWhole) {
  const std::string lf = lfOnly(shipped("stage/event.dat"));
  writeFile(root / "stage/event.dat", lf);
  // The other user that stands in for root has to be able to enter the folder, so the reason for
  // the failure is the stage folder alone.
  fs::permissions(root, fs::perms::all, fs::perm_options::add);
  fs::permissions(root / "stage", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                      fs::perms::others_read | fs::perms::others_exec);
  for (const auto& e : fs::directory_iterator(root / "stage"))
    fs::permissions(e.path(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // Done last. Without write permission on the folder no new file can be created in it, neither
  // the .orig copy nor a temporary one.
  fs::permissions(root / "stage", fs::perms::owner_write, fs::perm_options::remove);
  const std::string asUser = ::geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
  EXPECT_EQ(fix(asUser), 1) << printed();
  const std::string said = printed();
  // The copy comes before the mended text is written, so when it cannot be saved the file itself
  // is left alone.
  EXPECT_NE(said.find("stage/event.dat: not mended: not written: the copy of it as it was cannot be saved"),
            std::string::npos)
      << said;
  EXPECT_NE(said.find("0 files mended\n"), std::string::npos) << said;
  EXPECT_EQ(readFile(root / "stage/event.dat"), lf);
  for (const auto& e : fs::directory_iterator(root / "stage"))
    EXPECT_EQ(e.path().extension(), ".dat") << e.path();
  // Gives the right to write back, since TearDown could not otherwise delete the files inside when
  // run by an ordinary user.
  fs::permissions(root / "stage", fs::perms::owner_all);
}

TEST_F(DataFix, APackIsRefused) {
  const std::string pack = (root.parent_path() / ("tessera-fix-" + std::to_string(::getpid()) + ".zip")).string();
  ASSERT_TRUE(testing::writeZip(pack, {{"stage/event.dat", lfOnly(shipped("stage/event.dat"))}}));
  // Exit code 2 keeps a refused request apart from 1, which the runs above give when errors
  // remain.
  EXPECT_EQ(fix("", pack), 2) << printed();
  EXPECT_NE(printed().find("--check --fix mends the files of a data folder, not of a pack (a zip)"), std::string::npos)
      << printed();
  // TearDown removes the folder and the output file but not this pack, so the test does it.
  fs::remove(pack);
}

}  // namespace
}  // namespace tess
