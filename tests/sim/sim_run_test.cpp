// tessera-sim end to end: the built runner is started as a program, with its dump, its
// screenshots, its input script and its refusals of bad command lines.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <zlib.h>
#include <sstream>
#include <string>
#include <vector>

#include "zip_fixture.h"
#include "../support/scratch_dir.h"
#include "../support/files.h"

extern char** environ;

namespace tess {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

struct Outcome {
  int exitCode = -1000;
  std::string err;
};

class SimRun : public ::testing::Test {
protected:

  Outcome run(std::vector<std::string> args, bool withData = true) {
    std::vector<std::string> argv{TESSERA_SIM};
    if (withData) {
      argv.push_back("--data");
      argv.push_back(std::string(TESSERA_BINARY_DIR) + "/data");
    }
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargs;
    for (std::string& a : argv) cargs.push_back(a.data());
    cargs.push_back(nullptr);
    const fs::path errFile = dir / "stderr.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    Outcome r;
    const int spawned = posix_spawn(&pid, cargs[0], &actions, nullptr, cargs.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return r;
    int status = 0;
    waitpid(pid, &status, 0);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.err = readFile(errFile);
    return r;
  }

  Outcome runShell(const std::string& command) {
    const fs::path errFile = dir / "stderr.txt";
    Outcome r;
    const int status = std::system((command + " >/dev/null 2>'" + errFile.string() + "'").c_str());
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.err = readFile(errFile);
    return r;
  }

  std::vector<Json> dumpLines(const fs::path& file) {
    std::vector<Json> lines;
    std::istringstream in(readFile(file));
    std::string line;
    while (std::getline(in, line)) lines.push_back(Json::parse(line));
    return lines;
  }

  fs::path script(const std::string& text) {
    const fs::path file = dir / "input.txt";
    std::ofstream(file, std::ios::binary) << text;
    return file;
  }

  ScratchDir scratch{"sim"};
  fs::path dir = scratch.path();
};

// Every key of the dump contract, as paths; "[]" stands for each element of an array.
const std::vector<std::string> ContractKeys = {
    "pass", "GameState", "playRunning", "playStarted", "quitRequest", "pad.current", "pad.latched", "camera.X",
    "camera.Y", "stage.StageNumber", "stage.ActiveCount", "stage.EnemyCount", "stage.BossIndex", "stage.EventCount",
    "stage.MapFile", "player.X", "player.Y", "player.SpeedX", "player.SpeedY", "player.Facing", "player.Life",
    "player.Maxlife", "player.Alive", "player.Status", "player.MotionID", "player.PrevMotionID",
    "player.NonDamageMode", "player.DefTotal", "player.SpTotal", "player.JumpBonus", "player.DefBonus",
    "player.KnockBackOn", "player.KnockBackSpeed", "player.SlideSpeed", "player.WallLeft", "player.WallRight",
    "player.SnapDistance", "player.ScreenX", "player.ScreenY", "player.DrawX", "player.DrawY", "player.BodyLeft",
    "player.BodyTop", "player.BodyRight", "player.BodyBottom", "player.HitLeft", "player.HitTop", "player.HitRight",
    "player.HitBottom", "player.TipLeft", "player.TipTop", "player.TipRight", "player.TipBottom",
    "player.motion.Ticks", "player.motion.Input_Motion", "player.motion.AnimCounter", "player.motion.DivIndex",
    "player.motion.FireNow", "magicSlots[].name", "magicSlots[].kind", "magicSlots[].available",
    "magicSlots[].occupied", "magicSlots[].castRequest", "enemies[].slot", "enemies[].X", "enemies[].Y",
    "enemies[].Life", "enemies[].Maxlife", "enemies[].Alive", "enemies[].MotionID", "enemies[].Facing",
    "enemies[].NonDamageMode", "enemies[].AIEnabled", "weapon.Alive", "weapon.X", "weapon.Y", "weapon.Life",
    "weapon.Facing", "weapon.SpeedX", "menus.title.cursorRow", "menus.title.choice", "menus.magic.open",
    "menus.magic.cursorColumn", "menus.magic.cursorRow", "menus.magic.choice", "menus.magic.description",
    "menus.pause.open", "menus.pause.childOpen", "menus.pause.cursorRow", "menus.pause.choice",
    "menus.confirm.open", "menus.confirm.cursorRow", "menus.confirm.choice", "menus.config.open",
    "menus.config.cursorColumn", "menus.config.cursorRow", "menus.status.open", "sound.bgmLevel",
    "sound.effectLevel", "sound.started", "console",
};

// The keys of `path` missing from `j` (each array element checked).
void findMissing(const Json& j, const std::string& path, const std::string& shown, std::vector<std::string>& missing) {
  if (path.empty()) return;
  const std::size_t dot = path.find('.');
  std::string head = path.substr(0, dot);
  const std::string rest = dot == std::string::npos ? "" : path.substr(dot + 1);
  const bool each = head.size() > 2 && head.compare(head.size() - 2, 2, "[]") == 0;
  if (each) head.resize(head.size() - 2);
  if (!j.is_object() || !j.contains(head)) {
    missing.push_back(shown);
    return;
  }
  const Json& v = j.at(head);
  if (each) {
    if (!v.is_array() || v.empty()) missing.push_back(shown);
    for (const Json& e : v) findMissing(e, rest, shown, missing);
  } else {
    findMissing(v, rest, shown, missing);
  }
}

// Width and height from a PNG's header.
bool pngSize(const fs::path& file, unsigned& w, unsigned& h) {
  const std::string bytes = readFile(file);
  if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || bytes.compare(12, 4, "IHDR") != 0)
    return false;
  auto be32 = [&bytes](std::size_t at) {
    return (static_cast<unsigned>(static_cast<unsigned char>(bytes[at])) << 24) |
           (static_cast<unsigned>(static_cast<unsigned char>(bytes[at + 1])) << 16) |
           (static_cast<unsigned>(static_cast<unsigned char>(bytes[at + 2])) << 8) |
           static_cast<unsigned>(static_cast<unsigned char>(bytes[at + 3]));
  };
  w = be32(16);
  h = be32(20);
  return true;
}

TEST_F(SimRun, ThreePassesWithDumpAndScreenshot) {
  const fs::path dump = dir / "d.jsonl", shot = dir / "s.png";
  const Outcome r = run({"--frames", "3", "--dump", dump.string(), "--screenshot", "2:" + shot.string()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto lines = dumpLines(dump);
  ASSERT_EQ(lines.size(), 3u);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i]["pass"], i);
    std::vector<std::string> missing;
    for (const std::string& key : ContractKeys) findMissing(lines[i], key, key, missing);
    EXPECT_TRUE(missing.empty()) << "pass " << i << " lacks " << ::testing::PrintToString(missing);
    EXPECT_EQ(lines[i]["magicSlots"].size(), 3u);
    ASSERT_EQ(lines[i]["enemies"].size(), 31u);
    for (int s = 0; s < 31; ++s) EXPECT_EQ(lines[i]["enemies"][s]["slot"], s);
    EXPECT_TRUE(lines[i]["sound"]["started"].is_array());
    EXPECT_TRUE(lines[i]["console"].is_array());
  }
  unsigned w = 0, h = 0;
  ASSERT_TRUE(pngSize(shot, w, h)) << "no PNG at " << shot;
  EXPECT_EQ(w, 640u);
  EXPECT_EQ(h, 480u);
}

// --clean changes the pictures of play (no debug text, no attack boxes) and nothing of play: the
// route's dump is the same byte for byte, and the title's picture, which has neither, too.
TEST_F(SimRun, TheCleanViewChangesThePicturesOfPlayOnly) {
  const std::string route = (fs::path(TESSERA_SOURCE_DIR) / "docs" / "scripts" / "route_stage1.txt").string();
  std::string dumps[2], titles[2], plays[2];
  for (int clean = 0; clean < 2; ++clean) {
    const fs::path dump = dir / "d.jsonl", title = dir / "t.png", play = dir / "p.png";
    std::vector<std::string> args = {"--input", route, "--dump", dump.string(), "--screenshot", "1:" + title.string(),
                                     "--screenshot", "400:" + play.string()};
    if (clean) args.push_back("--clean");
    const Outcome r = run(args);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    dumps[clean] = readFile(dump);
    titles[clean] = readFile(title);
    plays[clean] = readFile(play);
  }
  EXPECT_FALSE(dumps[0].empty());
  EXPECT_TRUE(dumps[1] == dumps[0]) << "the clean view changed the dump";
  EXPECT_TRUE(titles[1] == titles[0]) << "the title has no overlay: the same picture";
  EXPECT_FALSE(plays[1] == plays[0]) << "in play the clean view leaves the overlay out";
}

TEST_F(SimRun, ScriptFeedsThePadAndItsEndEndsTheRun) {
  const fs::path dump = dir / "d.jsonl";
  const Outcome r = run({"--input", script("# two passes of Z, then left and up\n2 z\n1 left+up\n").string(), "--dump",
                     dump.string()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto lines = dumpLines(dump);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["pad"]["current"], 0x10);
  EXPECT_EQ(lines[1]["pad"]["current"], 0x10);
  EXPECT_EQ(lines[2]["pad"]["current"], 0xA);
}

TEST_F(SimRun, FramesCutAScriptShort) {
  const fs::path dump = dir / "d.jsonl";
  const Outcome r = run({"--input", script("100 right\n").string(), "--frames", "4", "--dump", dump.string(),
                     "--no-render"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(dumpLines(dump).size(), 4u);
}

TEST_F(SimRun, SameSeedSameRun) {
  const fs::path a = dir / "a.jsonl", b = dir / "b.jsonl";
  ASSERT_EQ(run({"--frames", "20", "--seed", "7", "--dump", a.string(), "--no-render"}).exitCode, 0);
  ASSERT_EQ(run({"--frames", "20", "--seed", "7", "--dump", b.string(), "--no-render"}).exitCode, 0);
  EXPECT_EQ(readFile(a), readFile(b));
  EXPECT_FALSE(readFile(a).empty());
}

// A --data that is neither a folder nor a pack ends the run, a play or a check, with one message.
TEST_F(SimRun, MissingDataFolderIsRefused) {
  const fs::path dump = dir / "d.jsonl";
  std::ofstream(dir / "a-file") << "x";
  for (const fs::path& data : {dir / "nowhere", dir / "a-file"}) {
    for (const std::vector<std::string>& rest :
         {std::vector<std::string>{"--frames", "2", "--dump", dump.string()}, std::vector<std::string>{"--check"}}) {
      std::vector<std::string> args{"--data", data.string()};
      args.insert(args.end(), rest.begin(), rest.end());
      const Outcome r = run(args, false);
      EXPECT_EQ(r.exitCode, 2) << ::testing::PrintToString(args) << r.err;
      EXPECT_EQ(r.err, "tessera-sim: --data" +
                           (data.filename() == "nowhere"
                                ? " '" + data.string() + "' is neither a folder nor a pack: missing"
                                : ": the pack '" + data.string() + "' is not a zip file") +
                           "\n");
      EXPECT_FALSE(fs::exists(dump));
    }
  }
}

// A pack over the shipped data: the checker finds it clean, play uses the files it holds (here
// a stage file that moves stage 1's start), and a replay of it names the pack and asks for it.
TEST_F(SimRun, APackPlaysItsEditAndItsReplaysAskForIt) {
  std::ifstream in(fs::path(TESSERA_BINARY_DIR) / "data/stage/stages.dat", std::ios::binary);
  std::string stages((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::size_t at = stages.find("StartX=55\r\n");
  ASSERT_NE(at, std::string::npos);
  stages.replace(at, 9, "StartX=300");
  const fs::path pack = dir / "moved-start.zip";
  ASSERT_TRUE(testing::writeZip(pack.string(), {{"pack.txt", "Name=Moved Start\r\nStages=1\r\n"},
                                                {"stage/stages.dat", stages}}));
  EXPECT_EQ(run({"--check", "--data", pack.string()}, false).exitCode, 0);

  const fs::path dump = dir / "d.jsonl", replay = dir / "r.txt";
  const Outcome played = run({"--data", pack.string(), "--stage", "1", "--frames", "30", "--no-render", "--dump",
                              dump.string(), "--save-replay", replay.string()},
                             false);
  ASSERT_EQ(played.exitCode, 0) << played.err;
  EXPECT_EQ(dumpLines(dump).at(0)["player"]["X"], 300.0);
  EXPECT_NE(readFile(replay).find("\n# pack: Moved Start\n"), std::string::npos) << readFile(replay);

  EXPECT_EQ(run({"--data", pack.string(), "--replay", replay.string(), "--no-render"}, false).exitCode, 0);
  const Outcome shipped = run({"--replay", replay.string(), "--no-render"});
  EXPECT_EQ(shipped.exitCode, 2);
  EXPECT_EQ(shipped.err, "tessera-sim: " + replay.string() +
                             ": this replay needs pack Moved Start (give it with --data PACK.zip or a folder)\n");
}

TEST_F(SimRun, MalformedScriptStopsBeforeTheFirstPass) {
  const fs::path dump = dir / "d.jsonl";
  const fs::path input = script("3 z\n# fine so far\n2 jump\n");
  const Outcome r = run({"--input", input.string(), "--dump", dump.string()});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find(input.string() + ":3:"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("jump"), std::string::npos) << r.err;
  EXPECT_TRUE(readFile(dump).empty()) << "no pass ran";
}

TEST_F(SimRun, BadCommandLinesExitTwoWithOneMessage) {
  const std::string shot = (dir / "x.png").string();
  const std::vector<std::vector<std::string>> cases = {
      {"--frames", "1", "--bogus"},
      {"--frames", "1", "stray"},
      {"--frames", "-1"},
      {"--frames", "many"},
      {"--frames", "1", "--seed", "seven"},
      {"--frames", "1", "--screenshot", shot},
      {"--frames", "1", "--screenshot", "1:"},
      {"--frames", "1", "--screenshot", "x:" + shot},
      {"--frames", "1", "--screenshot", "1:" + (dir / "x.bmp").string()},
      {"--frames", "1", "--no-render", "--screenshot", "0:" + shot},
      {"--input", (dir / "no-such-script.txt").string()},
      {"--input", dir.string()},
      {"--input", "/dev/zero"},
      {"--frames", "99999999999999999999"},
      {"--frames", "1", "--seed", "4294967296"},
      {"--frames", "1", "--screenshot", "99999999999999999999:" + shot},
      {"--frames", "1", "--input", script("1 z\n").string(), "--replay", script("1 z\n").string()},
      {"--replay", script("# seed: 5\n1 z\n").string(), "--seed", "5"},
      {"--replay", script("1 z\n").string()},
      {},
      // an empty name is not "not given"
      {"--frames", "1", "--input", ""},
      {"--replay", ""},
      {"--frames", "1", "--dump", ""},
      {"--frames", "1", "--data", ""},
      // the input script as its own dump
      {"--input", script("1 z\n").string(), "--dump", (dir / "input.txt").string()},
      {"--input", script("1 z\n").string(), "--dump", (dir / "." / "input.txt").string()},
      // the replay as its own dump
      {"--replay", script("# seed: 5\n1 z\n").string(), "--dump", (dir / "input.txt").string()},
      // empty names and values of the replay's and test play's options
      {"--frames", "1", "--save-replay", ""},
      {"--frames", "1", "--stage", ""},
      {"--frames", "1", "--at", ""},
      {"--frames", "1", "--stage", "3", "--at", ""},
      // verify and link take the replay as it was recorded, and nothing else
      {"--verify", script("# seed: 5\n1 z\n").string(), "--input", script("1 z\n").string()},
      {"--verify", script("# seed: 5\n1 z\n").string(), "--dump", (dir / "d.jsonl").string()},
      {"--verify", script("# seed: 5\n1 z\n").string(), "--seed", "3"},
      {"--verify", script("# seed: 5\n1 z\n").string(), "--stage", "3"},
      {"--verify", script("# seed: 5\n1 z\n").string(), "--link", script("# seed: 5\n1 z\n").string()},
      {"--verify", script("# seed: 5\n1 z\n").string(), "--table", dir.string()},
      {"--verify"},
      {"--verify", "--table", ""},
      {"--table", dir.string()},
      {"--link", ""},
      {"--link", script("1 z\n").string()},
      {"--link", script("# seed: 5\n1 z\n").string(), "--frames", "3"},
      // a replay says where it starts itself
      {"--replay", script("# seed: 5\n1 z\n").string(), "--stage", "3"},
      // a check plays nothing
      {"--check", "--frames", "3"},
      {"--check", "--input", script("1 z\n").string()},
      {"--check", "--dump", (dir / "d.jsonl").string()},
      {"--check", "--no-render"},
  };
  for (const auto& args : cases) {
    const Outcome r = run(args);
    const std::string shown = ::testing::PrintToString(args);
    EXPECT_EQ(r.exitCode, 2) << shown << ": " << r.err;
    EXPECT_EQ(r.err.rfind("tessera-sim: ", 0), 0u) << shown << ": " << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << shown << ": " << r.err;
  }
  EXPECT_FALSE(fs::exists(shot));
}

TEST_F(SimRun, ScreenshotOfAPassThatNeverRanIsReported) {
  const fs::path shot = dir / "late.png";
  const Outcome r = run({"--frames", "2", "--screenshot", "5:" + shot.string()});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("never ran"), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(shot));
}

// Numbers on the command line: one short line saying which, and why.
TEST_F(SimRun, NumberMistakesSayWhyInOneShortLine) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  const std::vector<Case> cases = {
      {{"--frames", "abc"}, "tessera-sim: --frames 'abc' is not a number\n"},
      {{"--frames", "-5"}, "tessera-sim: --frames -5 is out of range 0 to 9223372036854775807\n"},
      {{"--frames", "99999999999999999999"},
       "tessera-sim: --frames 99999999999999999999 is out of range 0 to 9223372036854775807\n"},
      {{"--frames", "1", "--seed", "seven"}, "tessera-sim: --seed 'seven' is not a number\n"},
      {{"--frames", "1", "--seed", "4294967296"}, "tessera-sim: --seed 4294967296 is out of range 0 to 4294967295\n"},
      {{"--frames", "1", "--screenshot", "x:a.png"}, "tessera-sim: the --screenshot pass 'x' is not a number\n"},
      {{"--frames", "1", "--screenshot", "99999999999999999999:a.png"},
       "tessera-sim: the --screenshot pass 99999999999999999999 is out of range 0 to 9223372036854775807\n"},
  };
  for (const Case& c : cases) {
    const Outcome r = run(c.args);
    EXPECT_EQ(r.exitCode, 2) << ::testing::PrintToString(c.args);
    EXPECT_EQ(r.err, c.message) << ::testing::PrintToString(c.args);
  }
}

// A script byte that does not print shows escaped, and the message is whole.
TEST_F(SimRun, UnprintableScriptBytesShowEscaped) {
  const fs::path input = script(std::string("2 -\n1 z\0x\n", 10));
  const Outcome r = run({"--input", input.string()});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.err.rfind("tessera-sim: " + input.string() + ":2: unknown key 'z\\x00x' (keys are", 0), 0u) << r.err;
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
}

// Writes that fail, whether the file cannot be made or the disk fills up (a file size limit
// stands in for a full disk): exit 1, a message per file, and no empty or partial PNG.
TEST_F(SimRun, FailedWritesExitOneAndLeaveNoPicture) {
  const fs::path shot = dir / "shot.png";
  const fs::path dump = dir / "d.jsonl";
  struct Case {
    std::vector<std::string> args;
    bool sizeLimit;
    const char* mentions;
  };
  const std::vector<Case> cases = {
      {{"--frames", "1", "--dump", (dir / "no-such-folder" / "d.jsonl").string()}, false,
       "cannot write the dump file"},
      {{"--frames", "1", "--dump", dir.string()}, false, "cannot write the dump file"},
      {{"--frames", "2", "--screenshot", "1:" + (dir / "no-such-folder" / "s.png").string()}, false,
       "cannot write the screenshot"},
      {{"--frames", "40", "--screenshot", "39:" + shot.string()}, true, "cannot write the screenshot"},
      {{"--frames", "40", "--dump", dump.string()}, true, "cannot write the dump file"},
  };
  for (const Case& c : cases) {
    Outcome r;
    if (c.sizeLimit) {
      // Files may grow to 1 kB; the signal a larger write raises is ignored, so the write fails.
      std::string command = "trap '' XFSZ; ulimit -f 2; exec " + std::string(TESSERA_SIM) + " --data " +
                            TESSERA_BINARY_DIR + "/data";
      for (const std::string& a : c.args) command += " '" + a + "'";
      r = runShell(command);
    } else {
      r = run(c.args);
    }
    const std::string shown = ::testing::PrintToString(c.args);
    EXPECT_EQ(r.exitCode, 1) << shown << ": " << r.err;
    EXPECT_NE(r.err.find(c.mentions), std::string::npos) << shown << ": " << r.err;
    EXPECT_FALSE(fs::exists(shot)) << shown;
    EXPECT_FALSE(fs::exists(dump)) << shown << ": a failed run leaves no dump";
    for (const auto& entry : fs::directory_iterator(dir)) {
      const std::string name = entry.path().filename().string();
      EXPECT_TRUE(name.rfind(".tessera-", 0) == std::string::npos && name.find(".partial") == std::string::npos)
          << shown << " left " << entry.path();
    }
  }
}

// The dump gets its name only once it is whole: a run that fails to write it keeps the dump
// of an earlier run, and one that succeeds replaces it.
TEST_F(SimRun, ADumpIsNamedOnlyWhenWhole) {
  const fs::path dump = dir / "d.jsonl";
  std::ofstream(dump) << "earlier\n";
  const Outcome failed = runShell("trap '' XFSZ; ulimit -f 2; exec " + std::string(TESSERA_SIM) + " --data " +
                                  TESSERA_BINARY_DIR + "/data --frames 40 --dump '" + dump.string() + "'");
  EXPECT_EQ(failed.exitCode, 1) << failed.err;
  EXPECT_EQ(readFile(dump), "earlier\n");
  const Outcome ok = run({"--frames", "3", "--dump", dump.string()});
  EXPECT_EQ(ok.exitCode, 0) << ok.err;
  EXPECT_EQ(dumpLines(dump).size(), 3u);
  for (const auto& entry : fs::directory_iterator(dir))
    EXPECT_EQ(entry.path().filename().string().find(".partial"), std::string::npos) << entry.path();
}

// --version answers as the game's does; --help names what each option takes.
TEST_F(SimRun, VersionAndHelp) {
  const fs::path out = dir / "out.txt";
  // In a subshell, so that its own redirection is the one that holds.
  auto printed = [&](const char* option) {
    std::string command = "(";
    command += TESSERA_SIM;
    command += " ";
    command += option;
    command += " >'";
    command += out.string();
    command += "')";
    return runShell(command).exitCode;
  };
  ASSERT_EQ(printed("--version"), 0);
  EXPECT_EQ(readFile(out), "tessera-sim " TESSERA_VERSION "\n");
  ASSERT_EQ(printed("--help"), 0);
  const std::string help = readFile(out);
  for (const char* option : {"--data DIR", "--input FILE", "--replay FILE", "--frames N", "--seed N", "--dump FILE",
                             "--screenshot N:FILE.png"})
    EXPECT_NE(help.find(option), std::string::npos) << option << " in\n" << help;
  EXPECT_EQ(help.find("TEXT"), std::string::npos) << help;
}

// --replay takes its seed from the header: the run equals --input with that --seed.
TEST_F(SimRun, ReplayTakesTheSeedFromItsHeader) {
  const std::string moves = "3 -\n1 z\n1 -\n1 z\n1 -\n1 z\n1 -\n1 z\n1 -\n1 up\n1 -\n1 z\n200 right+z\n";
  const fs::path replay = dir / "replay.txt";
  std::ofstream(replay, std::ios::binary) << "# Tessera replay\n# seed: 99\n# passes: 214\n" << moves;
  const fs::path a = dir / "a.jsonl", b = dir / "b.jsonl", c = dir / "c.jsonl";
  ASSERT_EQ(run({"--replay", replay.string(), "--dump", a.string(), "--no-render"}).exitCode, 0);
  ASSERT_EQ(run({"--input", script(moves).string(), "--seed", "99", "--dump", b.string(), "--no-render"}).exitCode, 0);
  ASSERT_EQ(run({"--input", script(moves).string(), "--seed", "98", "--dump", c.string(), "--no-render"}).exitCode, 0);
  EXPECT_EQ(dumpLines(a).size(), 214u);
  EXPECT_EQ(readFile(a), readFile(b));
  EXPECT_NE(readFile(a), readFile(c)) << "the seed matters in this run, so the header's seed was used";
}

// A replay's "# check:" and "# stage:" lines are read strictly, in a replay and in a script: a
// line that does not read stops the run before its first pass, with its file and line.
TEST_F(SimRun, ReplayLinesThatDoNotReadStopTheRunWithTheirLine) {
  struct Case {
    const char* text;
    int line;
    const char* says;
  };
  const Case cases[] = {
      {"# seed: 1\n3 -\n# check: 2 12g4000000000000\n", 3, "'# check:' takes PASS HASH"},
      {"# seed: 1\n3 -\n# check: 2\n", 3, "'# check:' takes PASS HASH"},
      {"# seed: 1\n3 -\n# check: two 1234\n", 3, "'# check:' takes PASS HASH"},
      {"# seed: 1\n3 -\n# check: 2 12345678901234567\n", 3, "'# check:' takes PASS HASH"},
      {"# seed: 1\n# stage: 99 at 5,5\n3 -\n", 2, "'# stage:' takes N or N at COL,ROW"},
      {"# seed: 1\n# stage: 3 at 5\n3 -\n", 2, "'# stage:' takes N or N at COL,ROW"},
      {"# seed: 1\n# stage: 3 at 400,2\n3 -\n", 2, "'# stage:' takes N or N at COL,ROW"},
      {"# seed: 1\n# stage: three\n3 -\n", 2, "'# stage:' takes N or N at COL,ROW"},
      {"# seed: 1\n# stage: 3\n# stage: 3 at 5,11\n3 -\n", 3, "a second '# stage:' line"},
      {"# seed: 1\n# check-format: md5\n3 -\n", 2, "'# check-format: md5' is not a check format"},
      {"# seed: 1\n# check-format: dump-line\n# check-format: state-digest-1\n", 3,
       "a second '# check-format:' line"},
  };
  const fs::path dump = dir / "d.jsonl";
  for (const Case& c : cases)
    for (const char* option : {"--replay", "--input"}) {
      const fs::path file = script(c.text);
      const Outcome r = run({option, file.string(), "--dump", dump.string(), "--no-render"});
      EXPECT_EQ(r.exitCode, 2) << option << " " << c.text << r.err;
      EXPECT_NE(r.err.find(file.string() + ":" + std::to_string(c.line) + ": " + c.says), std::string::npos)
          << c.text << r.err;
      EXPECT_FALSE(fs::exists(dump)) << "no pass ran";
    }
}

// A check the replay never reaches checks nothing, which is a replay that did not play as
// recorded: exit 3, naming the last pass and the check. A run cut by --frames is cut on purpose.
TEST_F(SimRun, ACheckPastTheReplaysEndIsExitThree) {
  const fs::path replay = script("# seed: 1\n10 -\n# check: 59 0123456789abcdef\n# check: 80 0123456789abcdef\n");
  Outcome r = run({"--replay", replay.string(), "--no-render"});
  EXPECT_EQ(r.exitCode, 3) << r.err;
  EXPECT_EQ(r.err, "tessera-sim: the replay ended at pass 9 before its check at pass 59\n");
  r = run({"--replay", replay.string(), "--no-render", "--frames", "5"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err, "");
}

// The last pass's check holds the sounds that pass started: a run that ends on the title's
// confirm (the cursor sound) replays clean.
TEST_F(SimRun, ARunWhoseLastPassStartsASoundReplaysClean) {
  const fs::path dump = dir / "d.jsonl", replay = dir / "replay.txt";
  ASSERT_EQ(run({"--input", script("3 -\n1 z\n").string(), "--no-render", "--dump", dump.string(), "--save-replay",
                 replay.string()})
                .exitCode,
            0);
  const std::vector<Json> lines = dumpLines(dump);
  ASSERT_EQ(lines.size(), 4u);
  ASSERT_EQ(lines.back()["sound"]["started"], Json::array({"effect"})) << "the last pass should start a sound";
  const std::string saved = readFile(replay);
  EXPECT_NE(saved.find("# check: 3 "), std::string::npos) << saved;
  const Outcome r = run({"--replay", replay.string(), "--no-render"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err, "");
}

// Replays saved by 0.1 hash their passes' dump lines; on their data (the text files play reads,
// kept beside them) they replay clean, their checks compared as 0.1 computed them, and one
// changed check is still found.
TEST_F(SimRun, ReplaysSavedByVersion01ReplayClean) {
  const fs::path kept = fs::path(TESSERA_SOURCE_DIR) / "tests" / "sim" / "replays_0.1";
  const fs::path data = dir / "data";
  fs::copy(fs::path(TESSERA_BINARY_DIR) / "data", data, fs::copy_options::recursive);
  fs::copy(kept / "data", data, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  auto replay = [&](const fs::path& file) {
    return run({"--data", data.string(), "--replay", file.string(), "--no-render"}, false);
  };
  const fs::path folder = kept / "replays";
  int played = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string text = readFile(entry.path());
    ASSERT_NE(text.find("# version: 0.1.0\n"), std::string::npos) << entry.path();
    ASSERT_EQ(text.find("# check-format:"), std::string::npos) << entry.path();
    const Outcome r = replay(entry.path());
    EXPECT_EQ(r.exitCode, 0) << entry.path() << ": " << r.err;
    EXPECT_EQ(r.err, "") << entry.path();
    ++played;
  }
  EXPECT_GE(played, 4);
  std::string route = readFile(folder / "route_stage1.txt");
  const std::size_t check = route.find("# check: 1199 ");
  ASSERT_NE(check, std::string::npos);
  route[check + 14] = route[check + 14] == '0' ? '1' : '0';
  const Outcome r = replay(script(route));
  EXPECT_EQ(r.exitCode, 3) << r.err;
  EXPECT_NE(r.err.find("at pass 1199:"), std::string::npos) << r.err;
}

// A death in lava is met once: the restart reads the tiles where it puts the hero back. A replay
// saved now says so ("# restart: feet") and replays clean; the same pad words without that line, a
// replay recorded before, play by the rule they were recorded under (the restart kept the tiles of
// the spot of the death, and the hero died again two passes later), so they drift from the checks.
TEST_F(SimRun, ALavaDeathIsMetOnceAndReplaysRecordedBeforeKeepTheirRule) {
  const fs::path dump = dir / "d.jsonl", replay = dir / "replay.txt";
  auto deaths = [&] {
    std::vector<std::int64_t> passes;
    for (const Json& line : dumpLines(dump))
      if (line["GameState"] == 3) passes.push_back(line["pass"].get<std::int64_t>());
    return passes;
  };
  // a test play from the rim of stage 1's first lava pit, walking into it
  ASSERT_EQ(run({"--stage", "1", "--at", "14,9", "--input", script("60 right\n40 -\n").string(), "--no-render", "--dump",
                 dump.string(), "--save-replay", replay.string()})
                .exitCode,
            0);
  const std::vector<std::int64_t> now = deaths();
  ASSERT_FALSE(now.empty()) << "the walk should end in the lava";
  for (std::size_t i = 1; i < now.size(); ++i) EXPECT_GT(now[i] - now[i - 1], 2) << "died again at once at pass " << now[i];
  std::string saved = readFile(replay);
  const std::size_t line = saved.find("# restart: feet\n");
  ASSERT_NE(line, std::string::npos) << saved;
  Outcome r = run({"--replay", replay.string(), "--no-render"});
  EXPECT_EQ(r.exitCode, 0) << r.err;

  saved.erase(line, std::string("# restart: feet\n").size());
  const fs::path before = script(saved);
  r = run({"--replay", before.string(), "--no-render", "--dump", dump.string()});
  EXPECT_EQ(r.exitCode, 3) << r.err;
  const std::vector<std::int64_t> then = deaths();
  ASSERT_GE(then.size(), 2u);
  EXPECT_EQ(then[0], now[0]);
  EXPECT_EQ(then[1], then[0] + 2) << "recorded before: the second death right after the restart";
  // re-recorded by the rule it plays by, it says nothing of the restart and replays clean
  const fs::path again = dir / "again.txt";
  ASSERT_EQ(run({"--replay", before.string(), "--no-render", "--save-replay", again.string()}).exitCode, 3);
  EXPECT_EQ(readFile(again).find("# restart:"), std::string::npos);
  r = run({"--replay", again.string(), "--no-render"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
}

// A replay saved now says its check format, state-digest-1, and its checks are the digest's, not
// the dump line's: read as dump-line checks, it differs at its first check.
TEST_F(SimRun, ReplaysSavedNowCheckTheStateDigest) {
  const fs::path replay = dir / "replay.txt";
  const std::string moves = "3 -\n1 z\n1 -\n1 z\n1 -\n1 z\n1 -\n1 z\n1 -\n1 up\n1 -\n1 z\n200 right+z\n";
  ASSERT_EQ(run({"--input", script(moves).string(), "--no-render", "--save-replay", replay.string()}).exitCode, 0);
  std::string saved = readFile(replay);
  const std::size_t format = saved.find("# check-format: state-digest-1\n");
  ASSERT_NE(format, std::string::npos) << saved;
  EXPECT_LT(format, saved.find("\n3 -\n")) << "a header line, before the pad words";
  Outcome r = run({"--replay", replay.string(), "--no-render"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  saved.replace(format, 30, "# check-format: dump-line     ");
  r = run({"--replay", script(saved).string(), "--no-render"});
  EXPECT_EQ(r.exitCode, 3) << r.err;
  EXPECT_NE(r.err.find("at pass 59:"), std::string::npos) << r.err;
}

struct Printed {
  int exitCode = -1000;
  std::string out, err;
};

// Moves that start a game and walk and fight on stage 1 for 200 passes: 214 passes in all.
const std::string GameMoves = "3 -\n1 z\n1 -\n1 z\n1 -\n1 z\n1 -\n1 z\n1 -\n1 up\n1 -\n1 z\n200 right+z\n";

class SimVerify : public SimRun {
protected:
  // tessera-sim with `args` on `data`, its stdout and stderr kept.
  Printed sim(const std::string& args, const fs::path& data = fs::path(TESSERA_BINARY_DIR) / "data") {
    const fs::path out = dir / "stdout.txt", err = dir / "stderr.txt";
    const std::string command = std::string("'") + TESSERA_SIM + "' --data '" + data.string() + "' " + args + " >'" +
                                out.string() + "' 2>'" + err.string() + "'";
    const int status = std::system(command.c_str());
    return Printed{WIFEXITED(status) ? WEXITSTATUS(status) : -1, readFile(out), readFile(err)};
  }
  // A replay of GameMoves saved by the runner, as `name`.
  fs::path saved(const std::string& name) {
    const fs::path moves = dir / "moves.txt", replay = dir / name;
    std::ofstream(moves, std::ios::binary) << GameMoves;
    EXPECT_EQ(sim("--no-render --input '" + moves.string() + "' --save-replay '" + replay.string() + "'").exitCode, 0);
    return replay;
  }
  fs::path copyOfData() {
    const fs::path data = dir / "data";
    fs::copy(fs::path(TESSERA_BINARY_DIR) / "data", data, fs::copy_options::recursive);
    return data;
  }
};

std::string dataLineOf(const std::string& replay) {
  const std::size_t at = replay.find("# data: ");
  return at == std::string::npos ? "" : replay.substr(at + 8, 16);
}

TEST_F(SimVerify, AVerifiedRunSaysItsPassesTimeStageAndData) {
  const fs::path replay = saved("run.txt");
  const std::string text = readFile(replay);
  EXPECT_NE(text.find("# version: " TESSERA_VERSION "\n"), std::string::npos) << text;
  const std::string data = dataLineOf(text);
  ASSERT_EQ(data.size(), 16u) << text;
  const Printed p = sim("--verify '" + replay.string() + "'");
  EXPECT_EQ(p.exitCode, 0) << p.err;
  EXPECT_EQ(p.out, "verified: 214 passes (0:03.56 at 60 passes a second), ended in stage 1, data " + data + "\n");
  EXPECT_EQ(p.err, "");
}

// --verify plays a replay as --replay does: the shipped stage replays, test plays recorded before
// the camera stayed where a door leaves it, verify on the data they replay clean on.
TEST_F(SimVerify, TheShippedStageReplaysVerifyAsTheyReplay) {
  const fs::path shipped = fs::path(TESSERA_SOURCE_DIR) / "replays";
  int seen = 0;
  for (const auto& stage : fs::directory_iterator(shipped))
    for (const auto& file : fs::directory_iterator(stage.path())) {
      if (file.path().extension() != ".txt") continue;
      ++seen;
      const Printed replayed = sim("--no-render --replay '" + file.path().string() + "'");
      const Printed verified = sim("--verify '" + file.path().string() + "'");
      EXPECT_EQ(replayed.exitCode, 0) << file.path() << ": " << replayed.err;
      EXPECT_EQ(verified.exitCode, 0) << file.path() << ": " << verified.err;
      EXPECT_EQ(verified.out.rfind("verified: ", 0), 0u) << file.path() << ": " << verified.out;
    }
  EXPECT_GT(seen, 0) << "no replay under " << shipped;
}

TEST_F(SimVerify, ATamperedPadWordIsTheDriftAtItsPass) {
  std::string text = readFile(saved("run.txt"));
  text.replace(text.find("\n200 right+z\n"), 13, "\n200 left+z\n");
  const Printed p = sim("--verify '" + script(text).string() + "'");
  EXPECT_EQ(p.exitCode, 3) << p.err;
  EXPECT_EQ(p.out, "");
  EXPECT_EQ(p.err, "tessera-sim: replay differs from its recording at pass 59: the data or the game changed since it "
                   "was recorded\n");
}

// The fingerprint holds the files play reads, and only those: a changed map or sheet is other
// data (exit 4, before playing), a changed picture or sound is not.
TEST_F(SimVerify, OtherDataIsRefusedBeforePlaying) {
  const fs::path replay = saved("run.txt");
  const std::string recorded = dataLineOf(readFile(replay));
  struct Case {
    const char* file;
    int exitCode;
  };
  for (const Case& c : {Case{"chara/chara.dat", 4}, Case{"stage/stage01.dat", 4}, Case{"stage/stage01pass.dat", 4},
                        Case{"stage/event.dat", 4}, Case{"media/face.png", 0}, Case{"sound/Stage01.mp3", 0}}) {
    fs::remove_all(dir / "data");
    const fs::path data = copyOfData();
    std::ofstream(data / c.file, std::ios::binary | std::ios::app) << "\r\n";
    const Printed p = sim("--verify '" + replay.string() + "'", data);
    EXPECT_EQ(p.exitCode, c.exitCode) << c.file << ": " << p.err;
    if (c.exitCode == 4) {
      EXPECT_EQ(p.err.rfind("tessera-sim: recorded on data " + recorded + ", this data is ", 0), 0u) << p.err;
      EXPECT_EQ(p.err.find(recorded, 40), std::string::npos) << "this data's fingerprint is another: " << p.err;
    }
  }
}

TEST_F(SimVerify, ATableRanksTheVerifiedRunsByTimeAndListsTheOthers) {
  const fs::path runs = dir / "runs";
  fs::create_directories(runs);
  const std::string good = readFile(saved("good.txt"));
  // a shorter run of the same game: its first 120 passes and their checks
  std::string shorter = good.substr(0, good.find("200 right+z\n")) + "106 right+z\n";
  for (const std::string& line : {std::string("# check: 59 "), std::string("# check: 119 ")}) {
    const std::size_t at = good.find(line);
    ASSERT_NE(at, std::string::npos);
    shorter += good.substr(at, good.find('\n', at) + 1 - at);
  }
  std::string tampered = good;
  tampered.replace(tampered.find("\n200 right+z\n"), 13, "\n200 left+z\n");
  std::string other = good;
  other.replace(other.find("# data: ") + 8, 16, "0123456789abcdef");
  std::ofstream(runs / "b-good.txt", std::ios::binary) << good;
  std::ofstream(runs / "a-shorter.txt", std::ios::binary) << shorter;
  std::ofstream(runs / "c-tampered.txt", std::ios::binary) << tampered;
  std::ofstream(runs / "d-other.txt", std::ios::binary) << other;
  std::ofstream(runs / "e-unchecked.txt", std::ios::binary) << "# seed: 1\n10 -\n";
  std::ofstream(runs / "notes.md", std::ios::binary) << "not a replay\n";
  const Printed p = sim("--verify --table '" + runs.string() + "'");
  EXPECT_EQ(p.exitCode, 3) << p.err;
  std::vector<std::string> rows;
  std::istringstream in(p.out);
  for (std::string line; std::getline(in, line);) rows.push_back(line);
  ASSERT_EQ(rows.size(), 6u) << p.out;
  const std::string data = dataLineOf(good);
  EXPECT_EQ(rows[0], "rank  name             time        stage  data              verdict");
  EXPECT_EQ(rows[1], "1     a-shorter.txt    0:02.00     1      " + data + "  verified");
  EXPECT_EQ(rows[2], "2     b-good.txt       0:03.56     1      " + data + "  verified");
  EXPECT_EQ(rows[3].rfind("-     c-tampered.txt   -           -      " + data +
                              "  drifted: replay differs from its recording at pass 59",
                          0),
            0u)
      << rows[3];
  EXPECT_EQ(rows[4], "-     d-other.txt      -           -      0123456789abcdef  other data: recorded on data "
                     "0123456789abcdef, this data is " + data);
  EXPECT_EQ(rows[5].rfind("-     e-unchecked.txt  -           -      -                 refused: ", 0), 0u) << rows[5];
}

// The link is the replay deflated: inflated again, it is the file byte for byte. A replay too
// long for a link is refused with the advice to share the file.
TEST_F(SimVerify, ALinkIsTheReplayDeflatedWithinItsLimit) {
  const fs::path replay = saved("run.txt");
  Printed p = sim("--link '" + replay.string() + "'");
  ASSERT_EQ(p.exitCode, 0) << p.err;
  ASSERT_EQ(p.out.rfind("#replay=", 0), 0u) << p.out;
  ASSERT_EQ(p.out.back(), '\n');
  const std::string encoded = p.out.substr(8, p.out.size() - 9);
  std::string packed;
  unsigned bits = 0;
  int held = 0;
  for (char c : encoded) {
    const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    const char* at = std::strchr(alphabet, c);
    ASSERT_TRUE(at && c != '\0') << "not URL-safe base64: " << c;
    bits = bits << 6 | static_cast<unsigned>(at - alphabet);
    held += 6;
    if (held >= 8) {
      held -= 8;
      packed += static_cast<char>(bits >> held & 0xff);
    }
  }
  std::string text(1 << 20, '\0');
  z_stream z{};
  ASSERT_EQ(inflateInit2(&z, -15), Z_OK);
  z.next_in = reinterpret_cast<Bytef*>(packed.data());
  z.avail_in = static_cast<uInt>(packed.size());
  z.next_out = reinterpret_cast<Bytef*>(text.data());
  z.avail_out = static_cast<uInt>(text.size());
  EXPECT_EQ(inflate(&z, Z_FINISH), Z_STREAM_END);
  text.resize(text.size() - z.avail_out);
  inflateEnd(&z);
  EXPECT_EQ(text, readFile(replay));

  // pad words that do not compress: a link of more than 32 KiB
  std::string noisy = "# seed: 1\n";
  std::uint32_t x = 12345;
  for (int i = 0; i < 20000; ++i) {
    x = x * 1103515245u + 12345u;
    noisy += "1 " + std::to_string(x >> 4 & 0x3fff) + "\n";
  }
  p = sim("--link '" + script(noisy).string() + "'");
  EXPECT_EQ(p.exitCode, 2);
  EXPECT_EQ(p.out, "");
  EXPECT_NE(p.err.find("more than the 32768 a link may have; share the replay's file instead"), std::string::npos)
      << p.err;
}

}  // namespace
}  // namespace tess
