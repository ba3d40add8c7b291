// One play frame: drawing, per-character bookkeeping and, while running, the world update,
// in its fixed order; then the sprites, the attack boxes and the pause menu.
#pragma once

namespace tess {

void runPlayFrame();
void drawEnemies();
void drawPlayerSprite();
void drawWeaponSprite();

}  // namespace tess
