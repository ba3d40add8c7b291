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
#include "session/replay_checks.h"
#include "session/session.h"
#include "session/session_ghost.h"
#include "session/test_play_options.h"
#include "shell/main/command_line.h"
#include "shell/main/data_option.h"
#include "shell/world.h"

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
  tess::MountedData data;
  std::string why;
  if (!tess::openData(dataGiven, shippedRoot, data, why)) {
    tess::reportFatalError(why);
    return ExitUsage;
  }
  // The seed is chosen with the session, not by the game, so that the recording knows it.
  tess::Session session;
  if (!tess::openSession(replayFile, testPlay, session, why)) {
    tess::reportFatalError(why);
    return ExitUsage;
  }
  const std::string replayPack = session.script ? session.script->pack : std::string();
  if (const std::string refusal = tess::packRefusal(replayPack, data.title); !refusal.empty()) {
    tess::reportFatalError(tess::printablePath(replayFile) + ": " + refusal);
    return ExitUsage;
  }
  session.recording->setPackLine(tess::packLine(data.title));
  // The ghost's world is made and started here, once, before the window opens.
  tess::SessionGhost ghost;
  if (!ghostFile.empty()) {
    int exitCode = ExitUsage;
    if (!tess::openSessionGhost(ghostFile, data.root, data.title, ghost, why, exitCode)) {
      tess::reportFatalError(why);
      return exitCode;
    }
    session.ghost = &ghost;
  }
  // The session's face in the window: each pass's sounds go into its check as the runner's do.
  tess::SessionBackend backend(data.root, nullptr, tess::SessionBackend::NoLimit, tess::SdlBackend::Mode::Window);
  backend.setStartFullscreen(fullscreen);
  backend.setScaleMode(scale);
  backend.setCleanView(clean);
  backend.runTools().pacing.speed = speed;
  backend.setLifeSource([&session](int& life, int& most) {
    const tess::World* world = session.world.get();
    if (world == nullptr || world->GameState != tess::StatePlay) return false;
    life = tess::player(*world).Life;
    most = tess::player(*world).Maxlife;
    return true;
  });
  if (session.ghost)
    backend.setGhostSource(
        [&session, &ghost](tess::LayerSprite& sprite) { return tess::sessionGhostSprite(ghost, session.world.get(), sprite); });
  tess::runInWindow(session, backend);
  tess::installBackend(&backend);
  return tess::playSession(session, backend);
} catch (const std::exception& e) {
  tess::reportFatalError(e.what());
  return 1;
}
