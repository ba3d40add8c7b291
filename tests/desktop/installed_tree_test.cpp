// The installed game: `cmake --install` into a scratch DESTDIR puts every file where a desktop
// and a packager look for it, the installed runner finds the installed data from any working
// folder and plays as the build tree does, and Debian's validators accept the desktop entry
// and the AppStream metainfo.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>

#include "../sim/sim_run_support.h"
#include "run_command.h"
#include "platform/sdl/sdl_internal.h"

namespace {

namespace fs = std::filesystem;
using simtest::Json;
using desktoptest::Output;
using desktoptest::shellQuoted;
using desktoptest::runCommand;

// The result is relative to the install prefix and must stay so: at() joins it to the scratch
// prefix with the path operator /, which would throw the prefix away if the right side were
// absolute.
std::string games(const std::string& program) { return std::string(TESSERA_INSTALL_GAMESDIR) + "/" + program; }

// Width and height from a PNG's header; 0 x 0 when the file is no PNG.
std::pair<int, int> pngSize(const fs::path& p) {
  const std::string bytes = tess::readFile(p);
  // 24 bytes are the least that hold an 8-byte signature, the 4-byte length and 4-byte type of the
  // first chunk, then width and height. The reads at 16 and 20 below rely on this check.
  if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0 || bytes.compare(12, 4, "IHDR") != 0) return {0, 0};
  // PNG stores numbers with the high byte first: 00 00 01 00 becomes 256. Without the cast to
  // unsigned char, a byte of 0x80 or more could turn negative and spoil the bits already gathered.
  auto be32 = [&](std::size_t at) {
    int v = 0;
    for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
  };
  return {be32(16), be32(20)};
}

// The keys of a desktop file's [Desktop Entry] group.
std::map<std::string, std::string> desktopEntry(const fs::path& p) {
  std::map<std::string, std::string> keys;
  std::istringstream in(tess::readFile(p));
  bool inEntry = false;
  for (std::string line; std::getline(in, line);) {
    // Each group header switches collecting on or off, so a key of the same name in a later group
    // can't overwrite the entry's own.
    if (!line.empty() && line[0] == '[') inEntry = line == "[Desktop Entry]";
    // Only the first '=' splits the line, so a value may hold more of them. If a key is repeated
    // within the group, the last one stays.
    const std::size_t eq = line.find('=');
    if (inEntry && eq != std::string::npos) keys[line.substr(0, eq)] = line.substr(eq + 1);
  }
  return keys;
}

// Paths are taken relative to `root` so that two trees in different places compare equal. Folders
// are left out, so an empty one makes no difference. A missing root throws, which fails the
// calling test.
std::set<std::string> filesUnder(const fs::path& root) {
  std::set<std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(root))
    if (e.is_regular_file()) files.insert(fs::relative(e.path(), root).string());
  return files;
}

// The install runs once for the whole suite and its result is shared through static members. The
// tests may add files of their own to the scratch folder, but must leave the installed tree as it
// is, since the others read it too.
class InstalledTree : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    scratch = new simtest::ScratchDir("installed");
    // The tree gets its own subfolder, apart from the scripts and working folders that a test
    // writes into the scratch folder.
    const fs::path dest = scratch->path() / "dest";
    const Output install = runCommand("DESTDIR=" + shellQuoted(dest) + " " + shellQuoted(TESSERA_CMAKE) + " --install " +
                                      shellQuoted(TESSERA_BINARY_DIR) + " 2>&1");
    installLog = new std::string(install.out);
    installed = install.exitCode == 0;
    // relative_path() drops the leading slash: a prefix of /usr/local gives dest/usr/local. With
    // the slash kept, the join would yield /usr/local itself, and the tests would look at the real
    // system.
    prefix = new fs::path(dest / fs::path(TESSERA_INSTALL_PREFIX).relative_path());
  }
  static void TearDownTestSuite() {
    delete scratch;
    delete installLog;
    delete prefix;
  }
  // A fatal failure here keeps the test body from running, so no test goes on to examine a
  // half-installed tree; the installer's output says why.
  void SetUp() override { ASSERT_TRUE(installed) << *installLog; }

  static fs::path at(const std::string& relative) { return *prefix / relative; }

  static simtest::ScratchDir* scratch;
  static std::string* installLog;
  static fs::path* prefix;
  // Stays false if the install ended with another code than 0, was killed or never started,
  // because runCommand reports -1 for the last two.
  static bool installed;
};

simtest::ScratchDir* InstalledTree::scratch = nullptr;
std::string* InstalledTree::installLog = nullptr;
fs::path* InstalledTree::prefix = nullptr;
bool InstalledTree::installed = false;

TEST_F(InstalledTree, PutsEveryFileWhereADesktopAndAPackagerLook) {
  const std::string id = TESSERA_APP_ID;
  const std::vector<std::string> files = {games("tessera"), games("tessera-sim"), "share/applications/tessera.desktop", "share/metainfo/" + id + ".metainfo.xml",
        "share/man/man6/tessera.6.gz", "share/man/man6/tessera-sim.6.gz", "share/doc/tessera/README.md",
        "share/doc/tessera/LICENSE", "share/doc/tessera/data-format.md", "share/doc/tessera/copyright", "share/doc/tessera/changelog.gz"};
  for (const std::string& file : files)
    EXPECT_TRUE(fs::is_regular_file(at(file))) << file;
  // Execute permission for others is the bit looked at, since the player is rarely the user who
  // installed the game.
  for (const std::string& program : {games("tessera"), games("tessera-sim")})
    EXPECT_NE(fs::status(at(program)).permissions() & fs::perms::others_exec, fs::perms::none) << program;
  for (const int size : {16, 32, 48, 64, 128, 256}) {
    const std::string n = std::to_string(size);
    const std::string icon = "share/icons/hicolor/" + n + "x" + n + "/apps/tessera.png";
    EXPECT_EQ(pngSize(at(icon)), std::make_pair(size, size)) << icon;
  }
}

TEST_F(InstalledTree, HoldsTheWholeDataFolderAsShipped) {
  const fs::path shipped = fs::path(TESSERA_SOURCE_DIR) / "data", data = at("share/tessera");
  const std::set<std::string> want = filesUnder(shipped);
  // Comparing the two sets finds missing files as well as extra ones. It is an ASSERT because the
  // loop below reads each file from both trees.
  ASSERT_EQ(filesUnder(data), want);
  // EXPECT_TRUE on a comparison, not EXPECT_EQ, so that a failure prints the file's name and not
  // the contents of both files.
  for (const std::string& f : want) EXPECT_TRUE(tess::readFile(shipped / f) == tess::readFile(data / f)) << f;
}

TEST_F(InstalledTree, RunnerStartedElsewhereFindsTheInstalledDataAndPlaysAsTheBuildTreeDoes) {
  const std::string script = std::string(simtest::IntoPlayScript) + "40 right\n5 right+up+z\n20 -\n";
  std::ofstream(scratch->path() / "play.txt") << script;
  auto play = [&](const fs::path& sim, const std::string& dumpName) {
    // Each run starts in a new folder of its own. The dump's name is relative, so it lands there,
    // and the two runs can't overwrite each other's.
    const fs::path elsewhere = scratch->path() / ("cwd_" + dumpName);
    fs::create_directories(elsewhere);
    const Output run = runCommand("cd " + shellQuoted(elsewhere) + " && " + shellQuoted(sim) + " --no-render --input " +
                                  shellQuoted(scratch->path() / "play.txt") + " --dump " + dumpName + " 2>&1");
    // An ASSERT can't be used in a lambda that returns a value. After a failed run the code goes
    // on, and a dump that was not written gives an empty list.
    EXPECT_EQ(run.exitCode, 0) << run.out;
    std::vector<Json> passes;
    std::ifstream dump(elsewhere / dumpName);
    for (std::string line; std::getline(dump, line);) passes.push_back(Json::parse(line));
    return passes;
  };
  const std::vector<Json> installedRun = play(at(games("tessera-sim")), "installed.jsonl");
  // Guards the back() below, which is undefined on an empty vector.
  ASSERT_FALSE(installedRun.empty());
  const Json& last = installedRun.back();
  EXPECT_EQ(last["console"], Json::array()) << "the installed runner reported load errors";
  EXPECT_NE(last["player"]["Name"], "") << "the installed runner read no character sheet";
  EXPECT_EQ(installedRun, play(TESSERA_SIM, "built.jsonl"));
}

TEST_F(InstalledTree, DataCheckerStartedElsewhereFindsTheInstalledDataClean) {
  const Output check = runCommand("cd / && " + shellQuoted(at(games("tessera-sim"))) + " --check 2>&1");
  EXPECT_EQ(check.exitCode, 0) << check.out;
  EXPECT_NE(check.out.find("0 errors, 0 warnings"), std::string::npos) << check.out;
}

TEST_F(InstalledTree, DesktopEntryPassesTheValidatorAndNamesTheInstalledGame) {
  const fs::path entry = at("share/applications/tessera.desktop");
  const Output check = runCommand("desktop-file-validate " + shellQuoted(entry) + " 2>&1");
  EXPECT_EQ(check.exitCode, 0) << check.out;
  // The validator can print hints and still exit with 0, so silence is required as well.
  EXPECT_EQ(check.out, "") << "desktop-file-validate has remarks";
  const auto keys = desktopEntry(entry);
  // Exec must name the final location, without the scratch folder in front; the next check looks
  // for the same program inside the scratch tree. A missing key makes at() throw, which fails the
  // test.
  EXPECT_EQ(keys.at("Exec"), std::string(TESSERA_INSTALL_PREFIX) + "/" + games("tessera"));
  EXPECT_TRUE(fs::is_regular_file(at(games("tessera"))));
  EXPECT_TRUE(fs::is_regular_file(at("share/icons/hicolor/64x64/apps/" + keys.at("Icon") + ".png")));
  EXPECT_EQ(keys.at("StartupWMClass"), tess::WindowClass) << "the menu entry would not own the game's window";
}

TEST_F(InstalledTree, MetainfoPassesTheValidatorAndShowsTheReadmeScreenshots) {
  const fs::path metainfo = at("share/metainfo/" + std::string(TESSERA_APP_ID) + ".metainfo.xml");
  const Output check = runCommand("appstreamcli validate --no-net --pedantic " + shellQuoted(metainfo) + " 2>&1");
  EXPECT_EQ(check.exitCode, 0) << check.out;
  EXPECT_EQ(check.out.find("pedantic:"), std::string::npos) << check.out;
  const std::string xml = tess::readFile(metainfo);
  EXPECT_NE(xml.find("<id>" + std::string(TESSERA_APP_ID) + "</id>"), std::string::npos);
  EXPECT_NE(xml.find("<launchable type=\"desktop-id\">tessera.desktop</launchable>"), std::string::npos);
  const std::string readme = tess::readFile(fs::path(TESSERA_SOURCE_DIR) / "README.md");
  // Captures the bare file name from an address ending in /docs/, such as title.png. Names with
  // capitals or hyphens don't match.
  const std::regex image(R"(<image[^>]*>[^<]*/docs/([a-z0-9_]+\.png)</image>)");
  int screenshots = 0;
  for (auto it = std::sregex_iterator(xml.begin(), xml.end(), image); it != std::sregex_iterator(); ++it) {
    const std::string picture = (*it)[1];
    ++screenshots;
    EXPECT_TRUE(fs::is_regular_file(fs::path(TESSERA_SOURCE_DIR) / "docs" / picture)) << picture;
    EXPECT_NE(readme.find("(docs/" + picture + ")"), std::string::npos) << picture << " is not in the README";
  }
  // With no match the loop above checks nothing, so the count keeps the test from passing on an
  // empty list.
  EXPECT_GT(screenshots, 0);
}

TEST_F(InstalledTree, ManualPagesReadWithoutWarnings) {
  for (const std::string page : {"tessera.6.gz", "tessera-sim.6.gz"}) {
    // -ww turns on every groff warning and -z drops the formatted page, so whatever is still
    // printed is a complaint.
    const Output check = runCommand("zcat " + shellQuoted(at("share/man/man6/" + page)) +
                                    " | groff -man -Tutf8 -ww -z 2>&1");
    EXPECT_EQ(check.exitCode, 0) << page;
    EXPECT_EQ(check.out, "") << page;
  }
}

}  // namespace
