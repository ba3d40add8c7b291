// The stage start, and the enemies and the boss: their motions built from fixed values with
// a sprite sheet per motion, and their placement (also used to bring them back after the
// player's death).
#include "combat/enemy_setup.h"

#include "datafiles/chara_sheet.h"
#include "datafiles/sheet_values.h"
#include "shell/world.h"
#include "stages/stage_files.h"

namespace tess {
namespace {

// Ordinary enemies: one 40 x 100 cell, a body box centred on the position.
constexpr const char* EnemySheet = "media\\teki.bmp";
constexpr int EnemyHalfWidth = 20;
constexpr int EnemyHalfHeight = 50;
constexpr int EnemyWalkSpeed = 3;
constexpr int EnemyJumpSpeed = 36;
constexpr int EnemyAttackTime = 10;
constexpr int EnemyAttackDamage = 300;
constexpr int EnemyAttackKnockBack = 15;
constexpr int EnemyLife = 200;
constexpr int EnemyDefence = 20;
constexpr float EnemyFirstX = 380.0f;
constexpr float EnemySpacing = 330.0f;
constexpr float EnemyStartY = 120.0f;

// The boss: a 120 x 180 cell of two frames.
constexpr const char* BossSheet = "media\\boss01.bmp";
constexpr int BossHalfWidth = 60;
constexpr int BossHalfHeight = 90;
constexpr int BossAnimCells = 2;
constexpr int BossLife = 1200;
constexpr int BossDefence = 70;
constexpr float BossX = 300.0f;
constexpr float BossY = 880.0f;

// The boss slot, or -1 when the stage names none of the 31 slots.
int bossSlot() {
  const int b = world.currentStage.BossIndex;
  return (b >= 0 && b < EnemySlotCount) ? b : -1;
}

// Sheet, cell size and cell count first, so the sheet can be loaded before anything else.
void setSheet(Motion& m, const char* file, int halfWidth, int halfHeight, int cells) {
  m.gx = -halfWidth;
  m.gy = -halfHeight;
  m.gWidth = 2 * halfWidth;
  m.gHeight = 2 * halfHeight;
  m.animpat = cells;
  copyTextField(m.gfile, TextFieldBytes, file);
  loadMotionSheet(m);
}

void setBody(Motion& m, int halfWidth, int halfHeight) {
  m.x1 = -halfWidth;
  m.y1 = -halfHeight;
  m.x2 = halfWidth;
  m.y2 = halfHeight;
  m.atari_x1 = static_cast<float>(-halfWidth);
  m.atari_y1 = static_cast<float>(-halfHeight);
  m.atari_x2 = halfWidth;
  m.atari_y2 = halfHeight;
  m.centerx = 0;
  m.centery = 0;
}

struct EnemyMotionValues {
  int id;
  int vd, vx, vy;
  int motionTime;
  int inputMotion;
  int damage, knockBack;
};

// In the order they are built.
constexpr EnemyMotionValues EnemyMotions[] = {
    {0, 1, 0, 0, 0, 1, 0, 0},
    {4, 1, 0, 0, EnemyAttackTime, 0, EnemyAttackDamage, EnemyAttackKnockBack},
    {1, 1, EnemyWalkSpeed, 0, 0, 1, 0, 0},
    {2, 11, 0, EnemyJumpSpeed, 0, 1, 0, 0},
};
constexpr int EnemyAttackMotion = 4;
constexpr int AttackTipRow = 1;
constexpr int AttackTipX = 2, AttackTipY = -5, AttackTipWidth = 40, AttackTipHeight = 70;
constexpr int AttackDivTimes[] = {3, 7};

void buildEnemyMotions(Chara& e) {
  for (const EnemyMotionValues& v : EnemyMotions) {
    Motion& m = e.MotionTable[v.id];
    setSheet(m, EnemySheet, EnemyHalfWidth, EnemyHalfHeight, 1);
    m.vd = v.vd;
    m.vx = v.vx;
    m.vy = v.vy;
    m.MotionTime = v.motionTime;
    m.NextMotionID = 0;
    m.Input_Motion = v.inputMotion;
    m.AttackDamage = v.damage;
    m.AttackKnockBack = v.knockBack;
    setBody(m, EnemyHalfWidth, EnemyHalfHeight);
    if (v.id == EnemyAttackMotion) {
      m.AttackAreaTipX[AttackTipRow][0] = AttackTipX;
      m.AttackAreaTipY[AttackTipRow][0] = AttackTipY;
      m.AttackAreaTipWidth[AttackTipRow][0] = AttackTipWidth;
      m.AttackAreaTipHeight[AttackTipRow][0] = AttackTipHeight;
      m.AttackMotionDivTime[0] = AttackDivTimes[0];
      m.AttackMotionDivTime[1] = AttackDivTimes[1];
    }
  }
}

void buildBossMotion(Chara& b) {
  Motion& m = b.MotionTable[0];
  setSheet(m, BossSheet, BossHalfWidth, BossHalfHeight, BossAnimCells);
  m.vd = 1;
  m.vx = 0;
  m.MotionTime = 0;
  m.NextMotionID = 0;
  m.AnimStart = 0;
  m.Input_Motion = 0;
  setBody(m, BossHalfWidth, BossHalfHeight);
}

void neutralFootTiles(Chara& c) {
  c.TileSummary[0] = NeutralTileAttr;
  c.TileSummary[1] = NeutralTileAttr;
}

}  // namespace

void setupEnemyMotions() {
  for (int i = 0; i < enemySlotCount(); ++i)
    if (enemy(i).Placed == 1) buildEnemyMotions(enemy(i));
  if (bossSlot() >= 0) buildBossMotion(enemy(bossSlot()));
}

void placeEnemies() {
  for (int i = 0; i < enemySlotCount(); ++i) {
    Chara& e = enemy(i);
    e.Maxlife = EnemyLife;
    e.Life = EnemyLife;
    e.X = static_cast<float>(i) * EnemySpacing + EnemyFirstX;
    e.Y = EnemyStartY;
    e.Defence = EnemyDefence;
    e.Alive = 1;
    e.Facing = -1;
    neutralFootTiles(e);
  }
  if (bossSlot() >= 0) {
    Chara& b = enemy(bossSlot());
    b.Maxlife = BossLife;
    b.Life = BossLife;
    b.X = BossX;
    b.Y = BossY;
    b.Defence = BossDefence;
    b.Alive = 1;
    b.Facing = 1;
    neutralFootTiles(b);
  }
}

void placePlayerAtStart() {
  Chara& p = player();
  p.X = static_cast<float>(world.currentStage.StartX);
  p.Y = static_cast<float>(world.currentStage.StartY);
}

void startStage() {
  StageInfo& stage = world.currentStage;
  loadStageFiles(stage);
  const int events = eventsInUse(stage);
  for (int i = 0; i < events; ++i) computeEventRect(stage.Events[i]);
  for (int i = 0; i < enemySlotCount(); ++i) {
    enemy(i).Placed = 1;
    enemy(i).AIEnabled = 1;
  }
  setupEnemyMotions();
  for (int i = 0; i < activeSlotCount(); ++i) enemy(i).CurrentMotion = enemy(i).MotionTable[0];
  Chara& p = player();
  p.MotionID = 0;
  p.CurrentMotion = p.MotionTable[0];
  neutralFootTiles(p);
  placeEnemies();
  world.camera = Camera{0, 0};
}

}  // namespace tess
