// Fuzzes the line reader: the first two bytes give two buffer sizes that the lines alternate
// between, the rest is the file. Each line fits its buffer and ends in a zero, it is the file's
// next bytes, it is followed by nothing or by the CR LF it took, and no pair is ever split.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/backend.h"
#include "platform/platform.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const int sizes[2] = {data[0] % 64, data[1]};
  const std::vector<unsigned char> bytes(data + 2, data + size);
  std::size_t position = 0;
  char buffer[256];
  int stuck = 0;
  for (int line = 0; stuck < 2; ++line) {
    const int capacity = sizes[line % 2];
    const std::size_t before = position;
    const int n = tess::readLineFrom(bytes, position, buffer, capacity);
    if (n < 0) {
      if (before < bytes.size()) std::abort();  // the end of the file comes only at its end
      break;
    }
    if (n > (capacity > 0 ? capacity - 1 : 0) || (capacity > 0 && buffer[n] != '\0')) std::abort();
    const std::size_t end = before + static_cast<std::size_t>(n);
    for (std::size_t i = before; i < end; ++i)
      if (static_cast<unsigned char>(buffer[i - before]) != bytes[i]) std::abort();
    if (position != end && !(position == end + 2 && bytes[end] == '\r' && bytes[end + 1] == '\n')) std::abort();
    for (int i = 0; i < n; ++i)
      if (tess::isShiftJisLead(static_cast<unsigned char>(buffer[i]))) {
        if (i == n - 1 && end < bytes.size()) std::abort();  // a lead byte cut from its pair
        ++i;
      }
    // A buffer with room for a pair always takes something; a smaller one may take nothing.
    if (position == before && capacity >= 3) std::abort();
    stuck = position == before ? stuck + 1 : 0;
  }
  return 0;
}
