// What the rules and the menus ask of the shell, carried out where they ask it, so that no
// rule or menu calls upward: the stage start behind each event door the player takes, and the
// game start the title's "Start" asks for.
#pragma once

#include "shell/world.h"

namespace tess {

// The event scan of the play frame: each door taken (combat/stage_events.h) starts its stage
// and places the enemies, then the scan goes on after that door in the new stage's events.
void checkEvents(World& world);
// Carries out a pending game start (`shared.gameStartRequest`): the first stage, the player at
// its start with full life, the stage's music.
void carryOutGameStart(World& world);

}  // namespace tess
