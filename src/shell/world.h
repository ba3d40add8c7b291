// The game's whole mutable state as one value: each layer declares its own part
// (core/shared_state.h, stages/stage_state.h, characters/actor_state.h, datafiles/reader_state.h,
// menus/menu_state.h) and its procedures take that part as a parameter; only the shell, the
// programs and the tests hold the whole record. A program may hold any number of worlds.
// `frame` is what the update keeps of a pass for its picture (view/frame_record.h); the view
// reads a whole world and changes none of it.
#pragma once

#include "characters/actor_state.h"
#include "core/shared_state.h"
#include "datafiles/reader_state.h"
#include "menus/menu_state.h"
#include "stages/stage_state.h"
#include "view/frame_record.h"

namespace tess {

struct World : SharedState, StageState, ActorState, ReaderState, MenuState {
  FrameRecord frame;
};

// Puts a fresh world in place: every part zero, the random source in its unseeded state.
void resetWorld(World& world);

}  // namespace tess
