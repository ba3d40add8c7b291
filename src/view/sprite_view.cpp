// The sprites over the stage, as the frame left them: the event markers, the living enemies of
// the active slots, the player's animation cell, the flying weapon, each at its world position
// minus the camera; and the red attack boxes.
#include "characters/motion_playback.h"
#include "core/saturating_math.h"
#include "platform/platform.h"
#include "view/play_view.h"

namespace tess {
namespace {

constexpr int Transparent = 1;

}  // namespace

void drawEvents(const StageState& stages) {
  const StageInfo& s = stages.currentStage;
  const Camera& cam = stages.camera;
  for (int i = 0; i < eventsInUse(s); ++i) {
    const EventRecord& e = s.Events[i];
    drawImage(satSub(e.Left, cam.X), satSub(e.Top, cam.Y), e.Image, 1);
  }
}

void drawEnemies(const World& world) {
  const Camera& cam = world.camera;
  for (int i = 0; i < activeSlotCount(world); ++i) {
    const Chara& e = enemy(world, i);
    if (e.Life <= 0 || e.CurrentMotion.ImagesRef == nullptr) continue;
    drawImage(clampedSum(e.DrawX, -static_cast<long long>(cam.X)), clampedSum(e.DrawY, -static_cast<long long>(cam.Y)),
              e.CurrentMotion.ImagesRef[0], Transparent);
  }
}

// A facing other than 1 is -1 by then (settleFacing, in the update).
void drawPlayerSprite(const ActorState& actors) {
  const Chara& p = player(actors);
  const int image = animationImage(p);
  if (p.Facing == 1) drawImage(p.ScreenX, p.ScreenY, image, Transparent);
  else drawImageMirrored(p.ScreenX, p.ScreenY, image, Transparent);
}

void drawWeaponSprite(const ActorState& actors, const StageState& stages) {
  const ThrownWeapon& w = player(actors).Weapons[0];
  if (!w.Alive) return;
  const int x = truncToInt(w.Body.left - static_cast<float>(stages.camera.X));
  const int y = truncToInt(w.Body.top - static_cast<float>(stages.camera.Y));
  const int* images = w.MotionTable[DefaultMotion].ImagesRef;
  const int image = images != nullptr ? images[0] : 0;
  if (w.Facing == 1) drawImage(x, y, image, Transparent);
  else drawImageMirrored(x, y, image, Transparent);
}

void drawAttackBoxes(const CharaBody& c, const StageState& stages) {
  const Camera& cam = stages.camera;
  drawBox(satSub(c.Tip.left, cam.X), satSub(c.Tip.top, cam.Y), satSub(c.Tip.right, cam.X),
          satSub(c.Tip.bottom, cam.Y), makeColour(255, 0, 0));
}

}  // namespace tess
