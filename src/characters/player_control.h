// Player control: the pad word of the frame chooses the player's next motion.
#pragma once

namespace tess {

void controlPlayer();

}  // namespace tess
