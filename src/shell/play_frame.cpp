// One play frame in its fixed order: background, tiles and overlay; per-character bookkeeping;
// while play runs, the world update (events, control, enemies, camera, boxes, push-out, slides,
// the weapon, damage, movement, motion ends); then the sprites, the attack boxes and the pause menu.
#include "shell/play_frame.h"

#include "characters/camera_follow.h"
#include "characters/debug_overlay.h"
#include "characters/enemy_behaviour.h"
#include "characters/life_effects.h"
#include "characters/motion_playback.h"
#include "characters/player_control.h"
#include "characters/tile_collision.h"
#include "combat/hit_damage.h"
#include "combat/push_out.h"
#include "combat/stage_events.h"
#include "combat/thrown_weapon.h"
#include "core/saturating_math.h"
#include "menus/screens.h"
#include "platform/platform.h"
#include "shell/requests.h"
#include "shell/world.h"
#include "stages/camera.h"

namespace tess {
namespace {

constexpr int Transparent = 1;


// The enemy slots taking part in the frame, read afresh at every step: a stage change in the
// event scan changes them in the middle of the frame.
template <class Step>
void forEachEnemy(World& world, Step step) {
  for (int i = 0; i < activeSlotCount(world); ++i) step(enemy(world, i));
}

void updateWorld(World& world) {
  Chara& p = player(world);
  checkEvents(world);
  controlPlayer(world, world, world);
  updateEnemies(world, world, world);
  updateCamera(world, world);
  updateMotionSize(p.CurrentMotion);
  forEachEnemy(world, [&](Chara& e) { updateMotionSize(e.CurrentMotion); });
  updatePlayerHitBox(world);
  updateEnemyHitBoxes(world);
  pushOutPlayer(world, world);
  for (int i = 0; i < activeSlotCount(world); ++i) pushOutEnemy(i, world);
  forEachEnemy(world, [&](Chara& e) { shiftAndUpdateBox(e); });
  shiftAndUpdateBox(p);
  updateSlide(p);
  forEachEnemy(world, [&](Chara& e) { updateSlide(e); });
  launchWeapon(p);
  ThrownWeapon& w = p.Weapons[0];
  if (w.Alive != 0) {
    stepMotion(w);
    flyThrownWeapon(w);
    shiftAndUpdateBox(w);
    endThrownWeapon(w);
  }
  exchangeDamage(world);
  moveWithCollision(p, world);
  applyTileDamage(p);
  latchMotion(p);
  countNonDamage(p);
  updateStatus(p);
  forEachEnemy(world, [&](Chara& e) {
    moveWithCollision(e, world);
    applyTileDamage(e);
    countNonDamage(e);
    updateStatus(e);
  });
  forEachEnemy(world, [&](Chara& e) { endMotionIfDue(e); });
  endMotionIfDue(p);
}

}  // namespace

void drawEnemies(World& world) {
  forEachEnemy(world, [&](Chara& e) {
    if (e.Life <= 0 || e.CurrentMotion.ImagesRef == nullptr) return;
    const Camera& cam = world.camera;
    drawImage(clampedSum(e.DrawX, -static_cast<long long>(cam.X)), clampedSum(e.DrawY, -static_cast<long long>(cam.Y)),
              e.CurrentMotion.ImagesRef[0], Transparent);
  });
}

void drawPlayerSprite(World& world) {
  Chara& p = player(world);
  const int image = animationImage(p);
  if (p.Facing == 1) {
    drawImage(p.ScreenX, p.ScreenY, image, Transparent);
  } else {
    p.Facing = -1;
    drawImageMirrored(p.ScreenX, p.ScreenY, image, Transparent);
  }
}

void drawWeaponSprite(World& world) {
  ThrownWeapon& w = player(world).Weapons[0];
  if (w.Alive == 0) return;
  const int x = truncToInt(w.Body.left - static_cast<float>(world.camera.X));
  const int y = truncToInt(w.Body.top - static_cast<float>(world.camera.Y));
  const int* images = w.MotionTable[DefaultMotion].ImagesRef;
  const int image = images != nullptr ? images[0] : 0;
  if (w.Facing == 1) {
    drawImage(x, y, image, Transparent);
  } else {
    w.Facing = -1;
    drawImageMirrored(x, y, image, Transparent);
  }
}

namespace {

void drawStage(World& world) {
  if (world.currentStage.BackgroundImage != 0) drawImage(0, 0, world.currentStage.BackgroundImage, Transparent);
  drawTileMap(world);
  if (!cleanView()) drawDebugOverlay(world, world);
}

// Per-character bookkeeping before the update: foot tiles, motion sizes, life, magics, totals.
void bookkeepCharacters(World& world) {
  Chara& p = player(world);
  summariseFootTiles(p, world);
  forEachEnemy(world, [&](Chara& e) { summariseFootTiles(e, world); });
  forEachEnemy(world, [&](Chara& e) { updateMotionSize(e.CurrentMotion); });
  auto bookkeeping = [](Chara& c) {
    clampLife(c);
    applyMagicSlots(c);
    updateTotals(c);
  };
  bookkeeping(p);
  forEachEnemy(world, bookkeeping);
}

void markDownCharacters(World& world) {
  markDown(player(world));
  forEachEnemy(world, [&](Chara& e) { markDown(e); });
}

void drawSprites(World& world) {
  drawEvents(world);
  drawEnemies(world);
  drawPlayerSprite(world);
  drawWeaponSprite(world);
}

void decayKnockBacks(World& world) {
  Chara& p = player(world);
  if (p.KnockBackOn != 0) decayKnockBack(p);
  forEachEnemy(world, [&](Chara& e) {
    if (e.KnockBackOn != 0) decayKnockBack(e);
  });
}

void drawAllAttackBoxes(World& world) {
  drawAttackBoxes(player(world), world);
  forEachEnemy(world, [&](Chara& e) { drawAttackBoxes(e, world); });
}

}  // namespace

// One play frame, in its fixed order.
void runPlayFrame(World& world) {
  drawStage(world);
  bookkeepCharacters(world);
  if (world.playStarted == 1 && world.playRunning == 1) updateWorld(world);
  markDownCharacters(world);
  drawSprites(world);
  decayKnockBacks(world);
  if (!cleanView()) drawAllAttackBoxes(world);
  runPauseMenu(world, world, world);
}

}  // namespace tess
