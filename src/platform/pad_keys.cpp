// The pad word's key names, shared by the script reader and the replay writer.
#include "platform/pad_keys.h"

#include <cstdio>

namespace tess {

const PadKeyName PadKeyNames[14] = {
    {"down", 0x1}, {"left", 0x2},   {"right", 0x4}, {"up", 0x8},    {"z", 0x10},      {"x", 0x20},
    {"c", 0x40},   {"a", 0x80},     {"s", 0x100},   {"d", 0x200},   {"q", 0x400},     {"w", 0x800},
    {"esc", 0x1000}, {"space", 0x2000},
};

std::string padKeysText(int word) {
  if (word == 0) return "-";
  int named = 0;
  for (const PadKeyName& k : PadKeyNames) named |= k.bit;
  if ((word & ~named) != 0) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%X", static_cast<unsigned>(word));
    return hex;
  }
  std::string text;
  for (const PadKeyName& k : PadKeyNames) {
    if ((word & k.bit) == 0) continue;
    if (!text.empty()) text += '+';
    text += k.name;
  }
  return text;
}

}  // namespace tess
