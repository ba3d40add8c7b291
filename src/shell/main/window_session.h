// The window program's record of its run: a new recording seeded from the clock, or the replay
// of a saved file with the seed of its header; and the run itself, pass by pass, with the
// replay's checks, the test-play start and F5's fresh start.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/replay/play_session.h"
#include "shell/main/test_play_options.h"
#include "sim/input_script.h"
#include "sim/sim_backend.h"

namespace tess {

struct WindowGhost;  // window_ghost.h

// Empty `replayFile`: record. False with a one-line reason when the file cannot be replayed.
bool openWindowSession(const std::string& replayFile, std::unique_ptr<PlaySession>& session, std::string& why);

struct WindowRun {
  std::unique_ptr<PlaySession> session;
  TestPlayRequest testPlay;          // from --stage/--at, or the replay's "# stage:" header
  std::vector<ReplayCheck> checks;   // the replay's checks
  std::string replayPack;            // the pack the replay names ("# pack:"), if any
  CheckFormat checkFormat = CheckFormat::DumpLine;  // what they hash
  bool restartKeepsFeet = false;     // a replay recorded before "# restart: feet" (playByReplayRules)
  const World* world = nullptr;      // the run's world while playWindowRun plays it
  WindowGhost* ghost = nullptr;      // --ghost: raced beside the run
};

// The session, and the start and checks of a replay. False with a one-line reason (also when
// --stage is given with a replay, which says where it starts itself).
bool openWindowRun(const std::string& replayFile, const TestPlayRequest& testPlay, WindowRun& run, std::string& why);

// Start-up and the main loop on `backend` (installed, with the session attached): each pass's
// state hashed for the recording and compared with the replay's checks (a difference is said
// once, in the title and on stderr, and play goes on); F5 reads the data again and starts the
// run, and its recording, afresh. Returns the program's exit code.
int playWindowRun(SimBackend& backend, WindowRun& run);

}  // namespace tess
