// The input script of the headless runner: key names, numbers, counts, comments, and the
// line number and reason of the first malformed line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/input_script.h"

namespace tess {
namespace {

// Checks two parsers and the lookup built on them. parsePadKeys turns one key field into a pad
// word with one bit per key, and parseInputScript uses the same key fields in COUNT KEYS lines to
// fill a script's steps and totalPasses. wordAt then maps a pass number to the word of the step
// that covers it. Both parsers return false on bad input and leave a reason, of which the tests
// match only a fragment, so the rest of the wording may change.
TEST(PadKeys, WordsOfGoodKeyFields) {
  struct Case {
    const char* keys;
    int word;
  };
  const std::vector<Case> cases = {
      {"-", 0},
      {"down", 0x1},
      {"left", 0x2},
      {"right", 0x4},
      {"up", 0x8},
      {"z", 0x10},
      {"x", 0x20},
      {"c", 0x40},
      {"a", 0x80},
      {"s", 0x100},
      {"d", 0x200},
      {"q", 0x400},
      {"w", 0x800},
      {"esc", 0x1000},
      {"space", 0x2000},
      {"right+z", 0x14},
      {"space+z+x+c", 0x2070},
      {"down+left+right+up+z+x+c+a+s+d+q+w+esc+space", 0x3FFF},
      {"z+z", 0x10},
      {"Z+Space", 0x2010},
      {"0x1010", 0x1010},
      {"0X20", 0x20},
      {"4112", 4112},
      {"0", 0},
      {"0xFFFFFFF", 0x0FFFFFFF},
  };
  for (const Case& c : cases) {
    // No case expects -1, so a parse that returns true without setting the word fails even where
    // the answer is 0.
    int word = -1;
    std::string what;
    EXPECT_TRUE(parsePadKeys(c.keys, word, what)) << c.keys << ": " << what;
    EXPECT_EQ(word, c.word) << c.keys;
  }
}

TEST(PadKeys, BadKeyFieldsSayWhatIsWrong) {
  struct Case {
    const char* keys;
    const char* mentions;
  };
  // A lone "-" means no keys, but inside a "+" list it is an unknown name. A sign does not start a
  // number, so "-5" is looked up as a key. 0x10000000 is one above the largest word accepted,
  // 0xFFFFFFF.
  const std::vector<Case> cases = {
      {"zz", "unknown key 'zz'"},     {"enter", "unknown key 'enter'"}, {"z+", "empty key name"},
      {"+z", "empty key name"},       {"z++x", "empty key name"},       {"-+z", "unknown key '-'"},
      {"0x", "not a number"},         {"0xZZ", "not a number"},         {"12ab", "not a number"},
      {"0x10000000", "28 bits"},      {"99999999999999999999", "not a number"},
      {"-5", "unknown key '-5'"},
  };
  for (const Case& c : cases) {
    int word = 77;
    std::string what;
    EXPECT_FALSE(parsePadKeys(c.keys, word, what)) << c.keys;
    EXPECT_NE(what.find(c.mentions), std::string::npos) << c.keys << " gave: " << what;
  }
}

TEST(InputScript, StepsCommentsAndBlankLines) {
  // Mixes CRLF and LF endings, a tab as separator, and a last line with no newline.
  const std::string text =
      "# walk right, then jump while attacking\n"
      "\n"
      "30 right\r\n"
      "   \t\n"
      "  # indented comment\n"
      "2 up+z\n"
      "1\t-\n"
      "5 0x1010";
  InputScript script;
  ScriptError error;
  ASSERT_TRUE(parseInputScript(text, script, error)) << error.line << ": " << error.what;
  ASSERT_EQ(script.steps.size(), 4u);
  EXPECT_EQ(script.steps[0].count, 30);
  EXPECT_EQ(script.steps[0].word, 0x4);
  // up is 0x8 and z is 0x10, which combine to 0x18.
  EXPECT_EQ(script.steps[1].word, 0x18);
  EXPECT_EQ(script.steps[2].word, 0);
  EXPECT_EQ(script.steps[3].word, 0x1010);
  // 30 + 2 + 1 + 5 passes, so the steps cover passes 0-29, 30-31, 32 and 33-37.
  EXPECT_EQ(script.totalPasses, 38);
  EXPECT_EQ(script.wordAt(0), 0x4);
  EXPECT_EQ(script.wordAt(29), 0x4);
  EXPECT_EQ(script.wordAt(30), 0x18);
  EXPECT_EQ(script.wordAt(31), 0x18);
  EXPECT_EQ(script.wordAt(32), 0);
  EXPECT_EQ(script.wordAt(33), 0x1010);
  EXPECT_EQ(script.wordAt(37), 0x1010);
  EXPECT_EQ(script.wordAt(38), 0) << "used up";
  EXPECT_EQ(script.wordAt(-1), 0);
}

TEST(InputScript, EmptyScriptHasNoPasses) {
  InputScript script;
  ScriptError error;
  ASSERT_TRUE(parseInputScript("# nothing\n\n", script, error));
  EXPECT_EQ(script.totalPasses, 0);
  EXPECT_EQ(script.wordAt(0), 0);
}

TEST(InputScript, FirstMalformedLineIsNamed) {
  struct Case {
    std::string text;
    int line;
    const char* mentions;
  };
  const std::vector<Case> cases = {
      {"3\n", 1, "expected COUNT KEYS"},
      {"1 z\nz 3\n", 2, "'z' is not a whole number"},
      {"# c\n\n0 z\n", 3, "at least 1"},
      {"3 z x\n", 1, "found more"},
      {"-1 z\n", 1, "not a whole number"},
      {"3.5 z\n", 1, "not a whole number"},
      {"0x10 z\n", 1, "not a whole number"},
      {"99999999999999999999 z\n", 1, "not a whole number"},
      {"1 z\n1 jump\n1 zz\n", 2, "unknown key 'jump'"},
      {"1 z # trailing words\n", 1, "found more"},
      {"1125899906842624 z\n1 z\n", 2, "too many passes"},
  };
  for (const Case& c : cases) {
    InputScript script;
    ScriptError error;
    EXPECT_FALSE(parseInputScript(c.text, script, error)) << c.text;
    EXPECT_EQ(error.line, c.line) << c.text;
    EXPECT_NE(error.what.find(c.mentions), std::string::npos) << c.text << " gave: " << error.what;
  }
}

}  // namespace
}  // namespace tess
