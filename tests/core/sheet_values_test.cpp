// The shared value rules of the data files.
#include <gtest/gtest.h>

#include "core/sheet_values.h"

namespace tess {
namespace {

// Blanks and a sign may lead, reading stops at the first character that is no digit, and numbers
// beyond the int range stop at its ends.
TEST(SheetValues, Decimal) {
  struct Case { const char* text; int value; };
  const Case cases[] = {{"12", 12},   {"  -8", -8}, {"+5", 5},  {"12abc", 12}, {"abc", 0},
                        {"", 0},      {"-", 0},     {" 7 8", 7}, {"99999999999", 2147483647},
                        {"-99999999999", -2147483647 - 1}};
  for (const Case& c : cases) EXPECT_EQ(parseDecimal(c.text), c.value) << c.text;
}

// Blanks beside the equals sign are kept, so "gx " is a different key from "gx".
TEST(SheetValues, KeyValueSplitsAtFirstAndEndsAtSecondEquals) {
  char k[16], v[16];
  ASSERT_TRUE(splitKeyValue("Name=Hero=x", k, sizeof k, v, sizeof v));
  EXPECT_STREQ(k, "Name");
  EXPECT_STREQ(v, "Hero");
  ASSERT_TRUE(splitKeyValue("gx =5", k, sizeof k, v, sizeof v));
  EXPECT_STREQ(k, "gx ");
  EXPECT_FALSE(splitKeyValue("[Motion]", k, sizeof k, v, sizeof v));
  ASSERT_TRUE(splitKeyValue("Name= a b ", k, sizeof k, v, sizeof v));
  EXPECT_STREQ(v, " a b ");
}

// An empty item takes no slot, and the result counts the items stored, not those present: four
// items into two slots give 2.
TEST(SheetValues, ListSkipsEmptyItemsAndStopsAtCapacity) {
  int items[3] = {-1, -1, -1};
  EXPECT_EQ(parseIntList("1,,2, 3", items, 3), 3);
  EXPECT_EQ(items[0], 1);
  EXPECT_EQ(items[1], 2);
  EXPECT_EQ(items[2], 3);
  int two[2] = {0, 0};
  EXPECT_EQ(parseIntList("4,5,6,7", two, 2), 2);
  EXPECT_EQ(parseIntList("", two, 2), 0);
}

TEST(SheetValues, TextFieldIsCutWithoutSplittingACharacter) {
  char f[4];
  copyTextField(f, sizeof f, "abcdef");
  EXPECT_STREQ(f, "abc");
  copyTextField(f, sizeof f, "a\x82\xA0\x82\xA2");
  EXPECT_STREQ(f, "a\x82\xA0");
  // Three bytes fit before the terminator; the third would be half of a two-byte character, so
  // only "ab" stays.
  copyTextField(f, sizeof f, "ab\x82\xA0");
  EXPECT_STREQ(f, "ab");
}

}  // namespace
}  // namespace tess
