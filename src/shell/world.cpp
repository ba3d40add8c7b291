// The one instance of the game state, and each layer's reference to its part of it.
#include "shell/world.h"

#include <new>

namespace tess {

World world{};

SharedState& shared = world;
StageState& stages = world;
ActorState& actors = world;
ReaderState& readers = world;
MenuState& menus = world;

void resetWorld() {
  world.~World();
  new (&world) World{};
}

}  // namespace tess
