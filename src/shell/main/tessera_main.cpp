// The game: the SDL window face of the platform and the main loop, recording the run for F9, or
// replaying a saved run with --replay FILE, in fullscreen with --fullscreen, as large as fits or
// with --scale whole in whole steps, on the data or pack --data names, in the clean view with
// --clean, slowed with --speed 25|50|75; --stage N [--at COL,ROW]
// starts a test play. The command line also takes --help and --version,
// which print and end the program before any window opens; any other argument is refused with
// one line and exit code 2.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <exception>
#include <iostream>
#include <optional>

#include "platform/replay/run_pacing.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_run_tools.h"
#include "shell/game.h"
#include "shell/world.h"
#include "shell/main/command_line.h"
#include "shell/main/data_option.h"
#include "sim/replay_checks.h"
#include "shell/main/test_play_options.h"
#include "shell/main/window_ghost.h"
#include "shell/main/window_session.h"
#include "sim/input_script.h"

namespace {

constexpr int ExitUsage = 2;

// Reads the command line. Returns the exit code when the program ends here (help, version, a
// refused argument), nothing when the game should start.
std::optional<int> readCommandLine(int argc, char** argv, std::string& replayFile, std::string& ghostFile,
                                   std::string& dataGiven,
                                   bool& fullscreen, tess::ScaleMode& scale, bool& clean, int& speed,
                                   tess::TestPlayRequest& testPlay) {
  CLI::App app{"Tessera, a 2D side-scrolling action game. Without options it opens its window and plays.",
               "tessera"};
  bool showVersion = false;
  app.add_flag("--version", showVersion, "Print the version and exit");
  app.add_option("--replay", replayFile, "Play a replay saved with F9 (the keyboard and controller are ignored)")
      ->option_text("FILE");
  app.add_option("--ghost", ghostFile,
                 "Race a replay saved with F9: its hero drawn translucent beside yours, ahead or behind said at each door")
      ->option_text("REPLAY");
  tess::addDataOption(app, dataGiven);
  app.add_flag("--fullscreen", fullscreen, "Start in fullscreen (F11 or Alt+Enter toggles it; not saved)");
  app.add_flag("--clean", clean,
               "The clean view: no debug text or attack boxes, the life as a bar beside the picture (F3 toggles it)");
  std::string scaleName = "fit";
  app.add_option("--scale", scaleName,
                 "How the picture grows with the window: fit (as large as fits, the default) or whole (whole steps "
                 "only)")
      ->option_text("fit|whole")
      ->check([](const std::string& value) {
        tess::ScaleMode mode;
        return tess::scaleModeNamed(value, mode) ? std::string() : "--scale is fit or whole, not '" + value + "'";
      });
  std::string speedName = "100";
  app.add_option("--speed", speedName,
                 "Slow motion: passes come at 25, 50 or 75 % of 60 a second, each the same 1/60 s of game time "
                 "(F8 cycles it; not in the replay)")
      ->option_text("25|50|75")
      ->check([](const std::string& value) {
        int percent = 0;
        return tess::runSpeedNamed(value, percent) ? std::string() : "--speed is 25, 50, 75 or 100, not '" + value + "'";
      });
  tess::TestPlayOptions testPlayOptions;
  tess::addTestPlayOptions(app, testPlayOptions);
  app.footer("The game reads its data from --data, else from data/ beside the program, else ../share/tessera "
             "beside it, else " TESSERA_INSTALLED_DATA_DIR ". F1 shows the keys, F3 the clean view, F5 reads the data "
             "again and starts afresh, "
             "F6 shows the timer, F7 the pad, F8 slows the game, F4 pauses, F2 steps one pass, "
             "F9 saves a replay, F12 a screenshot. "
             "TESSERA_PRESENT=framebuffer or gpu chooses how the window presents (default: by the OpenGL renderer).");
  std::string refusal;
  const tess::ParseOutcome parsed = tess::parseCommandLine(app, argc, argv, refusal);
  if (parsed == tess::ParseOutcome::HelpPrinted) return 0;
  if (parsed == tess::ParseOutcome::Refused) {
    std::fprintf(stderr, "tessera: %s (see tessera --help)\n", tess::printable(refusal, 200).c_str());
    return ExitUsage;
  }
  // A name given empty is a mistake, never "not given".
  for (const char* option : {"--replay", "--data", "--ghost"})
    if (app.count(option) > 0 && app[option]->as<std::string>().empty()) {
      std::fprintf(stderr, "tessera: %s needs a name, and '' is empty\n", option);
      return ExitUsage;
    }
  tess::scaleModeNamed(scaleName, scale);
  tess::runSpeedNamed(speedName, speed);
  if (showVersion) {
    std::cout << "tessera " TESSERA_VERSION "\n";
    return 0;
  }
  std::string why;
  if (!tess::readTestPlayOptions(testPlayOptions, testPlay, why)) {
    std::fprintf(stderr, "tessera: %s (see tessera --help)\n", why.c_str());
    return ExitUsage;
  }
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) try {
  std::string replayFile, ghostFile, dataGiven;
  bool fullscreen = false;
  tess::ScaleMode scale = tess::ScaleMode::Fit;
  bool clean = false;
  int speed = tess::FullSpeed;
  tess::TestPlayRequest testPlay;
  if (const std::optional<int> exitCode =
          readCommandLine(argc, argv, replayFile, ghostFile, dataGiven, fullscreen, scale, clean, speed, testPlay))
    return *exitCode;
  // Without its data folder the game would open on an empty picture: it says why and ends instead.
  const std::string shippedRoot = tess::defaultDataRoot(argv[0]);
  if (dataGiven.empty() && !tess::isFolder(shippedRoot)) {
    tess::reportFatalError("its data folder is missing: " + tess::nativePath(shippedRoot) +
                           " is not there (unpack the whole game, data folder and all)");
    return 1;
  }
  // The pack, if one is given, stays mounted over the shipped folder for the whole run (F5 too).
  static tess::DataChoice data;
  std::string why;
  if (!tess::openData(dataGiven, shippedRoot, data, why)) {
    tess::reportFatalError(why);
    return ExitUsage;
  }
  tess::WindowRun run;
  if (!tess::openWindowRun(replayFile, testPlay, run, why)) {
    tess::reportFatalError(why);
    return ExitUsage;
  }
  if (const std::string refusal = tess::packRefusal(run.replayPack, data.title); !refusal.empty()) {
    tess::reportFatalError(tess::printablePath(replayFile) + ": " + refusal);
    return ExitUsage;
  }
  run.session->setPackLine(tess::packLine(data.title));
  // The ghost's world is made and started here, once, before the window opens.
  tess::WindowGhost ghost;
  if (!ghostFile.empty()) {
    int exitCode = ExitUsage;
    if (!tess::openWindowGhost(ghostFile, data.root, data.title, ghost, why, exitCode)) {
      tess::reportFatalError(why);
      return exitCode;
    }
    run.ghost = &ghost;
  }
  // The runner's face in the window, so that each pass's state hashes as the runner's dump line.
  tess::SimBackend backend(data.root, nullptr, tess::SimBackend::NoLimit,
                           tess::SdlBackend::Mode::Window);
  backend.attachSession(run.session.get());
  backend.setStartFullscreen(fullscreen);
  backend.setScaleMode(scale);
  backend.setCleanView(clean);
  backend.runTools().pacing.speed = speed;
  backend.setLifeSource([&run](int& life, int& most) {
    if (run.world == nullptr || run.world->GameState != tess::StatePlay) return false;
    life = tess::player(*run.world).Life;
    most = tess::player(*run.world).Maxlife;
    return true;
  });
  if (run.ghost)
    backend.setGhostSource([&run, &ghost](tess::LayerSprite& sprite) { return tess::windowGhostSprite(ghost, run.world, sprite); });
  tess::installBackend(&backend);
  // The seed is chosen with the session, not by the game, so that the recording knows it.
  return tess::playWindowRun(backend, run);
} catch (const std::exception& e) {
  tess::reportFatalError(e.what());
  return 1;
}
