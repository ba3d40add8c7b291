// The window program's record of its run: a new recording seeded from the clock, or the replay
// of a saved file with the seed of its header.
#pragma once

#include <memory>
#include <string>

#include "platform/replay/play_session.h"

namespace tess {

// Empty `replayFile`: record. False with a one-line reason when the file cannot be replayed.
bool openWindowSession(const std::string& replayFile, std::unique_ptr<PlaySession>& session, std::string& why);

}  // namespace tess
