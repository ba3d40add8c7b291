// The character records: one motion, the body every actor shares, the full character
// (player, enemies, boss), the thrown weapon and the magic slots.
#pragma once

#include "characters/magic_table.h"
#include "characters/motion_ids.h"
#include "stages/stage.h"

namespace tess {

constexpr int MotionCount = 10;
constexpr int CharaCount = 32;     // record 0 the player, 1..31 the enemy slots
constexpr int EnemySlotCount = 31;
constexpr int AnimCellCount = 10;
constexpr int TipRows = 8;
constexpr int TipColumns = 4;
constexpr int DivTimeCount = 8;
constexpr int TextFieldBytes = 40;

struct Motion {
  int gx, gy;
  int gWidth, gHeight;
  int x1, y1, x2, y2;
  int centerx, centery;
  int Width, Height;
  int animpat;
  int AnimCounter;
  int vd;
  int vx, vy;
  char gfile[TextFieldBytes];
  int AttackAreaTipX[TipRows][TipColumns];
  int AttackAreaTipWidth[TipRows][TipColumns];
  int AttackAreaTipY[TipRows][TipColumns];
  int AttackAreaTipHeight[TipRows][TipColumns];
  int FAttack;
  int AttackKnockBack;
  int AttackDamage;
  int Input_Motion;
  int MotionTime;
  int NextMotionID;
  int Images[AnimCellCount];
  const int* ImagesRef;  // the Images of the table entry this motion was copied from
  int AttackMotionDivTime[DivTimeCount];
  int DivIndex;
  int Ticks;
  int AnimStart;
  float atari_x1, atari_y1;
  int atari_x2, atari_y2;
  int FAttackWeapon;
  int FireNow;
  int AddJumpBonus;
  int FAttackOn;
};

// Where a body is and how it stands: position, speeds, boxes, tile span, life and flags,
// everything of a body but its motions.
struct BodyState {
  int Life;
  int DrawX, DrawY;
  float X, Y;
  float BodyLeft, BodyTop;
  int SpeedX, SpeedY;
  int Facing;
  float BodyRight, BodyBottom;
  int LeftCol, TopRow, RightCol, BottomRow;
  int ScreenX, ScreenY;
  float HitLeft, HitTop, HitRight, HitBottom;
  int JumpBonus;
  int MotionID;
  int PrevMotionID;
  int Alive;
  int NonDamageMode;
};

// The part every actor shares, so movement, animation and the hit test take any of them;
// the enemies' look-ahead plays a copy of one too.
struct CharaBody : BodyState {
  int MotionDefined[MotionCount];
  Motion MotionTable[MotionCount];
  Motion CurrentMotion;
  int TipLeft, TipRight, TipTop, TipBottom;
};

struct ThrownWeapon : CharaBody {
  int LifeStep;
  int Pierce;
};

constexpr int MagicSlotCount = 3;  // the player's magic slots, filled on the magic screen

struct MagicSlot {
  const char* name;
  int kind;
  int available;
  int castRequest;
  int occupied;
  const char* description;
};
using MagicDef = MagicSlot;

enum StatusCode { StatusGood = 1, StatusInjured = 2, StatusHardInjured = 3, StatusDown = 4, StatusPoison = 5 };

struct Chara : CharaBody {
  int Maxlife;
  int Sp;
  int SpBonus;
  int SpTotal;
  int KnockBackSpeed;
  int KnockBackDir;
  int KnockBackOn;
  int SlideSpeed;
  float SlideFriction;
  float SlideSpeedExact;
  int FaceImage;
  int Jump;
  int DefBonus;
  int Defence;
  int DefTotal;
  char Name[TextFieldBytes];
  int Placed;
  int Status;
  MagicSlot MagicSlots[MagicSlotCount];
  int AIEnabled;
  int WallLeft;
  int WallRight;
  TileAttr TileSummary[2];
  int SnapDistance;
  ThrownWeapon Weapons[1];
};

// Truncates toward zero; values outside the int range are clamped (NaN gives 0).
inline int truncToInt(double v) {
  if (!(v == v)) return 0;
  if (v >= 2147483647.0) return 2147483647;
  if (v <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int>(v);
}

// A motion id read from a record, made safe to index MotionTable with (anything else reads
// the default motion).
inline int motionIndex(int id) { return (id >= 0 && id < MotionCount) ? id : DefaultMotion; }

}  // namespace tess
