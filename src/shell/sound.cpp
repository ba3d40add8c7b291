// Sound slots and fonts shared by the main loop and the menus.
#include "shell/sound.h"

#include "platform/platform.h"

namespace tess {

void playSoundSlot(const SoundSlot& slot, int mode) {
  if (mode != PlayOnce && mode != PlayLoop) return;
  playSound(slot.handle, mode);
}

void initEffectSound(World& world) {
  world.effectSound = world.cursorSound;
  world.effectSound.level = SoundLevelMax;
}

void createFonts(World& world) {
  world.largeFont = createFont(22, 7);
  world.smallFont = createFont(18, 6);
}

}  // namespace tess
