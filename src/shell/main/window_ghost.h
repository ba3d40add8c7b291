// The window's ghost race (--ghost REPLAY): the replay read and refused as the runner refuses it,
// its world stepped beside the player's, its hero handed to the window's layer and each door
// both have gone through said there as a note.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/sdl/sdl_backend.h"
#include "shell/ghost_race.h"
#include "sim/input_script.h"

namespace tess {

struct WindowGhost {
  std::string file;
  std::string packTitle;
  std::shared_ptr<InputScript> script;
  std::unique_ptr<GhostRace> race;
  bool endSaid = false;
};

constexpr int ExitGhostOnOtherData = 4;

// Reads the replay and starts its world on the data in `dataRoot` (titled `packTitle`). False
// with one line and the exit code: 2 for a replay that cannot be read or started, 4 for one
// recorded on other data.
bool openWindowGhost(const std::string& file, const std::string& dataRoot, const std::string& packTitle,
                     WindowGhost& ghost, std::string& why, int& exitCode);

// The ghost's pass beside the player's next one (nothing without a ghost).
void stepWindowGhost(WindowGhost* ghost);
// After the player's pass `pass`: the note on a door both have gone through, or on the ghost's
// end; empty when there is none.
std::string takeGhostNote(WindowGhost* ghost, const World& run, std::int64_t pass);
// The same, shown in the window's layer.
void noteWindowGhost(WindowGhost* ghost, const World& run, std::int64_t pass, SdlBackend& backend);
// After F5: the ghost from its start again, on the data as read now (and off if it changed).
void restartWindowGhost(WindowGhost* ghost, SdlBackend& backend);
// The ghost's hero for the layer, over the player's world `run` (null: no run yet).
bool windowGhostSprite(const WindowGhost& ghost, const World* run, LayerSprite& sprite);

// "Stage 2: 30 ticks ahead of the ghost", "... behind the ghost", "Stage 2: level with the ghost".
std::string splitNote(const DoorSplit& split);

}  // namespace tess
