// A pass's picture: the play picture in its fixed order (the stage as the frame began, the
// sprites, the attack boxes, left out in the clean view with the overlay), then the menus.
#include "view/play_view.h"

#include "platform/platform.h"
#include "view/menu_view.h"

namespace tess {

void drawPicture(const World& world) {
  if (world.frame.play != 0) drawPlay(world);
  drawMenus(world, world, world);
}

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
