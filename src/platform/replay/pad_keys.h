// The names of the pad word's bits as the input script and a saved replay write them
// ("down", "right", "z", ...), and a word written back as those names.
#pragma once

#include <string>

namespace tess {

struct PadKeyName {
  const char* name;
  int bit;
};

// In bit order: down left right up z x c a s d q w esc space.
extern const PadKeyName PadKeyNames[14];

// "-" for no key, names joined by '+' ("right+up+z"), or the word in hexadecimal when it has
// a bit no name stands for ("0x4010").
std::string padKeysText(int word);
void appendPadKeysText(std::string& out, int word);

}  // namespace tess
