// Quiet stderr on Windows: SDL's drivers there print nothing while they look for a device, and the
// window program has no console, so there is nothing to hide.
#include "platform/sdl/sdl_internal.h"

namespace tess {

QuietStderr::QuietStderr() = default;
QuietStderr::~QuietStderr() = default;

}  // namespace tess
