// The generator in tools/ rebuilds every shipped data file byte for byte.
#include "content_files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

namespace fs = std::filesystem;

// Runs the generator into a temporary folder, compares the two sets of relative paths, then
// compares the bytes of the shipped files with their rebuilt twins.
TEST(RegenerateTest, GeneratorRebuildsTheShippedFilesExactly) {
  const fs::path shipped = fs::path(TESSERA_SOURCE_DIR) / "data";
  // The process id keeps two runs at the same time out of one another's folder.
  const fs::path fresh = fs::temp_directory_path() / ("tessera-regen-" + std::to_string(::getpid()));
  // Files left under the same name by an earlier run would show up as extra paths in the listing.
  fs::remove_all(fresh);
  const std::string cmd = std::string("'") + TESSERA_GEN_ASSETS + "' --out '" + fresh.string() + "'";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  auto listing = [](const fs::path& root) {
    std::set<std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(root))
      if (e.is_regular_file()) files.insert(fs::relative(e.path(), root).string());
    return files;
  };
  const auto want = listing(shipped), got = listing(fresh);
  EXPECT_EQ(want, got);
  for (const auto& f : want) {
    std::string a, b;
    ASSERT_TRUE(content::readBytes((shipped / f).string(), a)) << f;
    // A missing file is recorded without ending the test, so the files after it are still
    // compared.
    if (!content::readBytes((fresh / f).string(), b)) {
      ADD_FAILURE() << "not regenerated: " << f;
      continue;
    }
    EXPECT_TRUE(a == b) << f << " differs from what the generator writes (run tessera-gen-assets --out data)";
  }
  fs::remove_all(fresh);
}
