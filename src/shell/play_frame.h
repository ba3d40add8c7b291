// One play frame: drawing, per-character bookkeeping and, while running, the world update,
// in its fixed order; then the sprites, the attack boxes and the pause menu.
#pragma once

#include "shell/world.h"

namespace tess {

void runPlayFrame(World& world);
void drawEnemies(World& world);
void drawPlayerSprite(World& world);
void drawWeaponSprite(World& world);

}  // namespace tess
