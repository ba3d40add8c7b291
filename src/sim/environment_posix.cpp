// The environment on a POSIX system: unsetenv.
#include "sim/environment.h"

#include <stdlib.h>

namespace tess {

void unsetEnvironmentVariable(const char* name) { ::unsetenv(name); }

}  // namespace tess
