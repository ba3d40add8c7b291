// Quiet stderr on a POSIX system: file descriptor 2 points at /dev/null while a QuietStderr lives.
#include <fcntl.h>
#include <unistd.h>

#include "platform/sdl/sdl_internal.h"

namespace tess {

QuietStderr::QuietStderr() : saved_(::dup(2)) {
  const int null = ::open("/dev/null", O_WRONLY);
  if (saved_ >= 0 && null >= 0) ::dup2(null, 2);
  if (null >= 0) ::close(null);
}

QuietStderr::~QuietStderr() {
  if (saved_ >= 0) {
    ::dup2(saved_, 2);
    ::close(saved_);
  }
}

}  // namespace tess
