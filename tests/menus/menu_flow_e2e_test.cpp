// The whole menu flow through the headless runner: title, magic screen, play, pause, status,
// config, back to the title with "OK", a second game with the slots kept, and "End" with "OK".
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// One line of the input script: the same keys held for a number of passes. The label is how the
// test later finds the state dumped at the end of the step.
struct Step {
  const char* label;  // "" for the release frames between presses
  // "-" stands for no key.
  const char* keys;
  int count;
};

// Every press is one pass with its key followed by one pass with no key.
const std::vector<Step> Flow = {
    {"title", "-", 3},
    {"start", "z", 1}, {"", "-", 1},
    {"heal1", "z", 1}, {"", "-", 1},
    {"heal2", "z", 1}, {"", "-", 1},
    {"toJumpUp", "right", 1}, {"", "-", 1},
    {"jumpUp", "z", 1}, {"", "-", 1},
    {"toHeal", "left", 1}, {"", "-", 1},
    {"toOk", "up", 1}, {"", "-", 1},
    {"ok", "z", 1},
    {"playing", "-", 10},
    {"pause", "esc", 1}, {"paused", "-", 1},
    {"status", "z", 1}, {"statusShown", "-", 2},
    {"statusBack", "esc", 1}, {"", "-", 1},
    {"toConfig", "down", 1}, {"", "-", 1},
    {"config", "z", 1}, {"", "-", 1},
    {"musicUpAtTop", "right", 1}, {"", "-", 1},
    {"musicDown", "left", 1}, {"", "-", 1},
    {"configBack", "esc", 1}, {"", "-", 1},
    {"toTitle", "down", 1}, {"", "-", 1},
    {"title?", "z", 1}, {"dialogShown", "-", 1},
    {"titleOk", "z", 1}, {"", "-", 1},
    {"startAgain", "z", 1}, {"", "-", 1},
    {"okAgain", "z", 1},
    {"playingAgain", "-", 5},
    {"pauseAgain", "esc", 1}, {"", "-", 1},
    {"toEnd", "down", 1}, {"", "-", 1},
    {"end?", "z", 1}, {"", "-", 1},
    {"endOk", "z", 1},
    {"after", "-", 5},
};

// SetUp writes Flow as a script, runs the headless program on it once and loads its dump; the test
// body then only reads the recorded passes by label. Nothing is driven from the test while the
// program runs.
class MenuFlowE2eTest : public ::testing::Test {
protected:
  // Stays empty until the game data is found, which TearDown relies on.
  fs::path dir;
  std::map<std::string, long> lastPassOf;  // label -> the last pass of its step
  // One entry for each line of the dump, so the index is the pass number counted from 0.
  std::vector<Json> passes;
  // Stays -1 if the program did not end by a normal exit.
  int exitCode = -1;

  void SetUp() override {
    const fs::path data = fs::path(TESSERA_BINARY_DIR) / "data";
    // Skips before dir is set; TearDown still runs after a skip and then has nothing to remove.
    if (!fs::exists(data / "chara" / "chara.dat")) GTEST_SKIP() << "no game data in " << data;
    // The process id keeps test processes running at the same time out of each other's files.
    dir = fs::temp_directory_path() / ("tessera_menu_flow_" + std::to_string(::getpid()));
    fs::create_directories(dir);

    std::ostringstream script;
    long pass = 0;
    for (const Step& s : Flow) {
      script << s.count << ' ' << s.keys << '\n';
      pass += s.count;
      // Counts passes from 0: "title" takes 3 and ends at pass 2, "start" is pass 3, its release
      // pass 4, and "heal1" pass 5. Labels have to be unique, since a repeated one would overwrite
      // the earlier pass; hence "title" and "title?".
      if (s.label[0] != '\0') lastPassOf[s.label] = pass - 1;
    }
    // The temporary stream is closed at the end of this statement, so the script is complete on
    // disk before the program starts.
    std::ofstream(dir / "flow.txt") << script.str();

    // The single quotes keep a path with spaces together as one argument in the shell.
    const std::string command = std::string("'") + TESSERA_SIM + "' --data '" + data.string() + "' --input '" +
                                (dir / "flow.txt").string() + "' --dump '" + (dir / "dump.jsonl").string() + "'";
    // Waits for the program to end, so the dump can be read straight after. The result is a wait
    // status, from which the exit code has to be extracted.
    const int status = std::system(command.c_str());
    exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;

    std::ifstream dump(dir / "dump.jsonl");
    for (std::string line; std::getline(dump, line);) passes.push_back(Json::parse(line));
  }

  void TearDown() override {
    if (!dir.empty()) fs::remove_all(dir);
  }

  // An unknown label throws. A pass beyond the end of the dump, as after a run that stopped early,
  // is recorded as a failure and answered with an empty object.
  const Json& at(const std::string& label) {
    const long pass = lastPassOf.at(label);
    EXPECT_LT(pass, static_cast<long>(passes.size())) << label;
    // Static because a reference to it is returned and has to outlive the call.
    static const Json none = Json::object();
    if (pass >= static_cast<long>(passes.size())) return none;
    return passes[static_cast<std::size_t>(pass)];
  }

  static std::vector<std::string> started(const Json& pass) {
    return pass["sound"]["started"].get<std::vector<std::string>>();
  }
  // A slot without a magic has a null name in the dump and is listed as "-".
  static std::vector<std::string> slotNames(const Json& pass) {
    std::vector<std::string> out;
    for (const Json& s : pass["magicSlots"]) out.push_back(s["name"].is_null() ? "-" : s["name"].get<std::string>());
    return out;
  }
};

using Sounds = std::vector<std::string>;

TEST_F(MenuFlowE2eTest, TitleMagicPlayPauseScreensTitleAndEnd) {
  // Checked first, because the remaining checks mean little without a completed run and its dump.
  ASSERT_EQ(exitCode, 0);
  ASSERT_FALSE(passes.empty());

  // The dump gives states as plain numbers: in this flow 1 is the title, 5 the magic screen and 2
  // play.
  EXPECT_EQ(at("title")["GameState"], 1);

  const Json& start = at("start");
  EXPECT_EQ(start["GameState"], 5);
  EXPECT_EQ(start["menus"]["magic"]["open"], 1);
  EXPECT_EQ(started(start), Sounds{"effect"});
  EXPECT_EQ(start["player"]["Life"], start["player"]["Maxlife"]);

  EXPECT_EQ(slotNames(at("heal1")), (std::vector<std::string>{"Heal", "-", "-"}));
  EXPECT_EQ(started(at("heal1")), Sounds{"effect"});
  EXPECT_EQ(at("toJumpUp")["menus"]["magic"]["description"], "ジャンプ力を上昇");
  // "heal2" filled slot 1 in between, so JumpUp goes to slot 2, the last empty one.
  EXPECT_EQ(slotNames(at("jumpUp")), (std::vector<std::string>{"Heal", "Heal", "JumpUp"}));
  // The cursor went left to (0, 0), and one step up from there wraps to "OK" in row 3.
  EXPECT_EQ(at("toOk")["menus"]["magic"]["cursorColumn"], 0);
  EXPECT_EQ(at("toOk")["menus"]["magic"]["cursorRow"], 3);

  const Json& ok = at("ok");
  EXPECT_EQ(ok["GameState"], 2);
  EXPECT_EQ(ok["playRunning"], 1);
  EXPECT_EQ(ok["playStarted"], 1);
  // The music alone: the confirm that starts play must not add the effect sound.
  EXPECT_EQ(started(ok), Sounds{"bgm"});

  const Json& pause = at("pause");
  EXPECT_EQ(pause["playRunning"], 0);
  EXPECT_EQ(pause["menus"]["pause"]["open"], 1);
  EXPECT_EQ(started(pause), Sounds{"effect"});

  // Opening a sub-screen is silent, while closing it with the pause key plays the effect.
  const Json& status = at("status");
  EXPECT_EQ(status["menus"]["status"]["open"], 1);
  EXPECT_EQ(status["menus"]["pause"]["childOpen"], 1);
  EXPECT_TRUE(started(status).empty());
  EXPECT_EQ(at("statusShown")["menus"]["status"]["open"], 1);

  const Json& statusBack = at("statusBack");
  EXPECT_EQ(statusBack["menus"]["status"]["open"], 0);
  EXPECT_EQ(statusBack["menus"]["pause"]["open"], 1);
  EXPECT_EQ(statusBack["menus"]["pause"]["cursorRow"], 0);
  EXPECT_EQ(statusBack["playRunning"], 0);
  EXPECT_EQ(started(statusBack), Sounds{"effect"});

  const Json& config = at("config");
  EXPECT_EQ(config["menus"]["config"]["open"], 1);
  EXPECT_EQ(config["menus"]["config"]["cursorColumn"], 1);
  EXPECT_TRUE(started(config).empty());
  // The level is already at its top of 12, so "right" leaves it there; one "left" then gives 11.
  EXPECT_EQ(at("musicUpAtTop")["sound"]["bgmLevel"], 12);
  EXPECT_EQ(at("musicDown")["sound"]["bgmLevel"], 11);
  EXPECT_TRUE(started(at("musicDown")).empty());

  const Json& configBack = at("configBack");
  EXPECT_EQ(configBack["menus"]["config"]["open"], 0);
  EXPECT_EQ(configBack["menus"]["pause"]["open"], 1);
  EXPECT_EQ(configBack["menus"]["pause"]["cursorRow"], 1);
  EXPECT_EQ(started(configBack), Sounds{"effect"});

  const Json& asked = at("title?");
  EXPECT_EQ(asked["menus"]["confirm"]["open"], 1);
  EXPECT_EQ(started(asked), Sounds{"effect"});
  // The dialog is still open here, but its opening sound was started on the previous pass and must
  // not repeat.
  EXPECT_TRUE(started(at("dialogShown")).empty());

  const Json& titleOk = at("titleOk");
  EXPECT_EQ(titleOk["GameState"], 1);
  EXPECT_EQ(titleOk["menus"]["pause"]["open"], 0);
  EXPECT_EQ(titleOk["menus"]["confirm"]["open"], 0);
  EXPECT_EQ(titleOk["playRunning"], 0);
  EXPECT_EQ(started(titleOk), Sounds{"effect"});

  // Slots and music level outlive the return to the title. The magic cursor is still on "OK" too,
  // which is why "okAgain" needs no arrow presses.
  const Json& again = at("startAgain");
  EXPECT_EQ(again["GameState"], 5);
  EXPECT_EQ(slotNames(again), (std::vector<std::string>{"Heal", "Heal", "JumpUp"}));
  EXPECT_EQ(again["sound"]["bgmLevel"], 11);

  const Json& okAgain = at("okAgain");
  EXPECT_EQ(okAgain["GameState"], 2);
  EXPECT_EQ(okAgain["playRunning"], 1);
  EXPECT_EQ(started(okAgain), Sounds{"bgm"});

  // From "Title" in row 2, a single "down" reaches "End".
  EXPECT_EQ(at("pauseAgain")["menus"]["pause"]["cursorRow"], 2);  // where it was left

  const Json& endAsked = at("end?");
  EXPECT_EQ(endAsked["menus"]["confirm"]["open"], 1);
  // Asking is not quitting: the request is raised by the dialog's "OK".
  EXPECT_EQ(endAsked["quitRequest"], 0);

  // Flow still holds five passes after this one; the dump has to end here without them.
  const Json& endOk = at("endOk");
  EXPECT_EQ(endOk["quitRequest"], 1);
  EXPECT_EQ(started(endOk), Sounds{"effect"});
  // the run ends after the pass that asked for it
  EXPECT_EQ(passes.back()["pass"], lastPassOf.at("endOk"));
}

}  // namespace
