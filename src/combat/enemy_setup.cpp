// Placeholder until this concern is written.
#include "combat/enemy_setup.h"

namespace tess {

void startStage() {}
void setupEnemyMotions() {}
void placeEnemies() {}
void placePlayerAtStart() {}

}  // namespace tess
