// The character records: one motion, the body every actor shares, the full character
// (player, enemies, boss), the thrown weapon and the magic slots.
#pragma once

#include "characters/magic_table.h"
#include "characters/motion_ids.h"
#include "core/box.h"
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

// One motion of a character. Its values come from the character sheet's [Motion] keys (the
// table in datafiles/sheet_keys.cpp names the key of each) or from the built-in actors' tables.
struct Motion {
  int CellX, CellY;           // the sprite cell's top-left corner from the position
  int CellWidth, CellHeight;  // one cell of the sprite sheet
  Box<int> BodyOffset;        // the body box, from the position
  int AnchorX, AnchorY;       // switching motions moves the position by the difference of the anchors
  int Width, Height;          // of the body box; recomputed for the current motion every frame
  int CellCount;              // animation cells in the sheet's row (at most 10)
  int AnimCounter;            // frames since the motion was copied in
  int SpeedRule;              // ones digit 1: SpeedX from SpeedForward; tens digit 1: SpeedY from SpeedRise
  int SpeedForward, SpeedRise;
  char SheetFile[TextFieldBytes];
  int AttackAreaTipX[TipRows][TipColumns];
  int AttackAreaTipWidth[TipRows][TipColumns];
  int AttackAreaTipY[TipRows][TipColumns];
  int AttackAreaTipHeight[TipRows][TipColumns];
  int LaunchTick;  // the tick at which FireNow is raised
  int AttackKnockBack;
  int AttackDamage;
  bool Replaceable;  // control or AI may replace the motion; raised when Ticks reach MotionTime
  int MotionTime;
  int NextMotionID;
  int Images[AnimCellCount];
  const int* ImagesRef;  // the Images of the table entry this motion was copied from
  int DivisionTicks[DivTimeCount];  // ticks at which the attack's time divisions start
  int DivIndex;
  int Ticks;
  int FirstCell;  // of the animation cycle, in Images
  // The hit box, from the position. The file's values are whole numbers; every use adds them to
  // the float position, so they are kept as floats, all four alike.
  Box<float> HitOffset;
  int LaunchWeapon;  // the slot in Weapons that FireNow launches
  bool FireNow;  // the weapon launches this frame
  bool AddJumpBonus;    // the rise speed takes the JumpUp bonus
  bool LaunchesWeapon;  // the motion raises FireNow at LaunchTick
};

// Where a body is and how it stands: position, speeds, boxes, tile span, life and flags,
// everything of a body but its motions.
struct BodyState {
  int Life;
  int DrawX, DrawY;
  float X, Y;
  Box<float> Body;
  int SpeedX, SpeedY;
  int Facing;
  int LeftCol, TopRow, RightCol, BottomRow;
  int ScreenX, ScreenY;
  Box<float> Hit;
  int JumpBonus;
  int MotionID;
  int PrevMotionID;
  bool Alive;
  int NonDamageMode;
};

// The part every actor shares, so movement, animation and the hit test take any of them;
// the enemies' look-ahead plays a copy of one too.
struct CharaBody : BodyState {
  bool MotionDefined[MotionCount];  // the sheet gave the motion a MotionID
  Motion MotionTable[MotionCount];
  Motion CurrentMotion;
  Box<int> Tip;  // the attack tip box of the current time division
};

struct ThrownWeapon : CharaBody {
  int LifeStep;
  int Pierce;
};

constexpr int MagicSlotCount = 3;  // the player's magic slots, filled on the magic screen

struct MagicSlot {
  const char* name;
  MagicKind kind;
  bool available;    // not yet cast on this run
  bool castRequest;  // the player asked for a cast this frame
  bool occupied;     // chosen on the magic screen
  const char* description;
};
using MagicDef = MagicSlot;

// The condition the status screen shows, from the life left (a fresh record has none yet;
// Poison is shown but nothing sets it).
enum class StatusCode : int { None = 0, Good = 1, Injured = 2, HardInjured = 3, Down = 4, Poison = 5 };

// What stands in an enemy slot: nothing yet, a guard or the warden. The stage gives each slot
// its kind (combat/enemy_setup.h) and placement records it.
enum class EnemyKind : int { None = 0, Guard = 1, Warden = 2 };

struct Chara : CharaBody {
  int Maxlife;
  int Sp;
  int SpBonus;
  int SpTotal;
  int KnockBackSpeed;
  int KnockBackDir;
  bool KnockBackOn;
  int SlideSpeed;
  float SlideFriction;
  float SlideSpeedExact;
  int FaceImage;
  int Jump;
  int DefBonus;
  int Defence;
  int DefTotal;
  char Name[TextFieldBytes];
  bool Placed;  // set up as a guard on this stage or an earlier one
  EnemyKind Kind;  // of an enemy slot, as the last placement put it there
  StatusCode Status;
  MagicSlot MagicSlots[MagicSlotCount];
  bool AIEnabled;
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
