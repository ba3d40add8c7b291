// The environment on Windows: the C runtime removes a variable set to the empty text.
#include "sim/environment.h"

#include <stdlib.h>

namespace tess {

void unsetEnvironmentVariable(const char* name) { ::_putenv_s(name, ""); }

}  // namespace tess
