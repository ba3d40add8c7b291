// Choosing the window program's seed and, for --replay, reading the file that feeds its pad;
// then the window's run: hashes for the replay's checks, their comparison, and F5.
#include "shell/main/window_session.h"

#include <cstdio>
#include <ctime>
#include <optional>

#include "platform/sdl/sdl_run_tools.h"
#include "shell/main/run_timer_feed.h"
#include "shell/game.h"
#include "shell/main/window_ghost.h"
#include "shell/world.h"
#include "sim/replay_checks.h"
#include "sim/replay_checks_origin.h"

namespace tess {
namespace {

constexpr std::size_t MostSoundsAPass = 8;  // the music and the effect; more only grows the list

bool openSession(const std::string& replayFile, std::unique_ptr<PlaySession>& session, std::string& why,
                 std::shared_ptr<InputScript>& script) {
  if (replayFile.empty()) {
    session = std::make_unique<PlaySession>(static_cast<std::uint32_t>(std::time(nullptr)));
    return true;
  }
  script = std::make_shared<InputScript>();
  ScriptError error;
  if (!readInputScriptFile(replayFile, *script, error)) {
    why = describeScriptError(replayFile, error);
    return false;
  }
  if (!script->hasSeed) {
    why = printablePath(replayFile) + ": no '# seed: N' line (a replay saved with F9 starts with one)";
    return false;
  }
  session = std::make_unique<PlaySession>(script->seed);
  session->playBack([script](std::int64_t pass) { return script->wordAt(pass); }, script->totalPasses);
  return true;
}

// The run's start after start-up or F5, and the recording's line for it: the test play, or the
// title. False when the test play's stage has no map (the run then stays at the title).
bool beginRun(SdlBackend& backend, WindowRun& run, World& world) {
  std::string why;
  const TestPlayRequest& t = run.testPlay;
  // the rules the replay was recorded under, and what the run is played on, read afresh after F5
  world.restartKeepsFeet = run.restartKeepsFeet ? 1 : 0;
  run.session->setHeaderLines(replayHeaderLines(world));
  if (beginTestPlay(world, t, why)) {
    run.session->setStartLine(t.given ? stageLine(t.stage, t.atTile, t.column, t.row) : "");
    return true;
  }
  run.session->setStartLine("");
  std::fprintf(stderr, "tessera: %s\n", why.c_str());
  backend.showTitleMessage(why);
  return false;
}

// A replay's fault, said once in the title and on stderr.
void say(SdlBackend& backend, const std::string& message) {
  std::fprintf(stderr, "tessera: %s\n", message.c_str());
  backend.showTitleMessage(message);
}

}  // namespace

bool openWindowSession(const std::string& replayFile, std::unique_ptr<PlaySession>& session, std::string& why) {
  std::shared_ptr<InputScript> script;
  return openSession(replayFile, session, why, script);
}

bool openWindowRun(const std::string& replayFile, const TestPlayRequest& testPlay, WindowRun& run, std::string& why) {
  std::shared_ptr<InputScript> script;
  if (!openSession(replayFile, run.session, why, script)) return false;
  run.testPlay = testPlay;
  if (!script) return true;
  if (testPlay.given) {
    why = "--replay starts where its '# stage:' header says; leave out --stage";
    return false;
  }
  run.testPlay = requestOf(script->start);
  run.checks = script->checks;
  run.replayPack = script->pack;
  run.checkFormat = script->checkFormat;
  run.restartKeepsFeet = !script->restartFeet;
  return true;
}

int playWindowRun(SimBackend& backend, WindowRun& run) {
  PlaySession& session = *run.session;
  const GameOptions options{true, session.seed()};
  const auto own = std::make_unique<World>();  // the run's one world, held here for its life
  World& world = *own;
  run.world = &world;
  if (startUpGame(options, world) == -1) return -1;
  beginRun(backend, run, world);
  RunTimer& timer = backend.runTools().timer;
  RunTimerFeed timerFeed;
  beginRunTimer(timer, timerFeed, world);
  std::optional<ReplayComparison> comparison;
  if (!run.checks.empty()) comparison.emplace(run.checks);
  // The sounds of the pass before, for F9's hash of it while the next pass pumps.
  std::vector<const char*> lastSounds;
  lastSounds.reserve(MostSoundsAPass);
  session.hashLastPassWith(
      [&lastSounds, &world](std::int64_t pass) { return checkHash(world, RecordedCheckFormat, pass, lastSounds); });
  for (std::int64_t pass = 0;; ++pass) {
    backend.beginPass(pass);
    stepWindowGhost(run.ghost);  // the ghost's pass of the same number, shown with the run's
    if (!runMainLoopPass(world)) break;
    feedRunTimer(timer, timerFeed, world, pass);
    lastSounds.assign(backend.soundsStarted().begin(), backend.soundsStarted().end());
    noteWindowGhost(run.ghost, world, pass, backend);
    const bool checked = comparison && comparison->wanted(pass);
    if (isCheckPass(pass)) session.notePassHash(pass, checkHash(world, RecordedCheckFormat, pass, lastSounds));
    if (checked && comparison->differs(pass, checkHash(world, run.checkFormat, pass, lastSounds)))
      say(backend, differenceMessage(pass));
    // the replay's last pass: a check past it is never reached (the window plays on, unchecked)
    if (comparison && !comparison->firstDifference() && pass + 1 == session.replayLength())
      if (const std::optional<std::int64_t> unreached = comparison->firstUnreached(pass))
        say(backend, unreachedMessage(pass, *unreached));
    if (!session.takeReloadRequest()) continue;
    // F5: the data read afresh and the run from its start, recorded from its first pass again
    reloadGame(options, world);
    session.restart();
    if (comparison) comparison.emplace(run.checks);
    const bool started = beginRun(backend, run, world);
    restartWindowGhost(run.ghost, backend);
    beginRunTimer(timer, timerFeed, world);
    std::fprintf(stderr, "tessera: data reloaded\n");
    if (started) backend.showTitleMessage("Data reloaded");
    pass = -1;
  }
  session.hashLastPassWith(nullptr);  // the sounds it reads end with this run
  shutDownGame();
  return 0;
}

}  // namespace tess
