// The window program runs on the session layer alone: its binary holds none of the functions
// that the runner's own library (tessera_simlib: the dump file, --verify, --link) or the
// checker's (tessera_check) define, read with nm. Skipped where nm is missing.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace tess {
namespace {

// The names of the functions `file` defines in the game's namespace (nm's text symbols, global or
// local: an optimised link makes most of them local; demangled); nm's whole answer is read before
// it is looked at.
std::set<std::string> definedFunctions(const std::string& file) {
  const std::string command = "nm -C --defined-only '" + file + "' 2>/dev/null";
  std::string answer;
  if (std::FILE* nm = popen(command.c_str(), "r")) {
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, nm)) > 0;) answer.append(buffer, n);
    pclose(nm);
  }
  std::set<std::string> names;
  std::istringstream lines(answer);
  for (std::string line; std::getline(lines, line);) {
    // "ADDRESS T NAME", the address blank in an archive's undefined entries (not asked for)
    std::istringstream fields(line);
    std::string address, type;
    if (!(fields >> address >> type) || (type != "T" && type != "t")) continue;
    std::string name;
    std::getline(fields >> std::ws, name);
    if (name.rfind("tess::", 0) == 0) names.insert(name);
  }
  return names;
}

bool haveNm() { return std::system("command -v nm >/dev/null 2>&1") == 0; }

struct Library {
  const char* name;
  const char* file;
  const char* oneOfItsFunctions;  // so an empty reading is never taken for a clean binary
};

const Library RunnerAndChecker[] = {
    {"tessera_simlib", TESSERA_SIMLIB_FILE, "tess::verifyReplay"},
    {"tessera_check", TESSERA_CHECK_FILE, "tess::runDataCheck"},
};

TEST(WindowBinary, HoldsNoRunnerOrCheckerCode) {
  if (!haveNm()) GTEST_SKIP() << "no nm on this system";
  const std::set<std::string> window = definedFunctions(TESSERA_GAME);
  if (window.empty()) GTEST_SKIP() << "the window binary has no symbols to read (stripped)";
  // the session's own pass loop is the window's
  bool runsTheSession = false;
  for (const std::string& name : window) runsTheSession |= name.rfind("tess::runSessionPass(", 0) == 0;
  EXPECT_TRUE(runsTheSession) << "nm read the window binary, but not the session's pass loop in it";
  for (const Library& library : RunnerAndChecker) {
    const std::set<std::string> defined = definedFunctions(library.file);
    bool found = false;
    for (const std::string& name : defined) found |= name.rfind(std::string(library.oneOfItsFunctions) + "(", 0) == 0;
    if (!found) GTEST_SKIP() << library.name << ": nm reads no " << library.oneOfItsFunctions << " in " << library.file
                             << " (link-time objects)";
    std::vector<std::string> inWindow;
    for (const std::string& name : defined)
      if (window.count(name) > 0) inWindow.push_back(name);
    EXPECT_TRUE(inWindow.empty()) << "the window binary holds " << inWindow.size() << " of " << library.name
                                  << "'s functions, the first " << inWindow.front();
  }
}

}  // namespace
}  // namespace tess
