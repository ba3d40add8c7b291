/*
 * Builds small zip files and a shipped data folder in a scratch directory, then checks how a pack
 * is read, refused, laid over that folder and lifted again. readPack fills a Pack or gives its
 * reason in why; mountPack lays the Pack over a root, and the bounded readers then find its files
 * under that root's paths. chooseData settles which root and pack a given path means, while
 * openData also mounts the pack and ties it to a MountedData value. The mount outlasts the call
 * that made it, so it has to be lifted before the next test reads files.
 */
#include "platform/pack.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/file_bounds.h"
#include "shell/main/data_option.h"
#include "zip_fixture.h"

namespace tess {
namespace {

namespace fs = std::filesystem;
using testing::ZipEntry;
using testing::writeZip;

std::vector<unsigned char> bytesOf(const std::string& s) { return {s.begin(), s.end()}; }
std::string textOf(const std::vector<unsigned char>& b) { return {b.begin(), b.end()}; }

class PackTest : public ::testing::Test {
protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("tessera-pack-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // The folder's name can come out the same in a later run, so what an interrupted run left
    // behind is cleared before the shipped files are written.
    fs::remove_all(dir);
    fs::create_directories(dir / "data/stage");
    std::ofstream(dir / "data/stage/event.dat", std::ios::binary) << "shipped events";
    std::ofstream(dir / "data/stage/stages.dat", std::ios::binary) << "shipped stages";
  }
  void TearDown() override {
    // A failed ASSERT returns from the test at once and skips its own unmounting; lifting the pack
    // here keeps it from reaching the next test.
    mountPack("", nullptr);
    fs::remove_all(dir);
  }
  std::string zip(const std::vector<ZipEntry>& entries, const std::string& name = "mod.zip") {
    const std::string path = (dir / name).string();
    // EXPECT and not ASSERT, because ASSERT returns without a value and this helper has to return
    // the path.
    EXPECT_TRUE(writeZip(path, entries));
    return path;
  }
  fs::path dir;
};

TEST_F(PackTest, ReadsFilesAndItsInfo) {
  const std::string path = zip({{"pack.txt", "Name=Frost Caves\r\nAuthor=Ann\r\nStages=3,4\r\n"},
                                {"stage/", ""},
                                {"stage/stage03.dat", std::string(400, '1') + "\r\n"}});
  Pack pack;
  std::string why;
  ASSERT_TRUE(readPack(path, pack, why)) << why;
  EXPECT_EQ(pack.title, "Frost Caves");
  EXPECT_EQ(pack.author, "Ann");
  EXPECT_EQ(pack.stages, "3,4");
  ASSERT_EQ(pack.files.size(), 2u) << "the folder entry is no file";
  ASSERT_NE(pack.find("stage/stage03.dat"), nullptr);
  // 400 digits and the CR LF: the bytes are kept as packed, with no line end translated.
  EXPECT_EQ(pack.find("stage/stage03.dat")->bytes.size(), 402u);
}

TEST_F(PackTest, APackWithoutInfoIsNamedAfterItsFile) {
  Pack pack;
  std::string why;
  ASSERT_TRUE(readPack(zip({{"stage/stages.dat", "x"}}, "ice-world.zip"), pack, why)) << why;
  EXPECT_EQ(pack.title, "ice-world");
}

// Each hostile pack is refused before any of it reaches the game, with a message that says why.
TEST_F(PackTest, HostilePacksAreRefusedWithAReason) {
  std::vector<ZipEntry> thousand;
  for (int i = 0; i < 1000; ++i) thousand.push_back({"stage/f" + std::to_string(i) + ".dat", "x"});
  // Each case must fail for its own reason, so the message is checked too. The last number of an
  // entry is a claimed size: 2u << 20 is 2097152, over the 1048576 allowed for a text file. The
  // two pictures claim 41943040 bytes each; one alone would stay under 67108864, but together they
  // make 83886080. "a.dat" and "A.dat" count as one name, since letter case is ignored.
  const struct {
    const char* what;
    std::vector<ZipEntry> entries;
    const char* says;
  } cases[] = {
      {"a name out of the pack", {{"../stage/stages.dat", "x"}}, "leads out of the pack"},
      {"a name out of the pack, deeper", {{"stage/../../etc/passwd", "x"}}, "leads out of the pack"},
      {"an absolute name", {{"/etc/passwd", "x"}}, "absolute name"},
      {"a drive", {{"C:/Windows/win.ini", "x"}}, "drive"},
      {"a backslash", {{"stage\\..\\..\\x", "x"}}, "backslash"},
      {"an empty folder", {{"stage//stages.dat", "x"}}, "empty or '.' folder"},
      {"a dot folder", {{"./stage/stages.dat", "x"}}, "empty or '.' folder"},
      {"a control character", {{"stage/a\tb.dat", "x"}}, "plain ASCII"},
      {"a name twice", {{"stage/a.dat", "x"}, {"stage/A.dat", "y"}}, "twice"},
      {"a thousand entries", thousand, "more than the 256"},
      {"a claim over the text limit", {{"stage/big.dat", "", false, 0, 2u << 20}}, "more than the 1048576 bytes allowed"},
      {"a zip bomb", {{"media/a.png", "", false, 0, 40u << 20}, {"media/b.png", "", false, 0, 40u << 20}},
       "inflates to more than the 67108864 bytes"},
      // minizip inflates no more than the claim, and the checksum then shows the rest missing
      {"a claim that lies low", {{"stage/stages.dat", std::string(100000, 'a'), true, 100}},
       "'stage/stages.dat' is damaged (its checksum is wrong)"},
      {"a claim that lies high", {{"stage/stages.dat", std::string(100, 'a'), true, 5000}},
       "inflates to 100 bytes, not the 5000"},
      {"a bad pack.txt", {{"pack.txt", "Name=ok\nStages=three\n"}}, "pack.txt:2: Stages"},
  };
  for (const auto& c : cases) {
    Pack pack;
    std::string why;
    EXPECT_FALSE(readPack(zip(c.entries), pack, why)) << c.what;
    EXPECT_NE(why.find(c.says), std::string::npos) << c.what << ": " << why;
    // With a reason given, the list of files must be empty: a refusal leaves no half-read pack,
    // even when the fault lies in a later entry.
    EXPECT_TRUE(pack.files.empty() || why.empty()) << c.what;
  }
}

TEST_F(PackTest, FilesThatAreNoZipAreRefused) {
  const struct {
    const char* what;
    std::string bytes;
    const char* says;
  } cases[] = {
      {"text", "Name=x\n", "is not a zip file"},
      {"empty", "", "is not a zip file"},
  };
  for (const auto& c : cases) {
    // The stream is a temporary, closed at the end of this statement, so the bytes are on disk
    // before readPack opens the file. Truncating lets the cases share one name.
    std::ofstream(dir / "not.zip", std::ios::binary | std::ios::trunc) << c.bytes;
    Pack pack;
    std::string why;
    EXPECT_FALSE(readPack((dir / "not.zip").string(), pack, why)) << c.what;
    EXPECT_NE(why.find(c.says), std::string::npos) << c.what << ": " << why;
  }
  // A good zip cut short loses its folder of entries.
  const std::string good = zip({{"stage/stages.dat", std::string(5000, 'q')}});
  // A zip ends with a record of 22 bytes, when no comment follows it, that tells where the entries
  // are listed; cutting 30 bytes takes that record away.
  fs::resize_file(good, fs::file_size(good) - 30);
  Pack pack;
  std::string why;
  EXPECT_FALSE(readPack(good, pack, why));
  EXPECT_NE(why.find("is not a zip file"), std::string::npos) << why;
}

TEST_F(PackTest, AMountedPackReplacesOnlyTheFilesItHolds) {
  Pack pack;
  std::string why;
  ASSERT_TRUE(readPack(zip({{"stage/stages.dat", "packed stages"}, {"stage/stage03.dat", "new map"}}), pack, why));
  const std::string root = (dir / "data").string();
  // The root is mounted with a closing slash but read without one, and one path below doubles its
  // slashes: all spellings must lead to the same packed file.
  mountPack(root + "/", &pack);
  std::vector<unsigned char> bytes;
  // The rows cover a file in both places, one only in the pack, one only in the folder and one in
  // neither. The last path ends like a packed name but lies outside the mounted root, so the pack
  // must not answer for it.
  const struct {
    std::string path;
    bool ok;
    const char* text;
  } reads[] = {
      {root + "/stage/stages.dat", true, "packed stages"},
      {root + "//stage//stages.dat", true, "packed stages"},
      {root + "/stage/stage03.dat", true, "new map"},
      {root + "/stage/event.dat", true, "shipped events"},
      {root + "/stage/missing.dat", false, ""},
      {(dir / "elsewhere/stage/stages.dat").string(), false, ""},
  };
  for (const auto& r : reads) {
    EXPECT_EQ(readBoundedFile(r.path.c_str(), TextFileLimit, bytes).ok(), r.ok) << r.path;
    // The vector is shared by all rows, so the empty text expected after a failed read also shows
    // that the bytes of the row before are gone.
    EXPECT_EQ(textOf(bytes), r.text) << r.path;
  }
  // "new map" is 7 bytes, so the size comes from the pack; the folder has no such file. A limit of
  // 3 then refuses it.
  EXPECT_EQ(probeFile((root + "/stage/stage03.dat").c_str(), TextFileLimit).size, 7u);
  EXPECT_EQ(probeFile((root + "/stage/stage03.dat").c_str(), 3).fault, FileFault::TooLarge)
      << "a packed file keeps the limit of its kind";
  std::string chunks;
  // The callback marks the end of each chunk with '|'. "packed stages" has 13 bytes, so chunks of
  // 4 come as 4, 4, 4 and a last one of 1. It captures nothing and gets its string through the
  // void pointer.
  const FileStatus s = readBoundedChunks(
      (root + "/stage/stages.dat").c_str(), TextFileLimit, 4,
      [](void* to, const unsigned char* b, std::size_t n) {
        static_cast<std::string*>(to)->append(reinterpret_cast<const char*>(b), n).push_back('|');
        return true;
      },
      &chunks);
  EXPECT_TRUE(s.ok());
  EXPECT_EQ(chunks, "pack|ed s|tage|s|");
  mountPack("", nullptr);
  ASSERT_TRUE(readBoundedFile((root + "/stage/stages.dat").c_str(), TextFileLimit, bytes).ok());
  EXPECT_EQ(textOf(bytes), "shipped stages") << "lifted, the folder is read again";
}

TEST_F(PackTest, DataChoiceTakesAFolderWholeAndAPackOverTheShippedData) {
  const std::string shipped = (dir / "data").string();
  DataChoice choice;
  std::string why;
  ASSERT_TRUE(chooseData("", shipped, choice, why));
  EXPECT_EQ(choice.root, shipped);
  EXPECT_FALSE(choice.packGiven);

  // A folder becomes the root itself instead of lying over the shipped data, and its pack.txt
  // still gives the title.
  fs::create_directories(dir / "mine/stage");
  std::ofstream(dir / "mine/pack.txt") << "Name=My Folder\n";
  ASSERT_TRUE(chooseData((dir / "mine").string(), shipped, choice, why)) << why;
  EXPECT_EQ(choice.root, (dir / "mine").string());
  EXPECT_EQ(choice.title, "My Folder");

  // The same choice is used again, so root and title must replace what the folder left there: the
  // root goes back to the shipped data and the title is the file's name without ".zip".
  ASSERT_TRUE(chooseData(zip({{"stage/stages.dat", "x"}}, "p.zip"), shipped, choice, why)) << why;
  EXPECT_TRUE(choice.packGiven);
  EXPECT_EQ(choice.root, shipped);
  EXPECT_EQ(choice.title, "p");

  EXPECT_FALSE(chooseData((dir / "nowhere").string(), shipped, choice, why));
  EXPECT_EQ(why, "--data '" + (dir / "nowhere").string() + "' is neither a folder nor a pack: missing");
}

// A program's data is a value its main owns: the pack opened into it is read over the shipped
// folder while it lives, and lifted with it, so nothing reads a pack that is gone.
TEST_F(PackTest, AProgramsDataLiftsItsPackWithIt) {
  const std::string root = (dir / "data").string(), stages = root + "/stage/stages.dat";
  std::vector<unsigned char> bytes;
  {
    // The inner block ends the life of data before the checks below; no call here unmounts the
    // pack, so its end alone must do it.
    MountedData data;
    std::string why;
    ASSERT_TRUE(openData(zip({{"stage/stages.dat", "packed stages"}}), root, data, why)) << why;
    ASSERT_TRUE(readBoundedFile(stages.c_str(), TextFileLimit, bytes).ok());
    EXPECT_EQ(textOf(bytes), "packed stages");
  }
  EXPECT_EQ(mountedPack(), nullptr);
  ASSERT_TRUE(readBoundedFile(stages.c_str(), TextFileLimit, bytes).ok());
  EXPECT_EQ(textOf(bytes), "shipped stages");
}

TEST(PackNames, PlainRelativeNamesPass) {
  // An empty string means no fault. Folders inside folders and a space in a name are allowed.
  for (const char* name : {"stage/stage03.dat", "media/bg_image03.jpg", "pack.txt", "sound/effect_sounds/a b.wav"})
    EXPECT_EQ(packNameFault(name), "") << name;
}

TEST(PackInfo, KeysAndMistakes) {
  Pack pack;
  std::string why;
  // The first three bytes are a UTF-8 byte order mark, which must not hide the '#' after it. Tool
  // is accepted though no field is checked for it.
  EXPECT_TRUE(readPackInfo(bytesOf("\xEF\xBB\xBF# made by hand\nName=A\nAuthor=B\nTool=editor 1\n"), pack, why)) << why;
  EXPECT_EQ(pack.title, "A");
  EXPECT_EQ(pack.author, "B");
  // 65 bytes is one over the limit, the shortest name that must fail.
  EXPECT_FALSE(readPackInfo(bytesOf("Name=" + std::string(65, 'n') + "\n"), pack, why));
  EXPECT_EQ(why, "pack.txt:1: Name is longer than 64 bytes");
  EXPECT_FALSE(readPackInfo(bytesOf("Name=A\njust words\n"), pack, why));
  EXPECT_EQ(why, "pack.txt:2: not KEY=VALUE");
}

}  // namespace
}  // namespace tess
