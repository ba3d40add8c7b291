// Paths in messages on Windows: the paths the programs build join their parts with '/', which
// Windows reads too; a message writes them with Windows' own '\'.
#include "platform/native_path.h"

namespace tess {

char pathSeparator() { return '\\'; }

std::string nativePath(std::string path) {
  for (char& c : path)
    if (c == '/') c = '\\';
  return path;
}

}  // namespace tess
