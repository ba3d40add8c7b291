// Enemy behaviour: each enemy slot picks its next motion (attack or walk, turning at random)
// and looks 11 frames ahead in the shared probe record so that it turns back before tiles
// that would kill it; then every slot's motion advances by a frame.
#include "characters/enemy_behaviour.h"

#include "characters/motion_playback.h"
#include "characters/saturating_math.h"
#include "characters/tile_collision.h"
#include "shell/game.h"
#include "shell/world.h"

namespace tess {
namespace {

constexpr int EnemyWalkMotion = 1;
constexpr int EnemyAttackMotion = 4;
constexpr int LookAheadFrames = 11;
constexpr int AttackOdds = 200;      // attack: AttackChances in AttackOdds per frame
constexpr int AttackChances = 3;
constexpr int TurnOdds = 100;        // turn around: TurnChances in TurnOdds per frame
constexpr int TurnChances = 2;
constexpr int NonDamageFrames = 11;  // same count as the characters' invulnerability

// The speeds a motion prescribes, the probe's reduced form of a motion step.
void probeMotionSpeeds(Probe& p) {
  Motion& m = p.CurrentMotion;
  if (m.Ticks == 0) m.DivIndex = 0;
  if (m.vd % 10 == 1) {
    if (p.Facing == 1) {
      p.SpeedX = m.vx;
    } else if (p.Facing == -1) {
      p.SpeedX = satNeg(m.vx);
    }
  }
  if (m.vd / 10 == 1) p.SpeedY = satNeg(m.vy);
  m.Ticks = satAdd(m.Ticks, 1);
  m.AnimCounter = satAdd(m.AnimCounter, 1);
}

// The greatest damage of the tiles in the row the probe's feet stand in, under its span.
int feetRowDamage(const Probe& p) {
  TileAttr row = NeutralTileAttr;
  long long passSum = 0;
  foldRow(p.LeftCol, static_cast<long long>(p.CurrentMotion.Width / TileSize) + 1,
          static_cast<long long>(p.BottomRow) - 1, row, passSum);
  return row.Damage;
}

void probeFrame(Probe& p) {
  probeMotionSpeeds(p);
  updateProbeBox(p);
  if (p.NonDamageMode == 0) {
    const int d = feetRowDamage(p);
    if (d > 0) {
      p.Life = satSub(p.Life, d);
      p.NonDamageMode = 1;
    }
  }
  if (p.NonDamageMode >= NonDamageFrames) {
    p.NonDamageMode = 0;
  } else if (p.NonDamageMode >= 1) {
    p.NonDamageMode += 1;
  }
  moveProbe(p);
}

}  // namespace

void updateEnemies() {
  const int n = activeSlotCount();
  for (int i = 0; i < n; ++i) {
    Chara& e = enemy(i);
    if (e.AIEnabled != 0) {
      decideEnemyMotion(e);
      if (e.MotionID != e.PrevMotionID) {
        e.CurrentMotion = e.MotionTable[motionIndex(e.MotionID)];
        e.PrevMotionID = e.MotionID;
      }
    }
    stepMotion(e);
  }
}

void decideEnemyMotion(Chara& e) {
  if (e.CurrentMotion.Input_Motion != 1) return;  // the motion is still playing
  if (e.Life > 0 && randomBelow(AttackOdds) < AttackChances) {
    e.MotionID = EnemyAttackMotion;
  } else if (probeDiesAhead(e, LookAheadFrames)) {
    e.MotionID = EnemyWalkMotion;
    e.Facing = satNeg(e.Facing);
  } else if (e.Life > 0 && randomBelow(TurnOdds) < TurnChances && e.Facing == -1) {
    e.MotionID = EnemyWalkMotion;
    e.Facing = 1;
  } else if (e.Life > 0 && e.Facing == 1 && randomBelow(TurnOdds) < TurnChances) {
    e.MotionID = EnemyWalkMotion;
    e.Facing = -1;
  } else {
    e.MotionID = EnemyWalkMotion;
  }
}

bool probeDiesAhead(const Chara& e, int frames) {
  simulateProbe(e, frames);
  if (world.probe.Life <= 0) return true;
  // One more frame from the enemy's own state; only its speeds carry over to the next look.
  simulateProbe(e, 1);
  return false;
}

void simulateProbe(const Chara& e, int frames) {
  Probe& p = world.probe;
  p.X = e.X;
  p.Y = e.Y;
  p.BodyLeft = e.BodyLeft;
  p.BodyTop = e.BodyTop;
  p.BodyRight = e.BodyRight;
  p.BodyBottom = e.BodyBottom;
  p.LeftCol = e.LeftCol;
  p.TopRow = e.TopRow;
  p.RightCol = e.RightCol;
  p.BottomRow = e.BottomRow;
  p.Life = e.Life;
  p.Facing = e.Facing;
  p.NonDamageMode = e.NonDamageMode;
  p.CurrentMotion = e.CurrentMotion;
  // SpeedX and SpeedY are left as the previous look-ahead (of any enemy) ended them.
  for (int i = 0; i < frames; ++i) probeFrame(p);
}

}  // namespace tess
