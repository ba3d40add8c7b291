// The lines of a data file's bytes as the game reads them: through a buffer of the reader's
// size, without the CR LF, a longer line coming back in pieces (readLineFrom), so a reader that
// is given the bytes sees what readLine would have given it from the open file.
#pragma once

#include <cstddef>
#include <span>

#include "platform/platform.h"

namespace tess {

template <int BufferBytes, typename Apply>
void forEachGameLine(std::span<const unsigned char> bytes, Apply&& apply) {
  char line[BufferBytes];
  std::size_t position = 0;
  while (readLineFrom(bytes, position, line, BufferBytes) != -1) apply(static_cast<const char*>(line));
}

}  // namespace tess
