// The input script of the headless runner: key names, numbers, counts, comments, and the
// line number and reason of the first malformed line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/file_bounds.h"
#include "platform/replay/pad_keys.h"
#include "session/input_script.h"

namespace tess {
namespace {

// Feeds literal texts to the script parser and its helpers and compares what comes out: steps, pad
// words, seeds, error lines and message fragments. Key fields go through parsePadKeys, whole
// scripts through parseInputScript, and scripts in pieces through an InputScriptReader, which
// fills the script it was built on as feed and finish are called. The number and printable helpers
// behind the messages are checked directly. Most tests walk a table of cases and name the failing
// row in the output, so a new rule usually needs only a new row.
TEST(PadKeys, WordsOfGoodKeyFields) {
  struct Case {
    const char* keys;
    int word;
  };
  // Names set bits that are combined with OR, so right+z is 0x4 | 0x10 = 0x14, and z+z stays 0x10;
  // adding would give 0x20, which is x. Names ignore case. A field may also be a plain number,
  // decimal or hex: 4112 is the same word as 0x1010. The largest number taken is 0xFFFFFFF, 28
  // bits.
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
    // No row expects -1, so a call that returned true without setting the word would fail, even
    // for the rows whose word is 0.
    int word = -1;
    std::string what;
    EXPECT_TRUE(parsePadKeys(c.keys, word, what)) << c.keys << ": " << what;
    EXPECT_EQ(word, c.word) << c.keys;
  }
}

// Each refusal must carry a reason the script's writer can act on, so the message is checked as
// well as the result.
TEST(PadKeys, BadKeyFieldsSayWhatIsWrong) {
  struct Case {
    const char* keys;
    const char* mentions;
  };
  // The dash means no keys only when it stands alone; in -+z it is an unknown name. A field is
  // judged as a number when it starts with a digit, so 12ab is a bad number while -5 is an unknown
  // key. 0x10000000 is 2^28, the first value past 28 bits, and the longer ones must not wrap round
  // into range.
  const std::vector<Case> cases = {
      {"zz", "unknown key 'zz'"},     {"enter", "unknown key 'enter'"}, {"z+", "empty key name"},
      {"+z", "empty key name"},       {"z++x", "empty key name"},       {"-+z", "unknown key '-'"},
      {"0x", "not a number"},         {"0xZZ", "not a number"},         {"12ab", "not a number"},
      {"0x10000000", "28 bits"},      {"99999999999999999999", "28 bits"},
      {"0xFFFFFFFFFFFFFFFFFF", "28 bits"}, {"z\x01", "unknown key 'z\\x01'"},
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
  // Covers the layouts a script may use: CR LF beside LF ends, a line of blanks only, an indented
  // comment, a tab between count and keys, and a last line without an end.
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
  // The checks below index the steps, so a wrong count has to stop the test here.
  ASSERT_EQ(script.steps.size(), 4u);
  EXPECT_EQ(script.steps[0].count, 30);
  EXPECT_EQ(script.steps[0].word, 0x4);
  EXPECT_EQ(script.steps[1].word, 0x18);
  EXPECT_EQ(script.steps[2].word, 0);
  EXPECT_EQ(script.steps[3].word, 0x1010);
  // The counts add up to 30 + 2 + 1 + 5 = 38 passes.
  EXPECT_EQ(script.totalPasses, 38);
  // Passes count from 0, and both ends of the longer steps are probed: right holds for 0 to 29,
  // up+z for 30 and 31, no keys for 32, and 0x1010 for 33 to 37. A pass outside the script gives
  // 0, the word for no keys.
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

// A script with nothing but comments and blank lines is valid, not an error, and asking it for
// pass 0 gives no keys.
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
      {"1 z\nz 3\n", 2, "the count 'z' is not a number"},
      {"# c\n\n0 z\n", 3, "at least 1"},
      {"3 z x\n", 1, "found more"},
      {"-1 z\n", 1, "the count -1 is out of range 1 to"},
      {"3.5 z\n", 1, "not a number"},
      {"0x10 z\n", 1, "not a number"},
      {"99999999999999999999 z\n", 1, "99999999999999999999 is out of range 1 to 1125899906842624"},
      {"1125899906842625 z\n", 1, "out of range 1 to 1125899906842624"},
      {std::string("1 z\0x\n", 6), 1, "unknown key 'z\\x00x'"},
      {"1 z\n" + std::string(5000, 'a') + "\n", 2, "longer than 4096 bytes"},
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


// The reader takes the text in pieces cut anywhere: every cut of a script with CR LF ends, a
// comment, a last line without an end and a seed header gives the same steps as one piece.
TEST(InputScript, PiecesCutAnywhereReadAsOne) {
  // The CR LF ends matter here, as some cuts fall between the two bytes and must not make an extra
  // line or leave a stray CR.
  const std::string text = "# seed: 4242\r\n30 right\r\n\r\n# note\n2 up+z\n1 -\n5 0x1010";
  InputScript whole;
  ScriptError error;
  ASSERT_TRUE(parseInputScript(text, whole, error)) << error.what;
  // Both ends are included, so the first and last rounds also feed an empty piece.
  for (std::size_t cut = 0; cut <= text.size(); ++cut) {
    InputScript pieces;
    InputScriptReader reader(pieces);
    ASSERT_TRUE(reader.feed(text.data(), cut)) << cut;
    ASSERT_TRUE(reader.feed(text.data() + cut, text.size() - cut)) << cut;
    // The last line has no line end, so its step is complete only once finish is called.
    ASSERT_TRUE(reader.finish()) << cut;
    ASSERT_EQ(pieces.steps.size(), whole.steps.size()) << cut;
    for (std::size_t i = 0; i < whole.steps.size(); ++i) {
      EXPECT_EQ(pieces.steps[i].count, whole.steps[i].count) << cut;
      EXPECT_EQ(pieces.steps[i].word, whole.steps[i].word) << cut;
    }
    EXPECT_EQ(pieces.totalPasses, 38) << cut;
    EXPECT_TRUE(pieces.hasSeed) << cut;
    EXPECT_EQ(pieces.seed, 4242u) << cut;
  }
}

TEST(InputScript, SeedHeader) {
  struct Case {
    const char* text;
    bool hasSeed;
    std::uint32_t seed;
    const char* refusal = nullptr;  // a seed line the script refuses, on line 1
  };
  // Spaces around the parts of the header are optional, and 4294967295 is the largest 32-bit seed.
  // A number past it is refused, while a comment that is not in the header's form, such as one
  // with a word for the number or no colon, stays a plain comment and sets no seed.
  const std::vector<Case> cases = {
      {"# seed: 7\n1 z\n", true, 7},
      {"#seed:7\n", true, 7},
      {"  #  seed:   4294967295  \r\n", true, 4294967295u},
      {"# seed: 4294967296\n", false, 0, "the seed 4294967296 is out of range 0 to 4294967295"},
      {"# seed: 99999999999999999999999\n1 z\n", false, 0, "the seed 99999999999999999999999 is out of range"},
      {"# seed: seven\n", false, 0},
      {"# seed 7\n", false, 0},
      {"# the seed: 7\n", false, 0},
      {"1 z\n", false, 0},
  };
  for (const Case& c : cases) {
    InputScript script;
    ScriptError error;
    if (c.refusal != nullptr) {
      EXPECT_FALSE(parseInputScript(c.text, script, error)) << c.text;
      EXPECT_EQ(error.line, 1) << c.text;
      EXPECT_NE(error.what.find(c.refusal), std::string::npos) << c.text << " gave: " << error.what;
      continue;
    }
    ASSERT_TRUE(parseInputScript(c.text, script, error)) << c.text << ": " << error.what;
    EXPECT_EQ(script.hasSeed, c.hasSeed) << c.text;
    // Without a header only hasSeed is checked; the seed value is then left open.
    if (c.hasSeed) {
      EXPECT_EQ(script.seed, c.seed) << c.text;
    }
  }
}

// One step more than the stated limit is refused on the line that goes past it.
TEST(InputScript, StepLimit) {
  InputScript script;
  InputScriptReader reader(script);
  const std::string twoSteps = "1 z\n1 x\n";
  std::string block;
  for (int i = 0; i < 1024; ++i) block += twoSteps;  // 2048 steps
  // Each round adds 2048 steps, so the limit of 2097152 is reached exactly after 1024 rounds. A
  // limit that is not a multiple of 2048 would be overshot here.
  for (std::size_t steps = 0; steps < ScriptStepLimit; steps += 2048)
    ASSERT_TRUE(reader.feed(block.data(), block.size())) << reader.error().what;
  EXPECT_EQ(script.steps.size(), ScriptStepLimit);
  // Lines that add no step are still read when the script is full; 22 is the length of this text
  // with both line ends.
  EXPECT_TRUE(reader.feed("# comments still fit\n\n", 22));
  EXPECT_FALSE(reader.feed("1 z\n", 4));
  // The refused line comes after one line for each step, the comment and the blank line, hence the
  // limit plus 3.
  EXPECT_EQ(reader.error().line, static_cast<int>(ScriptStepLimit) + 3);
  EXPECT_NE(reader.error().what.find("at most 2097152"), std::string::npos) << reader.error().what;
}

TEST(Messages, NumbersAndUnprintableBytes) {
  struct Case {
    const char* text;
    std::uint64_t largest;
    NumberCheck check;
    std::uint64_t value;
    const char* message;
  };
  // A minus sign followed by digits is a number out of range, but a bare minus, a plus sign, an
  // exponent or a space makes the text no number. The limit for 1e3 is 10000, so its size cannot
  // be the reason. Rows with a null message check the verdict alone.
  const std::vector<Case> cases = {
      {"0", 10, NumberCheck::Ok, 0, nullptr},
      {"10", 10, NumberCheck::Ok, 10, nullptr},
      {"007", 10, NumberCheck::Ok, 7, nullptr},
      {"11", 10, NumberCheck::OutOfRange, 0, "--n 11 is out of range 0 to 10"},
      {"18446744073709551615", 9223372036854775807u, NumberCheck::OutOfRange, 0,
       "--n 18446744073709551615 is out of range 0 to 9223372036854775807"},
      {"99999999999999999999999", 9223372036854775807u, NumberCheck::OutOfRange, 0, nullptr},
      {"9223372036854775807", 9223372036854775807u, NumberCheck::Ok, 9223372036854775807u, nullptr},
      {"", 10, NumberCheck::NotANumber, 0, "--n '' is not a number"},
      {"abc", 10, NumberCheck::NotANumber, 0, "--n 'abc' is not a number"},
      {"-1", 10, NumberCheck::OutOfRange, 0, "--n -1 is out of range 0 to 10"},
      {"-", 10, NumberCheck::NotANumber, 0, nullptr},
      {"-1x", 10, NumberCheck::NotANumber, 0, nullptr},
      {"+1", 10, NumberCheck::NotANumber, 0, nullptr},
      {"1e3", 10000, NumberCheck::NotANumber, 0, nullptr},
      {" 1", 10, NumberCheck::NotANumber, 0, nullptr},
      {"1\t", 10, NumberCheck::NotANumber, 0, "--n '1\\x09' is not a number"},
  };
  for (const Case& c : cases) {
    std::uint64_t value = 12345;
    EXPECT_EQ(parseWholeNumber(c.text, c.largest, value), c.check) << c.text;
    if (c.check == NumberCheck::Ok) {
      EXPECT_EQ(value, c.value) << c.text;
    }
    if (c.message) {
      EXPECT_EQ(numberMessage("--n", c.text, c.check, c.largest), c.message) << c.text;
    }
  }
  // The length 8 carries the text past its zero byte. The backslash is doubled so that it cannot
  // be mistaken for the start of an escape.
  EXPECT_EQ(printable(std::string("a\0b\nc\x7f\xe9\\", 8)), "a\\x00b\\x0ac\\x7f\\xe9\\\\");
  // The limit counts the text kept, and the dots come on top of it.
  EXPECT_EQ(printable(std::string(100, 'q'), 10), "qqqqqqqqqq...");
}

// A word written as key names reads back as the same word.
TEST(PadKeys, WrittenNamesReadBack) {
  struct Case {
    int word;
    const char* text;
  };
  // Names are written in bit order, so 0x2010 gives z+space however it was typed. 0x4000 is the
  // first bit without a name, and such a word is written whole as hex.
  const std::vector<Case> cases = {
      {0, "-"}, {0x4, "right"}, {0x14, "right+z"}, {0x3FFF, "down+left+right+up+z+x+c+a+s+d+q+w+esc+space"},
      {0x2010, "z+space"}, {0x4000, "0x4000"}, {0x0FFFFFFF, "0xFFFFFFF"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(padKeysText(c.word), c.text) << c.word;
    int back = -1;
    std::string what;
    ASSERT_TRUE(parsePadKeys(padKeysText(c.word), back, what)) << what;
    EXPECT_EQ(back, c.word);
  }
}

}  // namespace
}  // namespace tess
