// The data files' Shift-JIS text in UTF-8: where the C library has CP932 it reads the text; the
// browser's has only plain Shift-JIS, and the conversion built on it must read every text the
// same way. Both run here, on the desktop, and are held to each other.
#include <gtest/gtest.h>

#include <string>

#include "platform/backend.h"
#include "platform/platform.h"

namespace tess {
namespace {

std::string converted(int (*convert)(const char*, char*, int), const std::string& text) {
  char out[256];
  const int n = convert(text.c_str(), out, sizeof out);
  return n < 0 ? "(no converter)" : std::string(out, static_cast<std::size_t>(n));
}

TEST(TextEncoding, TheShiftJisFallbackReadsAsCp932Does) {
  const std::string texts[] = {
      "Hero 12",
      "\x83J\x83" "C",                           // katakana
      "\x8C\x95\x8Em",                           // kanji
      "\x81\x5F\x81\x60\x81\x61\x81\x7C",        // the row-1 characters CP932 maps otherwise
      "\x81\x91\x81\x92\x81\xCA",
      "\x87\x40 \xED\x40",                       // NEC and IBM rows, which only CP932 has
      "a\x85\x20" "b",                           // a byte pair no table holds
      "\x83",                                    // a lead byte at the end
      "\xA0\xB1\xDF",                            // half-width katakana
  };
  for (const std::string& t : texts) {
    const std::string fallback = converted(legacyToUtf8ByShiftJis, t);
    if (fallback == "(no converter)") GTEST_SKIP() << "this C library has no Shift-JIS";
    // Only the rows CP932 adds read differently: the fallback marks them as bad bytes.
    const bool cp932Only = t.find('\x87') != std::string::npos;
    if (cp932Only)
      EXPECT_EQ(fallback, "\xEF\xBF\xBD@ \xEF\xBF\xBD@") << "each lead byte marked, the next read anew";
    else
      EXPECT_EQ(fallback, converted(legacyToUtf8, t)) << t;
  }
  EXPECT_EQ(converted(legacyToUtf8ByShiftJis, "\x81\x60"), "\xEF\xBD\x9E") << "CP932's FULLWIDTH TILDE";
  EXPECT_EQ(converted(legacyToUtf8ByShiftJis, "\x83J\x83" "C"), "\xE3\x82\xAB\xE3\x82\xA4");
}

}  // namespace
}  // namespace tess
