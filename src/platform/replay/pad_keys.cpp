// The pad word's key names, shared by the script reader and the replay writer.
#include "platform/replay/pad_keys.h"

#include <cstdio>

#include "core/pad_bits.h"

namespace tess {

// Ties each key name to its pad bit and writes a word back as text by walking the table. Names
// come out in table order, whatever the order of the bits.
const PadKeyName PadKeyNames[14] = {
    {"down", PadDown},     {"left", PadLeft},     {"right", PadRight},   {"up", PadUp},
    {"z", PadButton1},     {"x", PadButton2},     {"c", PadButton3},     {"a", PadButton4},
    {"s", PadButton5},     {"d", PadButton6},     {"q", PadButton7},     {"w", PadButton8},
    {"esc", PadPause},     {"space", PadMagic},
};

void appendPadKeysText(std::string& out, int word) {
  int namedBits = 0;
  for (const PadKeyName& k : PadKeyNames) namedBits |= k.bit;
  if (word == 0) {
    out += '-';
    return;
  }
  // One unnamed bit turns the whole word into hexadecimal, since names alone would drop that bit
  // from the text. Zero has been handled above, so the loop below finds at least one name.
  if ((word & ~namedBits) != 0) {
    char hex[16];
    const int n = std::snprintf(hex, sizeof hex, "0x%X", static_cast<unsigned>(word));
    out.append(hex, static_cast<std::size_t>(n));
    return;
  }
  bool first = true;
  for (const PadKeyName& k : PadKeyNames) {
    if ((word & k.bit) == 0) continue;
    if (!first) out += '+';
    out += k.name;
    first = false;
  }
}

std::string padKeysText(int word) {
  std::string text;
  appendPadKeysText(text, word);
  return text;
}

}  // namespace tess
