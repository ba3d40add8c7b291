// The input script's key names give the pad bits the game tests, so a script drives the rules
// and menus exactly as the keys they name would.
#include <gtest/gtest.h>

#include <string>

#include "core/pad_bits.h"
#include "session/input_script.h"

namespace tess {
namespace {

TEST(PadBitsAgree, EveryScriptKeyNameGivesTheGamesBit) {
  struct Case { const char* key; int bit; };
  const Case cases[] = {
      {"down", PadDown},       {"left", PadLeft},       {"right", PadRight},     {"up", PadUp},
      {"z", PadButton1},       {"x", PadButton2},       {"c", PadButton3},       {"a", PadButton4},
      {"s", PadButton5},       {"d", PadButton6},       {"q", PadButton7},       {"w", PadButton8},
      {"esc", PadPause},       {"space", PadMagic},
  };
  int all = 0;
  for (const Case& k : cases) {
    int word = -1;
    std::string what;
    ASSERT_TRUE(parsePadKeys(k.key, word, what)) << k.key << ": " << what;
    EXPECT_EQ(word, k.bit) << k.key;
    EXPECT_EQ(all & k.bit, 0) << k.key << " shares a bit with another key";
    all |= k.bit;
  }
  int word = 0;
  std::string what;
  ASSERT_TRUE(parsePadKeys("space+z", word, what)) << what;
  EXPECT_EQ(word, PadMagic | PadButton1);
}

}  // namespace
}  // namespace tess
