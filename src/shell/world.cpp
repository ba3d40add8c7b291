// The fresh world: a world is too large to build on the stack, so a reset copies from one
// fresh, never-changed world kept for the program's life.
#include "shell/world.h"

namespace tess {
namespace {

const World& freshWorld() {
  static const World fresh{};
  return fresh;
}

}  // namespace

void resetWorld(World& world) { world = freshWorld(); }

}  // namespace tess
