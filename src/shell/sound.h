// Sound slots (a handle and a 0-12 level) and the two menu fonts.
#pragma once

#include "shell/world.h"

namespace tess {

void playSoundSlot(const SoundSlot& slot, int mode);
void initEffectSound(World& world);
void createFonts(World& world);

}  // namespace tess
