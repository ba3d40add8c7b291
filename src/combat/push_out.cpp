// Push-out between the player and the enemies: when two hit boxes, each moved by one frame of
// its speed, would meet, the left body advances to the point of contact, the right body is put
// against it and both lose their horizontal speed. All tests use the boxes of this frame's hit
// box update, from before any push.
#include "combat/push_out.h"

#include "characters/actor_state.h"
#include "core/saturating_math.h"

namespace tess {
namespace {

constexpr int NoPush = -2;

// `left` advances by d; `right` is placed with its hit box's left edge on `left`'s new right edge.
void pushApart(Chara& left, Chara& right, int d) {
  const float gap = right.Hit.left - left.Hit.right;
  left.X += static_cast<float>(d);
  left.SpeedX = 0;
  right.X -= gap - static_cast<float>(d);
  right.SpeedX = 0;
}

}  // namespace

int willTouch(const Chara& a, const Chara& b) {
  const float ax = static_cast<float>(a.SpeedX), ay = static_cast<float>(a.SpeedY);
  const float bx = static_cast<float>(b.SpeedX), by = static_cast<float>(b.SpeedY);
  const bool touch = a.X < b.X && b.Hit.left + bx <= a.Hit.right + ax && b.Hit.right + bx >= a.Hit.left + ax &&
                     b.Hit.top + by <= a.Hit.bottom + ay && b.Hit.bottom + by >= a.Hit.top + ay;
  return touch ? 1 : 0;
}

int contactDistance(const Chara& a, const Chara& b) {
  if (willTouch(a, b) == 0 || !a.Alive || !b.Alive || a.SpeedX == b.SpeedX)
    return NoPush;
  const double gap = static_cast<double>(b.Hit.left - a.Hit.right);
  const double closing = static_cast<double>(a.SpeedX) - static_cast<double>(b.SpeedX);
  // Bodies that overlap but draw apart (the right one is the faster away) have no point of
  // contact ahead: the formula would fling them by many pixels, through walls.
  if (closing < 0) return NoPush;
  return truncToInt(static_cast<double>(a.SpeedX) * gap / closing);
}

void pushOutPlayer(ActorState& actors, const StageState& stages) {
  Chara& p = player(actors);
  const int n = activeSlotCount(stages);
  for (int i = 0; i < n; ++i) {
    Chara& e = enemy(actors, i);
    const int d = contactDistance(p, e);
    if (d >= 0) pushApart(p, e, d);
  }
}

void pushOutEnemy(int slot, ActorState& actors) {
  if (slot < 0 || slot >= EnemySlotCount) return;
  Chara& e = enemy(actors, slot);
  Chara& p = player(actors);
  const int d = contactDistance(e, p);
  if (d >= 0) pushApart(e, p, d);
}

}  // namespace tess
