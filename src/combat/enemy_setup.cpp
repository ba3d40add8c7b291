// The stage start, and the guards and the warden: their motions built from one table each
// (with a sprite sheet per motion), and their placement (also used to bring them back after
// the player's death).
#include "combat/enemy_setup.h"

#include "characters/actor_state.h"
#include "core/saturating_math.h"
#include "core/sheet_values.h"
#include "datafiles/chara_sheet.h"
#include "stages/stage_files.h"
#include "stages/stage_state.h"

namespace tess {
namespace {

// The values one motion of a built actor takes; it always chains to the default motion from
// its first cell, and the fields named nowhere here stay as they were.
struct BuiltMotion {
  int id;
  int speedRule, speedForward, speedRise;
  int motionTime;
  int replaceable;
  int damage, knockBack;
};

// The attack tip box of one time division, and the ticks at which the divisions start.
struct BuiltAttackTip {
  int motionId;  // the motion that carries it
  int row;
  int x, y, width, height;
  int divTimes[2];
};

constexpr int MostBuiltMotions = 4;

// Everything set-up gives an actor that has no character sheet. Every motion uses the one
// sheet, one cell a frame, with the cell and the body box (and hit box) centred on the position.
struct BuiltActor {
  const char* sheet;
  int halfWidth, halfHeight;
  int animCells;
  BuiltMotion motions[MostBuiltMotions];  // in the order they are built
  int motionCount;
  BuiltAttackTip attackTip;
  int life;       // Maxlife and Life at every placement
  int defence;
  float x, y;     // the warden's place, or the place of guard slot 0
  float spacing;  // guard slot i stands i times this to the right of slot 0
  int facing;
};

constexpr int NoMotion = -1;

// Columns of the motion rows: id, speed rule, forward speed, rise speed, MotionTime, Replaceable,
// AttackDamage, AttackKnockBack.

// The guards of the ordinary enemy slots: they stand, walk at 3 a frame, jump, and attack in
// a 10-tick stroke of 300 damage.
constexpr BuiltActor Guard = {
    .sheet = "media\\teki.bmp",
    .halfWidth = 20,
    .halfHeight = 50,
    .animCells = 1,
    .motions = {{GuardStand, 1, 0, 0, 0, 1, 0, 0},
                {GuardAttack, 1, 0, 0, 10, 0, 300, 15},
                {GuardWalk, 1, 3, 0, 0, 1, 0, 0},
                {GuardJump, 11, 0, 36, 0, 1, 0, 0}},
    .motionCount = 4,
    .attackTip = {GuardAttack, 1, 2, -5, 40, 70, {3, 7}},
    .life = 200,
    .defence = 20,
    .x = 380.0f,
    .y = 120.0f,
    .spacing = 330.0f,
    .facing = -1,
};

// The warden in the boss slot: one standing motion of two cells, and no behaviour of its own.
constexpr BuiltActor Warden = {
    .sheet = "media\\boss01.bmp",
    .halfWidth = 60,
    .halfHeight = 90,
    .animCells = 2,
    .motions = {{DefaultMotion, 1, 0, 0, 0, 0, 0, 0}},
    .motionCount = 1,
    .attackTip = {NoMotion},
    .life = 1200,
    .defence = 70,
    .x = 300.0f,
    .y = 880.0f,
    .spacing = 0.0f,
    .facing = 1,
};

const BuiltActor& builtActorOf(EnemyKind kind) { return kind == EnemyKind::Warden ? Warden : Guard; }

// Sheet, cell size and cell count first, so the sheet can be loaded before anything else.
void setSheet(Motion& m, const BuiltActor& a) {
  m.CellX = -a.halfWidth;
  m.CellY = -a.halfHeight;
  m.CellWidth = 2 * a.halfWidth;
  m.CellHeight = 2 * a.halfHeight;
  m.CellCount = a.animCells;
  copyTextField(m.SheetFile, TextFieldBytes, a.sheet);
  loadMotionSheet(m);
}

void setBody(Motion& m, int halfWidth, int halfHeight) {
  m.BodyOffset.left = -halfWidth;
  m.BodyOffset.top = -halfHeight;
  m.BodyOffset.right = halfWidth;
  m.BodyOffset.bottom = halfHeight;
  m.HitOffset.left = static_cast<float>(-halfWidth);
  m.HitOffset.top = static_cast<float>(-halfHeight);
  m.HitOffset.right = static_cast<float>(halfWidth);
  m.HitOffset.bottom = static_cast<float>(halfHeight);
  m.AnchorX = 0;
  m.AnchorY = 0;
}

void setAttackTip(Motion& m, const BuiltAttackTip& t) {
  m.AttackAreaTipX[t.row][0] = t.x;
  m.AttackAreaTipY[t.row][0] = t.y;
  m.AttackAreaTipWidth[t.row][0] = t.width;
  m.AttackAreaTipHeight[t.row][0] = t.height;
  m.DivisionTicks[0] = t.divTimes[0];
  m.DivisionTicks[1] = t.divTimes[1];
}

void buildMotions(Chara& c, const BuiltActor& a) {
  for (int i = 0; i < a.motionCount; ++i) {
    const BuiltMotion& v = a.motions[i];
    Motion& m = c.MotionTable[v.id];
    setSheet(m, a);
    m.SpeedRule = v.speedRule;
    m.SpeedForward = v.speedForward;
    m.SpeedRise = v.speedRise;
    m.MotionTime = v.motionTime;
    m.NextMotionID = DefaultMotion;
    m.FirstCell = 0;
    m.Replaceable = v.replaceable;
    m.AttackDamage = v.damage;
    m.AttackKnockBack = v.knockBack;
    setBody(m, a.halfWidth, a.halfHeight);
    if (v.id == a.attackTip.motionId) setAttackTip(m, a.attackTip);
  }
}

void neutralFootTiles(Chara& c) {
  c.TileSummary[0] = NeutralTileAttr;
  c.TileSummary[1] = NeutralTileAttr;
}

void place(Chara& c, const BuiltActor& a, float x, float y) {
  c.Maxlife = a.life;
  c.Life = a.life;
  c.X = x;
  c.Y = y;
  c.Defence = a.defence;
  c.Alive = true;
  c.Facing = a.facing;
  neutralFootTiles(c);
}

}  // namespace

EnemyKind enemyKindAt(const StageInfo& stage, int slot) {
  if (slot < 0 || slot >= EnemySlotCount) return EnemyKind::None;
  if (slot == stage.BossIndex) return EnemyKind::Warden;  // BossIndex=-1 names no slot: no warden
  return slot < clampInt(stage.EnemyCount, 0, EnemySlotCount) ? EnemyKind::Guard : EnemyKind::None;
}

void setupEnemyMotions(ActorState& actors, const StageState& stages) {
  // Every slot of the stage's first EnemyCount that a stage has ever set up as a guard (Placed)
  // takes the guard's motions, the warden's slot too; the warden's own motions then go over them.
  for (int i = 0; i < enemySlotCount(stages); ++i)
    if (enemy(actors, i).Placed) buildMotions(enemy(actors, i), Guard);
  for (int i = 0; i < EnemySlotCount; ++i)
    if (enemyKindAt(stages.currentStage, i) == EnemyKind::Warden) buildMotions(enemy(actors, i), Warden);
}

void placeEnemies(ActorState& actors, const StageState& stages) {
  const StageInfo& s = stages.currentStage;
  const int placed = clampInt(s.EnemyPlaceCount, 0, StageSlotCount);
  for (int i = 0; i < EnemySlotCount; ++i) {
    const EnemyKind kind = enemyKindAt(s, i);
    if (kind == EnemyKind::None) continue;
    Chara& e = enemy(actors, i);
    const BuiltActor& a = builtActorOf(kind);
    e.Kind = kind;
    // the stage's own place for the slot, else the built-in one (the row of guards)
    if (kind == EnemyKind::Warden && s.BossPlaced)
      place(e, a, static_cast<float>(s.BossPlace.X), static_cast<float>(s.BossPlace.Y));
    else if (kind == EnemyKind::Guard && i < placed)
      place(e, a, static_cast<float>(s.EnemyPlaces[i].X), static_cast<float>(s.EnemyPlaces[i].Y));
    else
      place(e, a, static_cast<float>(i) * a.spacing + a.x, a.y);
  }
}

HalfSize guardHalfSize() { return HalfSize{Guard.halfWidth, Guard.halfHeight}; }
HalfSize wardenHalfSize() { return HalfSize{Warden.halfWidth, Warden.halfHeight}; }

void placePlayerAtStart(ActorState& actors, const StageState& stages) {
  Chara& p = player(actors);
  p.X = static_cast<float>(stages.currentStage.StartX);
  p.Y = static_cast<float>(stages.currentStage.StartY);
}

void startStage(ActorState& actors, StageState& stages) {
  StageInfo& stage = stages.currentStage;
  loadStageFiles(stages, stage);
  const int events = eventsInUse(stage);
  for (int i = 0; i < events; ++i) computeEventRect(stage.Events[i]);
  for (int i = 0; i < enemySlotCount(stages); ++i) {
    enemy(actors, i).Placed = true;
    enemy(actors, i).AIEnabled = true;
  }
  setupEnemyMotions(actors, stages);
  for (int i = 0; i < activeSlotCount(stages); ++i) enemy(actors, i).CurrentMotion = enemy(actors, i).MotionTable[DefaultMotion];
  Chara& p = player(actors);
  p.MotionID = DefaultMotion;
  p.CurrentMotion = p.MotionTable[DefaultMotion];
  neutralFootTiles(p);
  placeEnemies(actors, stages);
  stages.camera = Camera{0, 0};
}

}  // namespace tess
