// Placeholder until this concern is written.
#include "combat/push_out.h"

namespace tess {

int willTouch(const Chara&, const Chara&) { return {}; }
int contactDistance(const Chara&, const Chara&) { return {}; }
void pushOutPlayer() {}
void pushOutEnemy(int) {}

}  // namespace tess
