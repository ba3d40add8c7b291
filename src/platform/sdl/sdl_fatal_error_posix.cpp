// Fatal start-up errors on a POSIX system (and in the browser's console): one line on stderr.
#include <cstdio>

#include "platform/sdl/sdl_backend.h"

namespace tess {

void reportFatalError(const std::string& message) { std::fprintf(stderr, "tessera: %s\n", message.c_str()); }

}  // namespace tess
