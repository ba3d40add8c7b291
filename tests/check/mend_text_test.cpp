// What --fix makes of one text: a table of texts mended or left (LF, mixed line ends, UTF-8 that
// maps, UTF-8 with a character Shift-JIS lacks, a clean file), and converted text that reads back
// through the game's reader as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "check/data_fix.h"
#include "platform/platform.h"

namespace tess {
namespace {

std::string joined(const std::vector<std::string>& parts) {
  std::string all;
  for (const std::string& p : parts) all += (all.empty() ? "" : " | ") + p;
  return all;
}

// カイ in UTF-8 and in CP932; the game's name for its hero.
const std::string KaiUtf8 = "\xE3\x82\xAB\xE3\x82\xA4";
const std::string KaiCp932 = "\x83\x4A\x83\x43";
// 😀 has no Shift-JIS code.
const std::string Emoji = "\xF0\x9F\x98\x80";

TEST(MendText, EachKindOfTextIsMendedOrLeftAsItWas) {
  struct Case {
    const char* what;
    std::string in;
    bool encoding;
    std::string out;
    const char* mended;  // the clauses, joined with " | "
    const char* left;
  };
  const Case cases[] = {
      {"LF line ends", "[Chara]\nJump=9\n", true, "[Chara]\r\nJump=9\r\n", "2 LF line ends to CR LF", ""},
      {"mixed line ends", "a=1\r\nb=2\nc=3\r\n", true, "a=1\r\nb=2\r\nc=3\r\n", "1 LF line end to CR LF", ""},
      {"no line end after the last line", "a=1\r\nb=2", false, "a=1\r\nb=2\r\n", "CR LF after the last line", ""},
      {"UTF-8 that maps", "Name=" + KaiUtf8 + "\r\n", true, "Name=" + KaiCp932 + "\r\n",
       "UTF-8 to Shift-JIS (2 characters)", ""},
      {"UTF-8 with its mark and LF", "\xEF\xBB\xBFName=" + KaiUtf8 + "\n", true, "Name=" + KaiCp932 + "\r\n",
       "UTF-8 to Shift-JIS (2 characters) | the UTF-8 mark at its start taken out | 1 LF line end to CR LF", ""},
      {"UTF-8 with a character Shift-JIS lacks", "a=1\r\nName=" + KaiUtf8 + Emoji + "\r\n", true,
       "a=1\r\nName=" + KaiUtf8 + Emoji + "\r\n", "",
       "UTF-8 kept: '\xF0\x9F\x98\x80' on line 2 has no Shift-JIS code"},
      {"already clean", "Name=" + KaiCp932 + "\r\nJump=9\r\n", true, "Name=" + KaiCp932 + "\r\nJump=9\r\n", "", ""},
      {"a map: its text is not converted", "01" + KaiUtf8 + "\n", false, "01" + KaiUtf8 + "\r\n",
       "1 LF line end to CR LF", ""},
      {"a lone CR", "a=1\rb=2\r\n", true, "a=1\rb=2\r\n", "", "a CR without LF on line 1, kept: it may belong to the text"},
      {"empty", "", true, "", "", ""},
  };
  for (const Case& c : cases) {
    const MendedText m = mendText(c.in, c.encoding);
    EXPECT_EQ(m.bytes, c.out) << c.what;
    EXPECT_EQ(joined(m.mended), c.mended) << c.what;
    EXPECT_EQ(joined(m.left), c.left) << c.what;
  }
}

// What --fix writes reads back through the game's reader as the text that was there, for
// every character of the CP932 set the game reads (here: the rows of kana, kanji and symbols).
TEST(MendText, ConvertedTextReadsBackAsItWas) {
  const std::string text = "Name=\xE3\x81\x82\xE3\x83\xB3\xE6\xBC\xA2\xE5\xAD\x97\xEF\xBD\xB1\xE2\x91\xA0\xEF\xBD\x9E"
                           "\xE2\x88\xA5\xEF\xBF\xA2";  // あン漢字ｱ①～∥￢
  const MendedText m = mendText(text + "\r\n", true);
  ASSERT_EQ(joined(m.left), "");
  std::string line = m.bytes.substr(0, m.bytes.size() - 2);
  char back[256];
  legacyToUtf8(line.c_str(), back, sizeof back);
  EXPECT_EQ(std::string(back), text);
  EXPECT_EQ(line.size(), 5 + 2 * 8 + 1) << "one byte for the half-width kana, two for the others";
}

}  // namespace
}  // namespace tess
