// Fatal start-up errors on Windows: the line on stderr (seen when the program runs from a console
// or with its output redirected) and a message box, since a windowed program has no console.
#include <cstdio>

#include "platform/sdl/sdl_backend.h"
#include "platform/windows_paths.h"

namespace tess {

void reportFatalError(const std::string& message) {
  std::fprintf(stderr, "tessera: %s\n", message.c_str());
  std::fflush(stderr);
  // TESSERA_NO_MESSAGE_BOX: a test run that must not wait for somebody to press OK.
  if (::GetEnvironmentVariableW(L"TESSERA_NO_MESSAGE_BOX", nullptr, 0) > 0) return;
  const std::wstring text = windows::widened("Tessera cannot start:\n\n" + message);
  ::MessageBoxW(nullptr, text.c_str(), L"Tessera", MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}

}  // namespace tess
