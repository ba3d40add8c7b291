// Paths in the programs' messages: as printable() writes any text (bytes that do not print as
// \xNN, a long one cut with "..."), with the system's separators; on Windows a '\' is the
// separator and stays one, where printable() would double it.
#include <gtest/gtest.h>

#include <string>

#include "platform/native_path.h"
#include "session/input_script.h"

namespace tess {
namespace {

TEST(PrintablePath, ShowsAPathWithTheSystemsSeparators) {
  const bool windows = pathSeparator() == '\\';
  struct Case {
    std::string path;
    std::size_t limit;
    std::string posix;
    std::string windows;
  };
  const Case cases[] = {
      {"Z:\\games\\tessera/replays/run.txt", 256, "Z:\\\\games\\\\tessera/replays/run.txt",
       "Z:\\games\\tessera\\replays\\run.txt"},
      {"/tmp/run.txt", 256, "/tmp/run.txt", "\\tmp\\run.txt"},
      {"C:\\tab\there\\run.txt", 256, "C:\\\\tab\\x09here\\\\run.txt", "C:\\tab\\x09here\\run.txt"},
      {"C:\\a\\b\\c.txt", 6, "C:\\\\a\\\\b...", "C:\\a\\b..."},
      {"run.txt", 256, "run.txt", "run.txt"},
  };
  for (const Case& k : cases) EXPECT_EQ(printablePath(k.path, k.limit), windows ? k.windows : k.posix) << k.path;
  // anything else keeps printable()'s escapes everywhere
  EXPECT_EQ(printable("a\\b/c"), "a\\\\b/c");
}

}  // namespace
}  // namespace tess
