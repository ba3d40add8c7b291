// Every piece of mutable game state, in one record with one instance. Each layer declares its
// own part (core/shared_state.h, stages/stage_state.h, characters/actor_state.h,
// datafiles/reader_state.h, menus/menu_state.h) and reaches it through its reference
// (`shared`, `stages`, `actors`, `readers`, `menus`), bound here to the one `world`; only the
// shell, the programs and the tests see the whole record. It is zero at program start;
// resetWorld() puts a fresh one in place (tests use it between cases).
#pragma once

#include "characters/actor_state.h"
#include "core/shared_state.h"
#include "datafiles/reader_state.h"
#include "menus/menu_state.h"
#include "stages/stage_state.h"

namespace tess {

struct World : SharedState, StageState, ActorState, ReaderState, MenuState {};

extern World world;

void resetWorld();

}  // namespace tess
