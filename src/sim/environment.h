// Taking a variable out of the process's environment (environment_posix.cpp, environment_windows.cpp).
#pragma once

namespace tess {

void unsetEnvironmentVariable(const char* name);

}  // namespace tess
