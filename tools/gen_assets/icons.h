// The desktop icons: the hero's portrait cut into a round badge, at the sizes a desktop's
// icon theme asks for.
#pragma once

#include <string>

namespace gen {

extern const int IconSizes[6];  // 16 32 48 64 128 256

// Writes DIR/hicolor/<n>x<n>/apps/tessera.png for every size in IconSizes (RGBA PNGs).
bool writeIcons(const std::string& dir, std::string& error);

}  // namespace gen
