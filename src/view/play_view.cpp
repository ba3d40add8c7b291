// The play picture in its fixed order: the stage as the frame began, the sprites, the attack
// boxes (left out in the clean view with the overlay).
#include "view/play_view.h"

#include "platform/platform.h"

namespace tess {

void drawPlay(const World& world) {
  drawStagePicture(world);
  drawEvents(world);
  drawEnemies(world);
  drawPlayerSprite(world);
  drawWeaponSprite(world, world);
  if (cleanView()) return;
  drawAttackBoxes(player(world), world);
  for (int i = 0; i < activeSlotCount(world); ++i) drawAttackBoxes(enemy(world, i), world);
}

}  // namespace tess
