// One play frame's update in its fixed order: the stage's state for the picture; per-character
// bookkeeping; while play runs, the world update (events, control, enemies, camera, boxes,
// push-out, slides, the weapon, damage, movement, motion ends); the down marks and facings, the
// knock-back decay; the pause menu. The picture is drawn after the pass (view/play_view.h).
#include "shell/play_frame.h"

#include "characters/camera_follow.h"
#include "characters/enemy_behaviour.h"
#include "characters/life_effects.h"
#include "characters/motion_playback.h"
#include "characters/player_control.h"
#include "characters/tile_collision.h"
#include "combat/hit_damage.h"
#include "combat/push_out.h"
#include "combat/stage_events.h"
#include "combat/thrown_weapon.h"
#include "menus/screens.h"
#include "platform/platform.h"
#include "shell/requests.h"
#include "shell/world.h"
#include "view/frame_record.h"

namespace tess {
namespace {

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
  if (w.Alive) {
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

// The sprites are drawn facing right or left.
void settleFacings(World& world) {
  Chara& p = player(world);
  settleFacing(p);
  if (p.Weapons[0].Alive) settleFacing(p.Weapons[0]);
}

void decayKnockBacks(World& world) {
  Chara& p = player(world);
  if (p.KnockBackOn) decayKnockBack(p);
  forEachEnemy(world, [&](Chara& e) {
    if (e.KnockBackOn) decayKnockBack(e);
  });
}

}  // namespace

// One play frame, in its fixed order.
void runPlayFrame(World& world) {
  world.frame.play = 1;
  keepStageFrame(world.frame.stage, world, world);
  bookkeepCharacters(world);
  if (world.playStarted && world.playRunning) updateWorld(world);
  markDownCharacters(world);
  settleFacings(world);
  decayKnockBacks(world);
  runPauseMenu(world, world);
}

}  // namespace tess
