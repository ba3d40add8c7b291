// Test play: the run starts at once in one stage definition, at its start or on a given tile,
// skipping the title and the magic screen, and a death starts it again from that spot.
#pragma once

#include "shell/world.h"

namespace tess {

constexpr int TestPlayColumns = 400;  // the tiles --at may name: the map's columns and rows
constexpr int TestPlayRows = 100;

// After start-up: play in definition `definition` with empty magic slots and the stage's music.
// False (and nothing changed) when that definition has no map. `doorCamera`: the camera stands
// where a door onto the spot leaves it (replays recorded before it framed the spot instead).
bool startTestPlay(int definition, bool atTile, int column, int row, World& world, bool doorCamera = true);
// True when definition `definition` has a start of its own: a StartX or StartY other than 0
// (the corner (0, 0) is in the map's frame, never a place to stand).
bool testPlayHasStart(int definition, const World& world);
// The restart after a death in test play: back into the definition if a door led out of it,
// and the player on the spot play started from.
void returnToTestPlaySpot(World& world);
// The camera after the stage start or the restart reset it to (0, 0): left there, as a door
// leaves it, when the spot is on that first screen; else moved so that the spot is in view.
void frameTestPlaySpot(World& world);

}  // namespace tess
