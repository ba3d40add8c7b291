// Placeholder until this concern is written.
#include "combat/thrown_weapon.h"

namespace tess {

void setupThrownWeapon() {}
void flyThrownWeapon(ThrownWeapon&) {}
void endThrownWeapon(ThrownWeapon&) {}

}  // namespace tess
