// Push-out: the player and an enemy that would meet this frame stop at the point of contact.
#pragma once

#include "characters/chara.h"

namespace tess {

int willTouch(const Chara& a, const Chara& b);
int contactDistance(const Chara& a, const Chara& b);
void pushOutPlayer();
void pushOutEnemy(int slot);

}  // namespace tess
