// The game: the SDL window face of the platform and the main loop. The command line takes
// --help and --version, which print and end the program before any window opens; any other
// argument is refused with one line and exit code 2.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <iostream>
#include <optional>

#include "platform/sdl/sdl_backend.h"
#include "shell/game.h"

namespace {

constexpr int ExitUsage = 2;

// Reads the command line into the game's options. Returns the exit code when the program
// ends here (help, version, a refused argument), nothing when the game should start.
std::optional<int> readCommandLine(int argc, char** argv, [[maybe_unused]] tess::GameOptions& options) {
  CLI::App app{"Tessera, a 2D side-scrolling action game. Without options it opens its window and plays.",
               "tessera"};
  bool showVersion = false;
  app.add_flag("--version", showVersion, "Print the version and exit");
  app.footer("The game reads its data from data/ beside the program, else ../share/tessera beside it, "
             "else " TESSERA_INSTALLED_DATA_DIR ".");
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::cout << app.help();
    return 0;
  } catch (const CLI::ParseError& e) {
    std::fprintf(stderr, "tessera: %s (see tessera --help)\n", e.what());
    return ExitUsage;
  }
  if (showVersion) {
    std::cout << "tessera " TESSERA_VERSION "\n";
    return 0;
  }
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  tess::GameOptions options;
  if (const std::optional<int> exitCode = readCommandLine(argc, argv, options)) return *exitCode;
  tess::SdlBackend backend(tess::SdlBackend::Mode::Window, tess::defaultDataRoot(argv[0]));
  tess::installBackend(&backend);
  return tess::runGame(options);
}
