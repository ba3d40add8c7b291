// The window program's recording and the files it saves: runs of pad words, the buffer that
// fills up, the script with its header, folders from the XDG settings, and names that never
// overwrite a file.
#include <gtest/gtest.h>

#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/replay/pad_recorder.h"
#include "platform/replay/play_session.h"
#include "platform/replay/user_files.h"
#include "session/input_script.h"
#include "../support/scratch_dir.h"
#include "../support/files.h"

namespace tess {
namespace {

namespace fs = std::filesystem;

class UserFiles : public ::testing::Test {
protected:
  void TearDown() override {
    for (const char* name : {"XDG_DATA_HOME", "XDG_PICTURES_DIR", "XDG_CONFIG_HOME"}) unsetenv(name);
    if (home) setenv("HOME", home->c_str(), 1);
  }
  void setHome(const fs::path& to) {
    if (!home) home = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("HOME", to.c_str(), 1);
  }
  ScratchDir scratch{"replay"};
  fs::path dir = scratch.path();
  std::optional<std::string> home;
};

TEST(PadRecorder, RunsOfEqualWordsAndTheScriptTheyMake) {
  PadRecorder r(31337, 16);
  for (int word : {0, 0, 0, 0x10, 0, 0x14, 0x14, 0x4000}) r.note(word);
  EXPECT_EQ(r.passes(), 8);
  ASSERT_EQ(r.runs(), 5u);
  const std::string text = r.script("2026-12-31 10:00:00 +0000", "9.9.9");
  EXPECT_EQ(text,
            "# Tessera replay: play it with tessera --replay FILE, or tessera-sim --replay FILE\n"
            "# seed: 31337\n"
            "# date: 2026-12-31 10:00:00 +0000\n"
            "# version: 9.9.9\n"
            "# passes: 8\n"
            "3 -\n1 z\n1 -\n2 right+z\n1 0x4000\n");
  // What the runner reads back is the same pass-by-pass list with the same seed.
  InputScript back;
  ScriptError error;
  ASSERT_TRUE(parseInputScript(text, back, error)) << error.what;
  EXPECT_EQ(back.seed, 31337u);
  ASSERT_EQ(back.totalPasses, 8);
  const int words[] = {0, 0, 0, 0x10, 0, 0x14, 0x14, 0x4000};
  for (int p = 0; p < 8; ++p) EXPECT_EQ(back.wordAt(p), words[p]) << p;
}

TEST(PadRecorder, AFullBufferStopsRecordingAndSaysSoOnce) {
  PadRecorder r(1, 2);
  ::testing::internal::CaptureStderr();
  for (int word : {1, 1, 2, 3, 4, 2, 2}) r.note(word);
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(r.full());
  EXPECT_EQ(r.runs(), 2u);
  EXPECT_EQ(r.passes(), 3) << "the passes before the buffer filled";
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_NE(err.find("full after 3 passes"), std::string::npos) << err;
  EXPECT_NE(r.script("now", "v").find("# passes: 3\n2 down\n1 left\n"), std::string::npos);
}

// Recording takes no memory beyond the buffer allocated at the start, even when every pass
// starts a new run (heap in use is the same before and after an hour of such passes).
TEST(PadRecorder, RecordingTakesNoNewMemory) {
  PlaySession session(9);
  const std::size_t before = mallinfo2().uordblks;
  for (int pass = 0; pass < 60 * 60 * 60; ++pass) session.padWord(pass & 0x3FFF);
  const std::size_t after = mallinfo2().uordblks;
  EXPECT_EQ(session.recorder().runs(), std::size_t{60 * 60 * 60});
  EXPECT_EQ(after, before);
}

TEST(PadRecorder, TheDefaultBufferHoldsEightHoursChangingEveryPass) {
  EXPECT_GE(RecordedRunCapacity, std::size_t{8} * 3600 * 60);
  EXPECT_LE(RecordedRunCapacity, ScriptStepLimit) << "a full recording must still read back as a script";
}

// The session records what it hands the game; a replay hands over its own words, whatever the
// live pad says, and no key after its end.
TEST(PlaySession, RecordsLiveWordsOrReplaysItsOwn) {
  PlaySession live(5, 8);
  EXPECT_EQ(live.padWord(0x10), 0x10);
  EXPECT_EQ(live.padWord(0x10), 0x10);
  EXPECT_EQ(live.passes(), 2);
  EXPECT_EQ(live.recorder().runs(), 1u);

  InputScript script;
  ScriptError error;
  ASSERT_TRUE(parseInputScript("2 right\n1 z\n", script, error));
  PlaySession replay(5, 8);
  replay.playBack([&script](std::int64_t pass) { return script.wordAt(pass); });
  const int seen[] = {replay.padWord(0x20), replay.padWord(0x20), replay.padWord(0), replay.padWord(0x20)};
  EXPECT_EQ(seen[0], 0x4);
  EXPECT_EQ(seen[1], 0x4);
  EXPECT_EQ(seen[2], 0x10);
  EXPECT_EQ(seen[3], 0) << "after the end, no key";
  EXPECT_EQ(replay.recorder().runs(), 3u);
}

// The checks a recording writes: the check passes it holds, the last pass once, the start line in
// the header; they read back as the replay's checks and start; a restart (F5) forgets the run.
TEST(PadRecorder, ChecksAtTheCheckPassesAndTheLastAndARestartForgetsThem) {
  PadRecorder r(3, 64);
  r.setStartLine("# stage: 3 at 5,11");
  for (std::int64_t pass = 0; pass < 130; ++pass) {
    r.note(pass < 65 ? 0 : 0x4);
    r.noteHash(pass, 0x1000 + static_cast<std::uint64_t>(pass));
  }
  r.noteHash(129, 0xabcdef);  // the last pass again, as F9 hashes it: kept once, the newest
  const std::string text = r.script("when", "v");
  InputScript script;
  ScriptError error;
  ASSERT_TRUE(parseInputScript(text, script, error)) << error.what;
  ASSERT_EQ(script.checks.size(), 3u) << text;
  EXPECT_EQ(script.checks[0].pass, 59);
  EXPECT_EQ(script.checks[0].hash, 0x1000u + 59);
  EXPECT_EQ(script.checks[1].pass, 119);
  EXPECT_EQ(script.checks[2].pass, 129);
  EXPECT_EQ(script.checks[2].hash, 0xabcdefu);
  EXPECT_NE(text.find("# check: 59 000000000000103b\n"), std::string::npos) << text;
  EXPECT_TRUE(script.start.given);
  EXPECT_EQ(script.start.stage, 3);
  EXPECT_TRUE(script.start.atTile);
  EXPECT_EQ(script.start.column, 5);
  EXPECT_EQ(script.start.row, 11);
  EXPECT_EQ(script.totalPasses, 130);

  r.restart();
  r.note(0);
  r.noteHash(0, 7);
  ASSERT_TRUE(parseInputScript(r.script("when", "v"), script = InputScript{}, error));
  EXPECT_EQ(script.totalPasses, 1);
  ASSERT_EQ(script.checks.size(), 1u);
  EXPECT_EQ(script.checks[0].pass, 0);
  EXPECT_TRUE(script.start.given) << "the start line stays with the run";
}

TEST_F(UserFiles, FoldersFromTheXdgSettings) {
  setHome(dir / "home");
  fs::create_directories(dir / "home" / ".config");
  EXPECT_EQ(replayFolder(), (dir / "home/.local/share/tessera/replays").string());
  EXPECT_EQ(screenshotFolder(), (dir / "home/Pictures/Tessera").string());

  std::ofstream(dir / "home/.config/user-dirs.dirs") << "# written by xdg-user-dirs-update\n"
                                                        "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                                                        "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
  EXPECT_EQ(screenshotFolder(), (dir / "home/Bilder/Tessera").string());
  std::ofstream(dir / "home/.config/user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/\"\n";
  EXPECT_EQ(screenshotFolder(), (dir / "home/Pictures/Tessera").string()) << "turned off: the default";

  setenv("XDG_CONFIG_HOME", (dir / "cfg").c_str(), 1);
  fs::create_directories(dir / "cfg");
  std::ofstream(dir / "cfg/user-dirs.dirs") << "XDG_PICTURES_DIR=\"/srv/pics\"\n";
  EXPECT_EQ(screenshotFolder(), "/srv/pics/Tessera");

  setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
  setenv("XDG_PICTURES_DIR", (dir / "pics").c_str(), 1);
  EXPECT_EQ(replayFolder(), (dir / "data/tessera/replays").string());
  EXPECT_EQ(screenshotFolder(), (dir / "pics/Tessera").string());

  setenv("XDG_DATA_HOME", "relative/data", 1);
  EXPECT_EQ(replayFolder(), (dir / "home/.local/share/tessera/replays").string()) << "a relative path is ignored";
}

TEST_F(UserFiles, NewFilesNeverOverwriteAndLeaveNoTemporary) {
  const fs::path folder = dir / "a" / "b";
  const std::string names[] = {"s.txt", "s-2.txt", "s-3.txt"};
  for (int i = 0; i < 3; ++i) {
    const std::string text = "file " + std::to_string(i);
    const SavedFile saved = saveNewFile(folder.string(), "s", ".txt", text.data(), text.size(), i == 0);
    ASSERT_TRUE(saved.ok) << saved.why;
    EXPECT_EQ(saved.path, (folder / names[i]).string());
  }
  for (int i = 0; i < 3; ++i) EXPECT_EQ(readFile(folder / names[i]), "file " + std::to_string(i));
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 3);
  struct stat st {};
  ASSERT_EQ(::stat((folder / "s.txt").c_str(), &st), 0);
  const mode_t mask = ::umask(0);
  ::umask(mask);
  EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask) << "a saved file has the usual permissions";
}

TEST_F(UserFiles, AFolderThatCannotBeMadeSaysWhy) {
  std::ofstream(dir / "plain-file") << "x";
  const SavedFile saved = saveNewFile((dir / "plain-file" / "replays").string(), "s", ".txt", "x", 1, true);
  EXPECT_FALSE(saved.ok);
  EXPECT_NE(saved.why.find("cannot make the folder " + (dir / "plain-file" / "replays").string()), std::string::npos)
      << saved.why;
  EXPECT_NE(saved.why.find("Not a directory"), std::string::npos) << saved.why;
}

// Each way a save can fail says so and leaves nothing behind, neither the file nor its
// temporary: the data that does not reach the disk, the name the system refuses, the rename
// onto a folder.
TEST_F(UserFiles, AFailedSaveLeavesNoTemporary) {
  const fs::path folder = dir / "saves";
  auto leftovers = [&folder] {
    std::string names;
    for (const auto& e : fs::directory_iterator(folder))
      if (e.path().filename() != "taken") names += e.path().filename().string() + " ";
    return names;
  };
  fs::create_directories(folder / "taken" / "inside");

  syncUserFile = [](int) {
    errno = EIO;
    return -1;
  };
  const SavedFile unsynced = saveNewFile(folder.string(), "s", ".txt", "x", 1, true);
  syncUserFile = ::fsync;
  EXPECT_FALSE(unsynced.ok);
  EXPECT_NE(unsynced.why.find("Input/output error"), std::string::npos) << unsynced.why;
  EXPECT_EQ(leftovers(), "");

  const SavedFile unnamed = saveNewFile(folder.string(), std::string(300, 'n'), ".txt", "x", 1, false);
  EXPECT_FALSE(unnamed.ok);
  EXPECT_NE(unnamed.why.find("cannot name the file"), std::string::npos) << unnamed.why;
  EXPECT_EQ(leftovers(), "");

  // Every name from full.txt to full-999.txt is taken: the save says so and keeps no temporary.
  std::ofstream(folder / "full.txt") << "x";
  for (int n = 2; n <= 999; ++n) std::ofstream(folder / ("full-" + std::to_string(n) + ".txt")) << "x";
  const SavedFile full = saveNewFile(folder.string(), "full", ".txt", "y", 1, false);
  EXPECT_FALSE(full.ok);
  EXPECT_NE(full.why.find("every name from full.txt to full-999.txt is taken"), std::string::npos) << full.why;
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1000) << "taken and the 999";
  for (const auto& e : fs::directory_iterator(folder))
    if (e.path().filename().string().rfind("full", 0) == 0) fs::remove(e.path());

  std::string why;
  EXPECT_FALSE(replaceFile((folder / "taken").string(), "x", 1, why));
  EXPECT_FALSE(why.empty());
  EXPECT_EQ(leftovers(), "");
  EXPECT_TRUE(fs::is_directory(folder / "taken" / "inside"));
}

}  // namespace
}  // namespace tess
