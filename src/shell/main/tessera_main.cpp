// The game: the SDL window face of the platform and the main loop. It takes no command line.
#include "platform/sdl/sdl_backend.h"
#include "shell/game.h"

int main(int, char** argv) {
  tess::SdlBackend backend(tess::SdlBackend::Mode::Window, tess::defaultDataRoot(argv[0]));
  tess::installBackend(&backend);
  return tess::runGame(tess::GameOptions{});
}
