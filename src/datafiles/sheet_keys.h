// The keys of the character sheet, the event file and the stage file, each with how its value is read and
// the range the game keeps. The readers store through these tables and the data checker
// lists and checks them, so each key is named in one place only.
#pragma once

#include "characters/chara.h"

namespace tess {

// How a key's value is read and stored.
enum class KeyRule {
  Integer,         // one decimal integer, stored as it stands
  Clamped,         // one decimal integer, stored clamped to [low, high]
  Flag,            // one decimal integer: 0 is off, any other value on (2 and -1 too)
  Selector,        // MotionID / EventID / StageID: chooses the record the next lines fill
  IntegerOrJump,   // vy: an integer, or the text "Jump" for the [Status] Jump read so far
  Text,            // the rest of the line, cut to the field
  FloatInteger,    // an integer stored as a float (the hit box: atari_x1 ... atari_y2)
  Pair,            // FAttack: tick, weapon
  DivTimes,        // AttackMotionDivTime: 1 to 8 integers into consecutive entries
  TipCell,         // AttackAreaTip*: row, column, value
  Triple,          // ChangeStage: column, row, stage
  Place,           // Enemy, Boss: x, y in pixels
};

// One key of a file: its name exactly as the file writes it, how its value is read, and the
// field it fills. The name is written out in the table, never taken from a field's name, so a
// field can be renamed without changing the file format.
struct SheetKey {
  const char* name;
  KeyRule rule;
  int low, high;        // the values that make sense; outside, the game does what `outside` says
  const char* outside;  // what the game does with a value outside [low, high] (null: any int is fine)
  // The field, by the kind of record and value (null where the rule stores elsewhere).
  int Chara::*charaField = nullptr;
  int& (*motionInt)(Motion&) = nullptr;
  float& (*motionFloat)(Motion&) = nullptr;
  bool& (*motionFlag)(Motion&) = nullptr;
  char (Motion::*textField)[TextFieldBytes] = nullptr;
  int (Motion::*tipTable)[TipRows][TipColumns] = nullptr;
  int StageInfo::*stageField = nullptr;
  char (StageInfo::*stageText)[StagePathBytes] = nullptr;
};

extern const SheetKey statusKeys[];
extern const int statusKeyCount;
extern const SheetKey motionKeys[];
extern const int motionKeyCount;
extern const SheetKey eventKeys[];
extern const int eventKeyCount;
extern const SheetKey stageKeys[];
extern const int stageKeyCount;

// The table entry of `key` (compared exactly, with case), or null.
const SheetKey* findSheetKey(const SheetKey* table, int count, const char* key);

// Line buffers of the readers: a line holds at most one byte less.
constexpr int CharaSheetLineBytes = 60;
constexpr int EventLineBytes = 40;
constexpr int StageLineBytes = 128;
// Motion ids 0 to 6 are the ones player control plays.
constexpr int PlayedMotionCount = 7;

}  // namespace tess
