// Where the programs look for their data: data/ beside the program (a build tree), then
// ../share/tessera beside it (an installed tree), then the folder the build was configured to
// install into; the first that exists wins, and with none the error names the first.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/sdl/sdl_backend.h"

namespace tess {
namespace {

namespace fs = std::filesystem;

// The path with the system's own separators ('\\' on Windows, where '/' works as well).
std::string preferred(const std::string& path) { return fs::path(path).make_preferred().string(); }

struct Case {
  const char* name;
  bool besideProgram, installedTree, configuredPrefix;
  const char* found;  // relative to the scratch folder
};

constexpr Case Cases[] = {
    {"AllThree", true, true, true, "bin/data"},
    {"InstalledAndPrefix", false, true, true, "bin/../share/tessera"},
    {"PrefixOnly", false, false, true, "prefix/share/tessera"},
    {"None", false, false, false, "bin/data"},
    {"BuildTreeAndPrefix", true, false, true, "bin/data"},
};

class DataRootFolders : public ::testing::Test {
protected:
  void SetUp() override {
    fs::remove_all(root);
    fs::create_directories(root / "bin");
  }
  void TearDown() override { fs::remove_all(root); }
  const fs::path root = fs::temp_directory_path() / ("tessera_data_root_" + std::to_string(::getpid()));
};

class DataRoot : public DataRootFolders, public ::testing::WithParamInterface<Case> {};

TEST_P(DataRoot, IsTheFirstFolderThatExists) {
  const Case& c = GetParam();
  if (c.besideProgram) fs::create_directories(root / "bin" / "data");
  if (c.installedTree) fs::create_directories(root / "share" / "tessera");
  if (c.configuredPrefix) fs::create_directories(root / "prefix" / "share" / "tessera");
  EXPECT_EQ(preferred(findDataRoot((root / "bin").string(), (root / "prefix" / "share" / "tessera").string())),
            preferred((root / c.found).string()));
}

TEST_F(DataRootFolders, AFileOfThatNameIsNoDataFolder) {
  std::FILE* f = std::fopen((root / "bin" / "data").string().c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fclose(f);
  fs::create_directories(root / "share" / "tessera");
  EXPECT_EQ(preferred(findDataRoot((root / "bin").string(), "")), preferred((root / "bin/../share/tessera").string()));
}

INSTANTIATE_TEST_SUITE_P(Layouts, DataRoot, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tess
