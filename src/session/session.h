// One run of the game, for every program: the window, the page and tessera-sim (--verify too)
// each hold a Session and let it run the passes. It owns the run's world, where each pass's pad
// word comes from (the live pad, an input script or a replay), the recording (F9's pad words and
// checks, or --save-replay's), a replay's comparison with its checks, F5's fresh start, the ghost
// race beside the run, and the pacing hooks: the runner's timer fed after every pass, and the
// passes a frame may run at the chosen speed. A program adds its own work through the hooks.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/replay/play_session.h"
#include "platform/replay/run_tools.h"
#include "platform/web/pass_clock.h"
#include "session/input_script.h"
#include "session/replay_checks.h"
#include "session/run_timer_feed.h"
#include "session/session_backend.h"
#include "session/session_ghost.h"
#include "session/test_play_options.h"
#include "shell/game.h"

namespace tess {

// What a program adds around the passes; each may be left empty.
struct SessionHooks {
  // A replay's fault (a check that differs, one past its end) or a test play that cannot begin
  // after F5: said once each.
  std::function<void(const std::string& message)> say;
  // After each pass that ran: its number and the world as it ended (dumps, screenshots, reports).
  std::function<void(std::int64_t pass, const World& world)> passEnded;
  // The ghost race's note: a door both have gone through, or its end.
  std::function<void(const std::string& note)> ghostNote;
  // After F5, the ghost that no longer races (its data changed): why.
  std::function<void(const std::string& message)> ghostLost;
  // F5 has started the run afresh; false when its test play could not begin again.
  std::function<void(bool started)> reloaded;
};

struct Session {
  // Chosen before the run starts (openSession, or the runner's own options).
  std::shared_ptr<InputScript> script;  // the input script or replay that plays, if any
  bool replay = false;                  // `script` is a replay: its checks are compared
  std::uint32_t seed = 1;
  TestPlayRequest testPlay;             // from --stage/--at, or the replay's "# stage:" header
  bool restartKeepsFeet = false;        // a replay recorded before "# restart: feet" (playByReplayRules)
  std::unique_ptr<PlaySession> recording;  // F9's or --save-replay's; none: the run is not recorded
  // The window and the page: the face's pad read feeds the recording (and plays the replay in
  // place of the keyboard) and the replay's end is said as play goes on past it. The runner: the
  // face plays the script, the session notes each pass's word after it, and the run ends with it.
  bool faceReadsPad = true;
  bool compareChecks = true;            // a replay's checks compared as it plays
  bool stopAtDifference = false;        // --verify: the rest of a drifted run proves nothing
  bool reloadOnF5 = false;              // the window: F5 reads the data again and starts afresh
  std::int64_t passLimit = SessionBackend::NoLimit;  // --frames
  PassPicture picture = PassPicture::Drawn;
  RunTools* tools = nullptr;            // the runner's tools whose timer is fed (window, page)
  SessionGhost* ghost = nullptr;        // --ghost: raced beside the run
  SessionHooks hooks;

  // The run, once started.
  SessionBackend* backend = nullptr;
  std::unique_ptr<World> world;         // the run's one world, held here for its life
  GameOptions options;
  std::int64_t nextPass = 0;            // the pass runSessionPass runs next (from 0 again after F5)
  std::int64_t lastPass = -1;           // the last pass that ran
  std::vector<const char*> lastSounds;  // the sounds it started, for its check
  std::optional<ReplayComparison> comparison;
  RunTimerFeed timerFeed;
};

// The window's and the page's run: empty `replayFile`, a new recording seeded from the clock;
// else the replay, with the seed, start, checks and rules of its header, recorded as it plays.
// False with a one-line reason (also when --stage is given with a replay, which says where it
// starts itself).
bool openSession(const std::string& replayFile, const TestPlayRequest& testPlay, Session& session, std::string& why);
// The replay's part of a session: its script, seed, start, checks and rules.
void playReplay(std::shared_ptr<InputScript> replay, Session& session);

enum class SessionStart { Started, PlatformFailed, TestPlayRefused };
// Start-up on `backend` (installed): the world made and started, the pad's source wired, the
// recording's header and start lines, the test play begun (TestPlayRefused, with `why`: the
// run stays at the title), the timer begun.
SessionStart startSession(Session& session, SessionBackend& backend, std::string& why);
// startSession's first half, for --verify, which checks the data and starts its test play its
// own way before the passes: the pad's source wired and the world made and started up (false:
// the platform could not start).
bool startUpSession(Session& session, SessionBackend& backend);
// One pass: the ghost's pass, the run's, then the timer, the ghost's note, the recording's check,
// the comparison, the program's passEnded and F5. False once the run has ended (the pump ended
// it: nothing else ran; or --verify's first difference).
bool runSessionPass(Session& session);
// After the last pass: the recording's check of it (the runner's), and the game shut down.
void endSession(Session& session);
// startSession's Started and TestPlayRefused runs played to their end, then endSession: the
// window's whole run. Returns the program's exit code (-1: the platform could not start).
int playSession(Session& session, SessionBackend& backend);

// The window program's part in a session on its face: the timer of its tools fed, F5 taken, a
// replay's faults said on stderr and in the title, the ghost's notes in the layer.
void runInWindow(Session& session, SdlBackend& face);

// The pacing hook of a page's animation frame at wall time `nowMs`: how many passes it runs.
// Slow motion pays the pass clock in game time; paused, only a waiting step runs one pass.
struct FramePacing {
  PassClock clock;
  PageGameTime gameTime;  // the frames' time at the chosen speed, stopped while paused
};
int passesForFrame(FramePacing& frames, RunPacing& pacing, double nowMs);

}  // namespace tess
