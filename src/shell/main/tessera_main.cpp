// The game: the SDL window face of the platform and the main loop, recording the run for F9,
// or replaying a saved run with --replay FILE.
#include <cstdio>
#include <cstring>
#include <exception>

#include "platform/sdl/sdl_backend.h"
#include "shell/game.h"
#include "shell/main/window_session.h"

int main(int argc, char** argv) try {
  std::string replayFile;
  if (argc == 3 && std::strcmp(argv[1], "--replay") == 0) {
    replayFile = argv[2];
  } else if (argc != 1) {
    std::fprintf(stderr, "usage: tessera [--replay FILE]\n");
    return 2;
  }
  std::unique_ptr<tess::PlaySession> session;
  std::string why;
  if (!tess::openWindowSession(replayFile, session, why)) {
    std::fprintf(stderr, "tessera: %s\n", why.c_str());
    return 2;
  }
  tess::SdlBackend backend(tess::SdlBackend::Mode::Window, tess::defaultDataRoot(argv[0]));
  backend.attachSession(session.get());
  tess::installBackend(&backend);
  // The seed is chosen here, not by the game, so that the recording knows it.
  return tess::runGame(tess::GameOptions{true, session->seed()});
} catch (const std::exception& e) {
  std::fprintf(stderr, "tessera: %s\n", e.what());
  return 1;
}
