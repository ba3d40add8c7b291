// A ghost race beside a session's run (--ghost REPLAY, in every program): the replay read and
// refused as --verify refuses one, its world stepped one pass before each of the run's passes,
// the note at each door both have gone through, and its hero for the window's layer.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/sdl/sdl_backend.h"
#include "session/input_script.h"
#include "shell/ghost_race.h"

namespace tess {

struct SessionGhost {
  std::string file;
  std::string packTitle;
  std::shared_ptr<InputScript> script;
  std::unique_ptr<GhostRace> race;
  bool endSaid = false;
};

constexpr int ExitGhostOnOtherData = 4;

// Reads the replay (false with one line, as --replay says it).
bool readSessionGhost(const std::string& file, SessionGhost& ghost, std::string& why);
// Starts the replay read on the data in `dataRoot` (titled `packTitle`). False with one line and
// the exit code: 2 for a replay that cannot be started, 4 for one recorded on other data.
bool startSessionGhost(const std::string& dataRoot, const std::string& packTitle, SessionGhost& ghost,
                       std::string& why, int& exitCode);
// Both: 2 also for a replay that cannot be read.
bool openSessionGhost(const std::string& file, const std::string& dataRoot, const std::string& packTitle,
                      SessionGhost& ghost, std::string& why, int& exitCode);

// The ghost's pass beside the run's next one (nothing without a ghost).
void stepSessionGhost(SessionGhost* ghost);
// The ghost's world while it holds a pass of its run, else null.
const World* shownGhostWorld(const SessionGhost* ghost);
// After the run's pass `pass`: the note on a door both have gone through, or on the ghost's
// end; empty when there is none.
std::string takeGhostNote(SessionGhost* ghost, const World& run, std::int64_t pass);
// After F5: the ghost from its start again, on the data as read now. Empty, or the line that
// says why it is off now (its data changed).
std::string restartSessionGhost(SessionGhost* ghost);
// The ghost's hero for the layer, over the player's world `run` (null: no run yet).
bool sessionGhostSprite(const SessionGhost& ghost, const World* run, LayerSprite& sprite);

// "Stage 2: 30 ticks ahead of the ghost", "... behind the ghost", "Stage 2: level with the ghost".
std::string splitNote(const DoorSplit& split);

}  // namespace tess
