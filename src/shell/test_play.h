// Test play: the run starts at once in one stage definition, at its start or on a given tile,
// skipping the title and the magic screen, and a death starts it again from that spot.
#pragma once

#include "shell/world.h"

namespace tess {

constexpr int TestPlayColumns = 400;  // the tiles --at may name: the map's columns and rows
constexpr int TestPlayRows = 100;

// After start-up: play in definition `definition` with empty magic slots and the stage's music.
// False (and nothing changed) when that definition has no map.
bool startTestPlay(int definition, bool atTile, int column, int row, World& world);
// The restart after a death in test play: back into the definition if a door led out of it,
// and the player on the spot play started from.
void returnToTestPlaySpot(World& world);
// The camera moved so that the spot is in view (after the stage start or the restart reset it).
void frameTestPlaySpot(World& world);

}  // namespace tess
