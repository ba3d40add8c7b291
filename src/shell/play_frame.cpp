// Placeholder until this concern is written.
#include "shell/play_frame.h"

namespace tess {

void runPlayFrame() {}
void drawEnemies() {}
void drawPlayerSprite() {}
void drawWeaponSprite() {}

}  // namespace tess
