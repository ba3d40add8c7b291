// The long row copy on Linux and in the browser: the C library's memcpy, which glibc runs with
// the machine's widest vectors and the page with WebAssembly's bulk memory copy.
#include <cstring>

#include "platform/sdl/sprite_blit.h"

namespace tess {

void copyLongRun(std::uint32_t* to, const std::uint32_t* from, int n) {
  std::memcpy(to, from, static_cast<std::size_t>(n) * 4);
}

}  // namespace tess
