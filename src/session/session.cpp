// One run of the game for every program: opening it (the live pad or a replay), its start-up
// and start, each pass with the ghost's beside it and the recording's and the replay's checks
// after it, F5's fresh start, its end, and the pacing hook of a page's frames.
#include "session/session.h"

#include <cstdio>
#include <ctime>

#include "session/replay_checks_origin.h"
#include "shell/world.h"

namespace tess {
namespace {

constexpr std::size_t MostSoundsAPass = 8;  // the music and the effect; more only grows the list

// The run's start after start-up or F5, and the recording's lines for it: the rules the replay
// was recorded under, what the run is played on, and the test play or the title. False when the
// test play cannot begin (the run then stays at the title).
bool beginRun(Session& s, std::string& why) {
  World& world = *s.world;
  const TestPlayRequest& t = s.testPlay;
  world.restartKeepsFeet = s.restartKeepsFeet;
  if (s.recording) s.recording->setHeaderLines(replayHeaderLines(world));
  const bool started = beginTestPlay(world, t, why);
  if (s.recording) s.recording->setStartLine(started && t.given ? stageLine(t.stage, t.atTile, t.column, t.row) : "");
  return started;
}

void say(const Session& s, const std::string& message) {
  if (s.hooks.say) s.hooks.say(message);
}

// F5: the data read afresh and the run from its start, recorded from its first pass again.
void reload(Session& s) {
  reloadGame(s.options, *s.world);
  s.recording->restart();
  if (s.comparison) s.comparison.emplace(s.script->checks);
  std::string why;
  const bool started = beginRun(s, why);
  if (!started) say(s, why);
  if (const std::string lost = restartSessionGhost(s.ghost); !lost.empty() && s.hooks.ghostLost) s.hooks.ghostLost(lost);
  if (s.tools) beginRunTimer(s.tools->timer, s.timerFeed, *s.world);
  if (s.hooks.reloaded) s.hooks.reloaded(started);
  s.nextPass = 0;
}

}  // namespace

void playReplay(std::shared_ptr<InputScript> replay, Session& s) {
  s.script = std::move(replay);
  s.replay = true;
  s.seed = s.script->seed;
  s.testPlay = requestOf(s.script->start);
  s.restartKeepsFeet = !s.script->restartFeet;
}

bool openSession(const std::string& replayFile, const TestPlayRequest& testPlay, Session& s, std::string& why) {
  s.testPlay = testPlay;
  if (replayFile.empty()) {
    s.seed = static_cast<std::uint32_t>(std::time(nullptr));
    s.recording = std::make_unique<PlaySession>(s.seed);
    return true;
  }
  auto replay = std::make_shared<InputScript>();
  if (!readReplayFile(replayFile, *replay, why)) return false;
  if (testPlay.given) {
    why = "--replay starts where its '# stage:' header says; leave out --stage";
    return false;
  }
  playReplay(std::move(replay), s);
  s.recording = std::make_unique<PlaySession>(s.seed);
  return true;
}

bool startUpSession(Session& s, SessionBackend& backend) {
  s.backend = &backend;
  // The pad's source: the face's pad read through the recording, which plays the replay in place
  // of the keyboard; or the script on the face, the recording noted after each pass.
  const bool onFace = s.recording && s.faceReadsPad;
  if (onFace) {
    backend.attachSession(s.recording.get());
    if (const std::shared_ptr<InputScript> script = s.script)
      s.recording->playBack([script](std::int64_t pass) { return script->wordAt(pass); }, script->totalPasses);
  } else {
    backend.playScript(s.script.get(), s.passLimit);
  }
  s.options = GameOptions{true, s.seed};
  s.world = std::make_unique<World>();
  s.lastSounds.reserve(MostSoundsAPass);
  s.nextPass = 0;
  s.lastPass = -1;
  return startUpGame(s.options, *s.world) != -1;
}

SessionStart startSession(Session& s, SessionBackend& backend, std::string& why) {
  if (!startUpSession(s, backend)) return SessionStart::PlatformFailed;
  const bool onFace = s.recording && s.faceReadsPad;
  const bool started = beginRun(s, why);
  if (s.tools) beginRunTimer(s.tools->timer, s.timerFeed, *s.world);
  if (s.replay && s.compareChecks && !s.script->checks.empty()) s.comparison.emplace(s.script->checks);
  // F9 hashes the pass before it, whose state stands while the next pass pumps.
  if (onFace)
    s.recording->hashLastPassWith([&s](std::int64_t pass) {
      return checkHash(*s.world, RecordedCheckFormat, pass, s.lastSounds);
    });
  return started ? SessionStart::Started : SessionStart::TestPlayRefused;
}

bool runSessionPass(Session& s) {
  const std::int64_t pass = s.nextPass;
  World& world = *s.world;
  s.backend->beginPass(pass);
  stepSessionGhost(s.ghost);  // the ghost's pass of the same number, beside the run's
  if (!runMainLoopPass(world, s.picture)) return false;
  s.lastPass = pass;
  const std::vector<const char*>& sounds = s.backend->soundsStarted();
  s.lastSounds.assign(sounds.begin(), sounds.end());
  if (s.tools) feedRunTimer(s.tools->timer, s.timerFeed, world, pass);
  if (const std::string note = takeGhostNote(s.ghost, world, pass); !note.empty() && s.hooks.ghostNote)
    s.hooks.ghostNote(note);
  if (s.recording) {
    if (!s.faceReadsPad) s.recording->padWord(world.padState.current);
    if (isCheckPass(pass)) s.recording->notePassHash(pass, checkHash(world, RecordedCheckFormat, pass, s.lastSounds));
  }
  bool drifted = false;
  if (s.comparison && s.comparison->wanted(pass) &&
      s.comparison->differs(pass, checkHash(world, s.script->checkFormat, pass, s.lastSounds))) {
    drifted = true;
    say(s, differenceMessage(pass));
  }
  // the replay's last pass, where play goes on: a check past it is never reached
  if (s.faceReadsPad && s.comparison && !s.comparison->firstDifference() && pass + 1 == s.script->totalPasses)
    if (const std::optional<std::int64_t> unreached = s.comparison->firstUnreached(pass))
      say(s, unreachedMessage(pass, *unreached));
  if (s.hooks.passEnded) s.hooks.passEnded(pass, world);
  if (drifted && s.stopAtDifference) return false;
  if (s.reloadOnF5 && s.recording && s.recording->takeReloadRequest()) {
    reload(s);
    return true;
  }
  ++s.nextPass;
  return true;
}

void endSession(Session& s) {
  if (s.recording && !s.faceReadsPad && s.lastPass >= 0)
    s.recording->notePassHash(s.lastPass, checkHash(*s.world, RecordedCheckFormat, s.lastPass, s.lastSounds));
  if (s.recording) s.recording->hashLastPassWith(nullptr);  // the sounds it reads end with this run
  shutDownGame();
}

int playSession(Session& s, SessionBackend& backend) {
  std::string why;
  const SessionStart start = startSession(s, backend, why);
  if (start == SessionStart::PlatformFailed) return -1;
  if (start == SessionStart::TestPlayRefused) say(s, why);
  while (runSessionPass(s)) {
  }
  endSession(s);
  return 0;
}

void runInWindow(Session& s, SdlBackend& face) {
  s.tools = &face.runTools();
  s.reloadOnF5 = true;
  s.hooks.say = [&face](const std::string& message) {
    std::fprintf(stderr, "tessera: %s\n", message.c_str());
    face.showTitleMessage(message);
  };
  s.hooks.ghostNote = [&face](const std::string& note) { face.showGhostNote(note); };
  s.hooks.ghostLost = [&face](const std::string& message) {
    std::fprintf(stderr, "tessera: %s\n", message.c_str());
    face.showGhostNote(message);
  };
  s.hooks.reloaded = [&face](bool started) {
    std::fprintf(stderr, "tessera: data reloaded\n");
    if (started) face.showTitleMessage("Data reloaded");
  };
}

int passesForFrame(FramePacing& frames, RunPacing& pacing, double nowMs) {
  const double gameMs = frames.gameTime.advance(nowMs, pacing);
  if (pacing.paused) return pacing.takePass() ? 1 : 0;
  return frames.clock.passesFor(gameMs);
}

}  // namespace tess
