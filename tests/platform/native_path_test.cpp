// Paths in messages with the system's separators: on Windows every '/' a program joined a path
// with becomes '\', elsewhere a path is shown as it is. One table for both systems.
#include <gtest/gtest.h>

#include <string>

#include "platform/native_path.h"

namespace tess {
namespace {

TEST(NativePath, MessagesWriteTheSystemsSeparators) {
  const bool windows = pathSeparator() == '\\';
  struct Case {
    const char* path;
    const char* posix;
    const char* windows;
  };
  const Case cases[] = {
      {"C:\\Users\\kai\\AppData\\Local/Tessera/replays/tessera-1.txt",
       "C:\\Users\\kai\\AppData\\Local/Tessera/replays/tessera-1.txt",
       "C:\\Users\\kai\\AppData\\Local\\Tessera\\replays\\tessera-1.txt"},
      {"/home/kai/.local/share/tessera/replays", "/home/kai/.local/share/tessera/replays",
       "\\home\\kai\\.local\\share\\tessera\\replays"},
      {"stage/stages.dat", "stage/stages.dat", "stage\\stages.dat"},
      {"data", "data", "data"},
      {"", "", ""},
  };
  for (const Case& k : cases) EXPECT_EQ(nativePath(k.path), windows ? k.windows : k.posix) << k.path;
}

}  // namespace
}  // namespace tess
