// Placeholder until this concern is written.
#include "characters/player_control.h"

namespace tess {

void controlPlayer() {}

}  // namespace tess
