// The game's command line: --help and --version print and end with 0 before any window opens
// (with no display at all, the game itself would fail to start), anything else is refused with
// one line on stderr and exit code 2, and nothing is printed on stdout then.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <string>

#include "run_command.h"

namespace {

using desktoptest::shellQuoted;
using desktoptest::runCommand;

struct Case {
  const char* arguments;
  int exitCode;
  const char* stdoutHas;  // nullptr: stdout stays empty
  const char* stderrHas;  // nullptr: stderr stays empty
};

constexpr Case Cases[] = {
    {"--help", 0, "--version", nullptr},
    {"-h", 0, "Usage: tessera", nullptr},
    {"--version", 0, "tessera " TESSERA_VERSION "\n", nullptr},
    {"--windowed", 2, nullptr, "tessera: The following argument was not expected: --windowed"},
    {"--fullscreen --bogus", 2, nullptr, "--bogus"},
    {"stage2", 2, nullptr, "not expected: stage2"},
    {"--version --bogus", 2, nullptr, "--bogus"},
    {"-x", 2, nullptr, "-x"},
    {"--replay ''", 2, nullptr, "tessera: --replay needs a name, and '' is empty"},
    {"--scale 2", 2, nullptr, "--scale is fit or whole, not '2'"},
    {"--scale", 2, nullptr, "--scale"},
    {"--scale whole --version", 0, "tessera " TESSERA_VERSION "\n", nullptr},
    {"--stage ''", 2, nullptr, "tessera: --stage needs a value, and '' is empty"},
    {"--at ''", 2, nullptr, "tessera: --at needs a value, and '' is empty"},
    {"--stage 3 --at ''", 2, nullptr, "tessera: --at needs a value, and '' is empty"},
    // A replay line that does not read: its file and line, and no window.
    {"--replay " TESSERA_SOURCE_DIR "/tests/desktop/replays/unreadable_check.txt", 2, nullptr,
     "tests/desktop/replays/unreadable_check.txt:3: '# check:' takes PASS HASH"},
    {"--replay " TESSERA_SOURCE_DIR "/tests/desktop/replays/unreadable_stage.txt", 2, nullptr,
     "tests/desktop/replays/unreadable_stage.txt:2: '# stage:' takes N or N at COL,ROW"},
    {"--replay " TESSERA_SOURCE_DIR "/tests/desktop/replays/three_passes.txt --stage 3", 2, nullptr,
     "--replay starts where its '# stage:' header says; leave out --stage"},
    // A refused argument is shown escaped: no terminal control byte reaches stderr.
    {"\"$(printf 'x\\033[2Jy')\"", 2, nullptr, "not expected: x\\x1b[2Jy"},
};

class GameCommandLine : public ::testing::TestWithParam<Case> {};

TEST_P(GameCommandLine, AnswersWithoutOpeningAWindow) {
  const Case& c = GetParam();
  const std::string err = ::testing::TempDir() + "tessera_cli_stderr_" + std::to_string(::getpid()) + ".txt";
  // No display: had the game tried to start, it would end with "cannot open a display".
  const auto run = runCommand("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + shellQuoted(TESSERA_GAME) + " " +
                              c.arguments + " 2>" + shellQuoted(err));
  const std::string errText = desktoptest::runCommand("cat " + shellQuoted(err)).out;
  std::filesystem::remove(err);
  EXPECT_EQ(run.exitCode, c.exitCode) << errText;
  if (c.stdoutHas)
    EXPECT_NE(run.out.find(c.stdoutHas), std::string::npos) << run.out;
  else
    EXPECT_EQ(run.out, "");
  if (c.stderrHas) {
    EXPECT_NE(errText.find(c.stderrHas), std::string::npos) << errText;
    EXPECT_EQ(errText.find('\n'), errText.size() - 1) << "the refusal is not one line: " << errText;
  } else {
    EXPECT_EQ(errText, "");
  }
}

std::string caseName(const ::testing::TestParamInfo<Case>& info) {
  std::string name;
  for (const char* p = info.param.arguments; *p; ++p)
    if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
  return name;
}

INSTANTIATE_TEST_SUITE_P(Arguments, GameCommandLine, ::testing::ValuesIn(Cases), caseName);

// The program alone, with no data folder anywhere it looks: one line names the folder it wanted,
// and the game ends before it opens a window (with no display given, that would be the complaint).
TEST(GameWithoutData, SaysWhichFolderIsMissingAndEnds) {
  const std::filesystem::path dir = ::testing::TempDir() + "tessera_no_data_" + std::to_string(::getpid());
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::filesystem::copy_file(TESSERA_GAME, dir / "tessera");
  const auto run = runCommand("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + shellQuoted((dir / "tessera").string()) +
                              " 2>&1");
  std::filesystem::remove_all(dir);
  if (run.out.find("missing") == std::string::npos && std::filesystem::exists("/usr/local/share/tessera"))
    GTEST_SKIP() << "an installed game's data folder is found";
  EXPECT_EQ(run.exitCode, 1) << run.out;
  EXPECT_EQ(run.out, "tessera: its data folder is missing: " + (dir / "data").string() +
                         " is not there (unpack the whole game, data folder and all)\n");
}

}  // namespace
