// The long row copy on Windows: our own blocks, instead of a call into the C library's memcpy
// for every row (MinGW links the system's, which costs far more per row, the more under Wine).
#include "platform/sdl/sprite_blit.h"

namespace tess {

void copyLongRun(std::uint32_t* to, const std::uint32_t* from, int n) { copyBlocks(to, from, n); }

}  // namespace tess
