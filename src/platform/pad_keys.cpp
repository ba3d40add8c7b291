// The pad word's key names, shared by the script reader and the replay writer.
#include "platform/pad_keys.h"

#include <cstdio>

namespace tess {

// Turns a pad word into text by walking a table of single-bit names in table order, so 0x11
// becomes "down+z"; padKeysText runs the same walk into a fresh string.
const PadKeyName PadKeyNames[14] = {
    {"down", 0x1}, {"left", 0x2},   {"right", 0x4}, {"up", 0x8},    {"z", 0x10},      {"x", 0x20},
    {"c", 0x40},   {"a", 0x80},     {"s", 0x100},   {"d", 0x200},   {"q", 0x400},     {"w", 0x800},
    {"esc", 0x1000}, {"space", 0x2000},
};

void appendPadKeysText(std::string& out, int word) {
  constexpr int NamedBits = 0x3FFF;
  if (word == 0) {
    out += '-';
    return;
  }
  // A single bit outside the fourteen named ones sends the whole word to hex, so it is not
  // dropped: 0x4001 gives "0x4001", not "down".
  if ((word & ~NamedBits) != 0) {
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
