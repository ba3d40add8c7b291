// Enemy behaviour: each enemy slot picks its next motion (attack or walk, turning at random)
// and looks 11 frames ahead on a copy of its body, the shared probe, so that it turns back
// before tiles that would kill it; then every slot's motion advances by a frame.
#include "characters/enemy_behaviour.h"

#include "characters/actor_state.h"
#include "characters/life_effects.h"
#include "characters/motion_ids.h"
#include "characters/motion_playback.h"
#include "characters/tile_collision.h"
#include "core/saturating_math.h"
#include "core/shared_state.h"

namespace tess {
namespace {

constexpr int LookAheadFrames = 11;
constexpr int AttackOdds = 200;      // attack: AttackChances in AttackOdds per frame
constexpr int AttackChances = 3;
constexpr int TurnOdds = 100;        // turn around: TurnChances in TurnOdds per frame
constexpr int TurnChances = 2;

// The greatest damage of the tiles in the row the body's feet stand in, under its span.
int feetRowDamage(const CharaBody& p, const StageState& stages) {
  TileAttr row = NeutralTileAttr;
  long long passSum = 0;
  foldRow(p.LeftCol, static_cast<long long>(p.CurrentMotion.Width / TileSize) + 1,
          static_cast<long long>(p.BottomRow) - 1, row, passSum, stages);
  return row.Damage;
}

// One frame of the look-ahead on its copy: motion speeds, box, feet-row damage, the
// invulnerability count and the bare movement.
void lookAheadFrame(CharaBody& p, const StageState& stages) {
  stepMotionSpeedsOnly(p);
  updateBoxAndSpan(p);
  if (p.NonDamageMode == 0) takeTileDamage(p, feetRowDamage(p, stages));
  countNonDamage(p);
  moveBodyOnly(p, stages);
}

}  // namespace

void updateEnemies(ActorState& actors, SharedState& shared, const StageState& stages) {
  const int n = activeSlotCount(stages);
  for (int i = 0; i < n; ++i) {
    Chara& e = enemy(actors, i);
    if (e.AIEnabled) {
      decideEnemyMotion(e, actors, shared, stages);
      if (e.MotionID != e.PrevMotionID) {
        e.CurrentMotion = e.MotionTable[motionIndex(e.MotionID)];
        e.PrevMotionID = e.MotionID;
      }
    }
    stepMotion(e);
  }
}

void decideEnemyMotion(Chara& e, ActorState& actors, SharedState& shared, const StageState& stages) {
  if (!e.CurrentMotion.Replaceable) return;  // the motion is still playing
  if (e.Life > 0 && randomBelow(shared.random, AttackOdds) < AttackChances) {
    e.MotionID = GuardAttack;
  } else if (probeDiesAhead(e, LookAheadFrames, actors, stages)) {
    e.MotionID = GuardWalk;
    e.Facing = satNeg(e.Facing);
  } else if (e.Life > 0 && randomBelow(shared.random, TurnOdds) < TurnChances && e.Facing == -1) {
    e.MotionID = GuardWalk;
    e.Facing = 1;
  } else if (e.Life > 0 && e.Facing == 1 && randomBelow(shared.random, TurnOdds) < TurnChances) {
    e.MotionID = GuardWalk;
    e.Facing = -1;
  } else {
    e.MotionID = GuardWalk;
  }
}

bool probeDiesAhead(const Chara& e, int frames, ActorState& actors, const StageState& stages) {
  simulateProbe(e, frames, actors, stages);
  if (actors.probe.Life <= 0) return true;
  // One more frame from the enemy's own state; only its speeds carry over to the next look.
  simulateProbe(e, 1, actors, stages);
  return false;
}

void simulateProbe(const Chara& e, int frames, ActorState& actors, const StageState& stages) {
  CharaBody& p = actors.probe;
  // A copy of the enemy's body state and current motion; SpeedX and SpeedY are left as the
  // previous look-ahead (of any enemy) ended them.
  const int carriedSpeedX = p.SpeedX;
  const int carriedSpeedY = p.SpeedY;
  static_cast<BodyState&>(p) = e;
  p.CurrentMotion = e.CurrentMotion;
  p.SpeedX = carriedSpeedX;
  p.SpeedY = carriedSpeedY;
  for (int i = 0; i < frames; ++i) lookAheadFrame(p, stages);
}

}  // namespace tess
