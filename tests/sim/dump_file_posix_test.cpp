// The runner's dump file on a POSIX system: it gets its name only when the run keeps it and
// the rename works; whatever else happens, nothing is left under the temporary name.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "sim/dump_file.h"
#include "../support/scratch_dir.h"
#include "../support/files.h"

namespace tess {
namespace {

namespace fs = std::filesystem;

class DumpFileTest : public ::testing::Test {
protected:

  std::string leftovers() const {
    std::string names;
    for (const auto& e : fs::directory_iterator(dir))
      if (e.path().filename().string().find(".partial") != std::string::npos) names += e.path().filename().string();
    return names;
  }

  ScratchDir scratch{"dumpfile"};
  fs::path dir = scratch.path();
};

TEST_F(DumpFileTest, AKeptDumpIsNamedAndAnAbandonedOneLeavesNothing) {
  const fs::path target = dir / "d.jsonl";
  {
    DumpFile kept;
    ASSERT_TRUE(kept.open(target.string()));
    std::fputs("{\"pass\":0}\n", kept.file);
    EXPECT_FALSE(fs::exists(target)) << "no name before the end";
    EXPECT_EQ(kept.finish(true), 0);
  }
  EXPECT_EQ(readFile(target), "{\"pass\":0}\n");
  EXPECT_EQ(leftovers(), "");

  {
    DumpFile abandoned;
    ASSERT_TRUE(abandoned.open(target.string()));
    std::fputs("half", abandoned.file);
    abandoned.abandon();
  }
  EXPECT_EQ(readFile(target), "{\"pass\":0}\n") << "the earlier dump stands";
  EXPECT_EQ(leftovers(), "");
}

// The name is taken by a folder with something in it while the run writes: the rename fails,
// finish says so, and the temporary goes.
TEST_F(DumpFileTest, ARenameThatFailsLeavesNoTemporary) {
  const fs::path target = dir / "d.jsonl";
  DumpFile dump;
  ASSERT_TRUE(dump.open(target.string()));
  std::fputs("{\"pass\":0}\n", dump.file);
  fs::create_directories(target / "inside");
  EXPECT_NE(dump.finish(true), 0);
  EXPECT_EQ(leftovers(), "");
  EXPECT_TRUE(fs::is_directory(target / "inside"));
}

}  // namespace
}  // namespace tess
