// The desktop icons under desktop/icons are what the generator makes from the hero's portrait,
// byte for byte, at every size a desktop's icon theme asks for.
#include "content_files.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>

namespace fs = std::filesystem;

// Runs the generator into a scratch folder, then checks the committed and fresh trees in two
// steps: the same set of file paths, then equal bytes file by file.
TEST(IconsTest, GeneratorRebuildsTheCommittedIconsExactly) {
  const fs::path committed = fs::path(TESSERA_SOURCE_DIR) / "desktop" / "icons";
  const fs::path fresh = fs::temp_directory_path() / ("tessera-icons-" + std::to_string(::getpid()));
  // A failed ASSERT below returns before the final cleanup, so a leftover folder under a reused
  // process id could still hold old files.
  fs::remove_all(fresh);
  const std::string cmd = std::string("'") + TESSERA_GEN_ASSETS + "' --icons '" + fresh.string() + "'";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  std::set<std::string> want;
  for (const int size : {16, 32, 48, 64, 128, 256})
    want.insert("hicolor/" + std::to_string(size) + "x" + std::to_string(size) + "/apps/tessera.png");
  // Comparing whole sets makes a stray extra file fail as well as a missing one.
  for (const fs::path& root : {committed, fresh}) {
    std::set<std::string> got;
    for (const auto& e : fs::recursive_directory_iterator(root))
      if (e.is_regular_file()) got.insert(fs::relative(e.path(), root).string());
    EXPECT_EQ(got, want) << root;
  }
  for (const auto& f : want) {
    std::string a, b;
    ASSERT_TRUE(content::readBytes((committed / f).string(), a)) << f;
    ASSERT_TRUE(content::readBytes((fresh / f).string(), b)) << f;
    // Comparing inside EXPECT_TRUE keeps raw PNG bytes out of the failure message, which EXPECT_EQ
    // would print.
    EXPECT_TRUE(a == b) << f << " differs from what the generator writes (run tessera-gen-assets --icons desktop/icons)";
  }
  fs::remove_all(fresh);
}
