// Script files on a POSIX system: only a regular file within the size bound is read as a script
// (not a device, a FIFO or a folder).
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/file_bounds.h"
#include "session/input_script.h"

namespace tess {
namespace {

// Only a regular file within the size bound is read as a script, at once and without reading
// what is too large; the fault names the file and no line.
TEST(InputScript, WhatIsNotARegularFileOrTooLargeIsRefused) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("tessera_script_files_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "folder");
  std::ofstream(dir / "good.txt") << "# seed: 3\n2 z\n";
  ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
  // A sparse file one byte past the bound: holes take no disk, and nothing of it is read.
  std::ofstream(dir / "huge.txt").close();
  fs::resize_file(dir / "huge.txt", ScriptFileLimit + 1);
  struct Case {
    std::string path;
    const char* mentions;
  };
  const std::vector<Case> cases = {
      {"/dev/zero", "not a regular file but a device"},
      {(dir / "pipe").string(), "not a regular file but a FIFO"},
      {(dir / "folder").string(), "not a regular file but a folder"},
      {(dir / "missing.txt").string(), "No such file"},
      {(dir / "huge.txt").string(), "134217729 bytes, more than the 134217728 bytes allowed"},
  };
  for (const Case& c : cases) {
    InputScript script;
    ScriptError error;
    EXPECT_FALSE(readInputScriptFile(c.path, script, error)) << c.path;
    EXPECT_EQ(error.line, 0) << c.path;
    EXPECT_NE(error.what.find(c.mentions), std::string::npos) << c.path << " gave: " << error.what;
    EXPECT_EQ(describeScriptError(c.path, error), c.path + ": " + error.what);
  }
  InputScript script;
  ScriptError error;
  ASSERT_TRUE(readInputScriptFile((dir / "good.txt").string(), script, error)) << error.what;
  EXPECT_EQ(script.totalPasses, 2);
  EXPECT_EQ(script.seed, 3u);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace tess
