// Placeholder until this concern is written.
#include "characters/enemy_behaviour.h"

namespace tess {

void updateEnemies() {}
void decideEnemyMotion(Chara&) {}
bool probeDiesAhead(const Chara&, int) { return false; }
void simulateProbe(const Chara&, int) {}

}  // namespace tess
