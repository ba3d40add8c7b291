// Enemy behaviour: random walking and attacking with an 11-frame look-ahead for deadly tiles.
#pragma once

#include "characters/chara.h"

namespace tess {

void updateEnemies();
void decideEnemyMotion(Chara& e);
bool probeDiesAhead(const Chara& e, int frames);
void simulateProbe(const Chara& e, int frames);

}  // namespace tess
