// Script files on Windows: only a plain file within the size bound is read as a script (not the
// NUL device or a folder); the fault names the file and no line; a script in a folder whose name
// is not ASCII, with CR LF line ends, reads.
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/file_bounds.h"
#include "session/input_script.h"

namespace tess {
namespace {

TEST(InputScript, WhatIsNotAPlainFileOrTooLargeIsRefused) {
  namespace fs = std::filesystem;
  const fs::path dir =
      fs::temp_directory_path() / (L"tessera_script_files_\u00e9" + std::to_wstring(::GetCurrentProcessId()));
  fs::remove_all(dir);
  fs::create_directories(dir / "folder");
  std::ofstream(dir / "good.txt", std::ios::binary) << "# seed: 3\r\n2 z\r\n";
  std::ofstream(dir / "huge.txt").close();
  fs::resize_file(dir / "huge.txt", ScriptFileLimit + 1);
  const std::u8string u8 = dir.u8string();
  const std::string utf8(u8.begin(), u8.end());
  struct Case {
    std::string path;
    const char* mentions;
  };
  const std::vector<Case> cases = {
      {"NUL", "not a regular file but a device"},
      {utf8 + "/folder", "not a regular file but a folder"},
      {utf8 + "/missing.txt", "No such file"},
      {utf8 + "/huge.txt", "134217729 bytes, more than the 134217728 bytes allowed"},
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
