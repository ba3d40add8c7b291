// The line reader: CR LF, cut lines, Shift-JIS pairs, end of file.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/backend.h"

namespace tess {
namespace {

// Each call gets the same pos, so a read goes on where the last one stopped, until a negative
// count ends the loop. The guard of 100 keeps a reader that never reports its end from hanging the
// test.
std::vector<std::string> readAll(const std::string& text, int size) {
  std::vector<unsigned char> bytes(text.begin(), text.end());
  std::size_t pos = 0;
  std::vector<std::string> lines;
  char buf[512];
  for (int guard = 0; guard < 100; ++guard) {
    int n = readLineFrom(bytes, pos, buf, size);
    if (n < 0) break;
    EXPECT_EQ(n, static_cast<int>(std::strlen(buf)));
    lines.emplace_back(buf);
  }
  return lines;
}

struct LineCase {
  const char* name;
  std::string text;
  int size;
  std::vector<std::string> lines;
};

TEST(LineReader, Table) {
  const std::string seventy(70, 'a');
  // The size counts the closing NUL: 60 takes 59 characters, so 70 come as 59 and 11. With 4,
  // "011" fills the buffer before its CR LF, and the next read finds only that line end.
  const std::vector<LineCase> cases = {
      {"crlf lines", "ab\r\ncd\r\n", 60, {"ab", "cd"}},
      {"last line without end", "ab\r\ncd", 60, {"ab", "cd"}},
      {"empty lines", "\r\n\r\nx\r\n", 60, {"", "", "x"}},
      {"lone LF is no line end", "a\nb\r\n", 60, {"a\nb"}},
      {"70 bytes through 60", seventy + "\r\n", 60, {std::string(59, 'a'), std::string(11, 'a')}},
      {"three chars in 4 bytes leave an empty line", "011\r\n111\r\n", 4, {"011", "", "111", ""}},
      {"nine chars without breaks", "011111111", 4, {"011", "111", "111"}},
      {"empty file", "", 60, {}},
  };
  for (const LineCase& c : cases) EXPECT_EQ(readAll(c.text, c.size), c.lines) << c.name;
}

TEST(LineReader, ShiftJisPairIsNeverSplit) {
  // 'a' 'b' then a two-byte character (0x82 0xA0) straddling the cut of a 4-byte buffer.
  const std::string text = "ab\x82\xA0z\r\n";
  // After "ab" one byte is free, too few for the pair, so it moves whole to the next line; with
  // 'z' it fills that one, and the CR LF makes a third, empty line.
  EXPECT_EQ(readAll(text, 4), (std::vector<std::string>{"ab", "\x82\xA0z", ""}));
  EXPECT_EQ(readAll(text, 5), (std::vector<std::string>{"ab\x82\xA0", "z"}));
}

TEST(LineReader, EndOfFileLeavesBufferUntouched) {
  std::vector<unsigned char> bytes{'x'};
  std::size_t pos = 0;
  char buf[8];
  ASSERT_EQ(readLineFrom(bytes, pos, buf, 8), 1);
  // A marker text, so that any write by the failing read shows.
  std::strcpy(buf, "keep");
  EXPECT_EQ(readLineFrom(bytes, pos, buf, 8), -1);
  EXPECT_STREQ(buf, "keep");
}

TEST(DataPath, BackslashesAndRoot) {
  EXPECT_EQ(resolveDataPath("/d", "chara\\chara.dat"), "/d/chara/chara.dat");
  EXPECT_EQ(resolveDataPath("/d/", "stage\\event.dat"), "/d/stage/event.dat");
  EXPECT_EQ(resolveDataPath("/d", "/abs/x.png"), "/abs/x.png");
}

}  // namespace
}  // namespace tess
