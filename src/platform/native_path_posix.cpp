// Paths in messages on a POSIX system (and in the browser): '/' is the separator, a path is shown
// as it is.
#include "platform/native_path.h"

namespace tess {

char pathSeparator() { return '/'; }

std::string nativePath(std::string path) { return path; }

}  // namespace tess
