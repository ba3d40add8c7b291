// The state digest a replay's checks hash (check format "state-digest-1"): the values the dump
// shows, in the dump's order, as fixed-size binary fields fed to a 64-bit FNV-1a. The dump can
// grow without changing it; a change here is a new check format.
#pragma once

#include <cstdint>
#include <vector>

namespace tess {

struct World;

// The fields, in this order, each little-endian:
//   the pass (8 bytes); GameState, playRunning, playStarted, quitRequest; the pad's current and
//   latched words; the camera's X and Y; the stage's StageNumber, ActiveCount, EnemyCount,
//   BossIndex, EventCount and MapFile;
//   the player: X, Y, SpeedX, SpeedY, Facing, Life, Maxlife, Alive, Status, MotionID,
//   PrevMotionID, NonDamageMode, DefTotal, SpTotal, JumpBonus, DefBonus, KnockBackOn,
//   KnockBackSpeed, SlideSpeed, WallLeft, WallRight, SnapDistance, ScreenX, ScreenY, DrawX, DrawY,
//   the body and hit boxes (left, top, right, bottom each), the tip box, the motion's Ticks,
//   Input_Motion, AnimCounter, DivIndex and FireNow, and Name;
//   each of the three magic slots: name, kind, available, occupied, castRequest;
//   each of the 31 enemy slots: X, Y, Life, Maxlife, Alive, MotionID, Facing, NonDamageMode,
//   AIEnabled;
//   the thrown weapon: Alive, X, Y, Life, Facing, SpeedX;
//   the menus: title cursorRow, choice; magic open, cursorColumn, cursorRow, choice, description;
//   pause open, childOpen, cursorRow, choice; confirm open, cursorRow, choice; config open,
//   cursorColumn, cursorRow; status open;
//   the sound levels (music, effect) and the sounds the pass started; the console's lines.
// An int is 4 bytes; a float its 4 bytes of IEEE single, every NaN as 0x7fc00000; a text its
// length in 4 bytes and its bytes as the game holds them (a record's text up to its first zero),
// no text at all the length 0xffffffff; a list its count in 4 bytes, then its entries.
std::uint64_t stateDigest(const World& w, std::int64_t pass, const std::vector<const char*>& soundsStarted);

}  // namespace tess
