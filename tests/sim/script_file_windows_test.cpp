// Script files on Windows: only a plain file on a disk is read as a script (not the NUL device or
// a folder); the fault names the file and no line; a UTF-8 path outside ASCII reads.
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "sim/input_script.h"

namespace tess {
namespace {

TEST(InputScript, WhatIsNotAPlainFileIsRefused) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / (L"tessera_script_files_\u00e9" + std::to_wstring(::GetCurrentProcessId()));
  fs::remove_all(dir);
  fs::create_directories(dir / "folder");
  std::ofstream(dir / "good.txt") << "# seed: 3\r\n2 z\r\n";
  const std::string utf8 = reinterpret_cast<const char*>(dir.u8string().c_str());
  struct Case {
    std::string path;
    const char* mentions;
  };
  const std::vector<Case> cases = {
      {"NUL", "not a regular file"},
      {utf8 + "/folder", "is a directory"},
      {utf8 + "/missing.txt", "cannot read the script"},
  };
  for (const Case& c : cases) {
    InputScript script;
    ScriptError error;
    EXPECT_FALSE(readInputScriptFile(c.path, script, error)) << c.path;
    EXPECT_EQ(error.line, 0) << c.path;
    EXPECT_NE(error.what.find(c.mentions), std::string::npos) << c.path << " gave: " << error.what;
  }
  InputScript script;
  ScriptError error;
  ASSERT_TRUE(readInputScriptFile(utf8 + "/good.txt", script, error)) << error.what;
  EXPECT_EQ(script.totalPasses, 2);
  EXPECT_EQ(script.seed, 3u);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace tess
