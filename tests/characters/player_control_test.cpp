// Player control: the order of its rules, where the new-press test is consumed, and the copy
// of the chosen motion.
#include <gtest/gtest.h>

#include <cstring>

#include "characters/motion_playback.h"
#include "characters/player_control.h"
#include "characters/tile_collision.h"
#include "core/pad_bits.h"
#include "platform/recording/recording_backend.h"
#include "shell/world.h"
#include "stages/stage_files.h"
#include "../support/world_fixture.h"

namespace tess {
namespace {

// Puts the player in a chosen motion, standing or in the air, sets the pad word and runs
// controlPlayer for a frame. When the current motion is marked Replaceable, the rules pick a
// MotionID from the pad; an id that differs from PrevMotionID brings in a fresh copy of its table
// entry, and the motion is then stepped in the same call. The pad's latched word is shared state:
// a rule that asks for a new press overwrites it, so a later rule in the same frame finds none.
constexpr int Standing = 1, InAir = 0;
constexpr int Fresh = 1, Held = 0;  // whether the pad word differs from the latched one

class PlayerControl : public WorldTest {
protected:
  RecordingBackend fake;
  // The rule table calls this again before each case, so it has to rebuild the whole world, map
  // and motion table. The map is cleared before row 5 is laid, or the floor would be lost.
  void SetUp() override {
    installBackend(&fake);
    resetWorld(world);
    clearTileMap(world);
    std::memset(world.TileMap[5], '1', MapWidth);
    world.currentStage.TileAttrs[0].PassCode = '0';
    world.currentStage.TileAttrs[1].PassCode = '1';
    Chara& p = player(world);
    for (int id = 0; id < MotionCount; ++id) {
      Motion& m = p.MotionTable[id];
      m.SpeedRule = 1;
      // The forward speed identifies the entry: 10 + id, so 14 means motion 4 was copied. With
      // SpeedRule 1 it also shows up in SpeedX after the step.
      m.SpeedForward = 10 + id;
      m.BodyOffset.right = 20;
      m.BodyOffset.bottom = 40;
      m.MotionTime = 8;
    }
    // 77 matches no player motion, so finding it in the weapon's CurrentMotion shows that a throw
    // copied the weapon's own entry.
    p.Weapons[0].MotionTable[0].SpeedForward = 77;
  }

  // The player in motion `prev`, its motion done or not, standing on row 5 or in the air.
  Chara& ready(int prev, bool done, int standing) {
    Chara& p = player(world);
    p.MotionID = prev;
    // Equal to MotionID, so a copy happens when the rules choose another motion and not merely
    // because of this setup.
    p.PrevMotionID = prev;
    p.CurrentMotion = p.MotionTable[prev];
    p.CurrentMotion.Replaceable = done ? 1 : 0;
    p.CurrentMotion.Ticks = 8;
    p.Facing = 1;
    p.X = 100.0f;
    // Tiles are 32 high and the body 40: 120 + 40 = 160 is the top of row 5, while 20 + 40 = 60
    // ends in the empty row 1.
    p.Y = standing ? 120.0f : 20.0f;  // bottom 160: exactly on row 5
    // The size comes from the offsets just copied and the box from the new position, so both are
    // refreshed after those are set.
    updateMotionSize(p.CurrentMotion);
    updateBodyBox(p);
    return p;
  }
  void pad(int word, int fresh) {
    world.padState.current = word;
    // -1 equals none of the pad words used here, so it makes a word count as newly pressed.
    world.padState.latched = fresh ? -1 : word;
  }
};

struct RuleCase {
  const char* name;
  int word;
  int fresh;
  int standing;
  int weaponOut;
  // As the cases use them: 0 default, 1 walk, 2 jump, 3 down, 4 attack, 5 throw, 6 magic.
  int motion;
  int facing;
  int castSlot;   // -1: no cast request
  int consumed;   // the new press was asked (and latched the word)
};

TEST_F(PlayerControl, RulesApplyInOrderAndAskForANewPressOnlyWhenReached) {
  const int magic = PadMagic;
  // The order is jump, right, left, down, magic, attack, throw. A jump in the air is refused
  // before the press is asked, so the press is kept. A cast is likewise refused for a weapon that
  // is out before asking, which leaves the press for the attack rule. The throw asks first and
  // checks the weapon afterwards, so its press is used up even when nothing is thrown.
  const RuleCase cases[] = {
      {"jump", PadUp, Fresh, Standing, 0, 2, 1, -1, 1},
      {"jump held falls through to walk", PadUp | PadRight, Held, Standing, 0, 1, 1, -1, 0},
      {"jump held alone gives the default", PadUp, Held, Standing, 0, 0, 1, -1, 0},
      {"no jump in the air, press kept", PadUp, Fresh, InAir, 0, 0, 1, -1, 0},
      {"right beats left", PadRight | PadLeft, Fresh, Standing, 0, 1, 1, -1, 0},
      {"left", PadLeft, Fresh, Standing, 0, 1, -1, -1, 0},
      {"direction beats attack", PadLeft | PadButton1, Fresh, Standing, 0, 1, -1, -1, 0},
      {"down", PadDown, Fresh, Standing, 0, 3, 1, -1, 0},
      {"down in the air", PadDown, Fresh, InAir, 0, 0, 1, -1, 0},
      {"first magic", PadButton1 | magic, Fresh, Standing, 0, 6, 1, 0, 1},
      {"second magic", PadButton2 | magic, Fresh, InAir, 0, 6, 1, 1, 1},
      {"third magic", PadButton3 | magic, Fresh, Standing, 0, 6, 1, 2, 1},
      {"magic held", PadButton3 | magic, Held, Standing, 0, 0, 1, -1, 0},
      {"cast with the weapon out attacks", PadButton1 | magic, Fresh, Standing, 1, 4, 1, -1, 1},
      {"second cast with the weapon out", PadButton2 | magic, Fresh, Standing, 1, 0, 1, -1, 1},
      {"attack", PadButton1, Fresh, Standing, 0, 4, 1, -1, 1},
      {"attack held", PadButton1, Held, Standing, 0, 0, 1, -1, 0},
      {"throw", PadButton2, Fresh, Standing, 0, 5, 1, -1, 1},
      {"throw with the weapon out", PadButton2, Fresh, Standing, 1, 0, 1, -1, 1},
      {"nothing", 0, Held, Standing, 0, 0, 1, -1, 0},
  };
  for (const RuleCase& k : cases) {
    SetUp();
    Chara& p = ready(1, true, k.standing);
    p.Weapons[0].Alive = k.weaponOut;
    pad(k.word, k.fresh);
    // A held word is already latched, so this value differs from the word in the Fresh cases
    // alone.
    const int latchedBefore = world.padState.latched;
    controlPlayer(world, world, world);
    EXPECT_EQ(p.MotionID, k.motion) << k.name;
    EXPECT_EQ(p.Facing, k.facing) << k.name;
    for (int s = 0; s < 3; ++s) EXPECT_EQ(p.MagicSlots[s].castRequest, s == k.castSlot ? 1 : 0) << k.name << s;
    EXPECT_EQ(world.padState.latched, k.consumed ? k.word : latchedBefore) << k.name;
    EXPECT_EQ(p.Weapons[0].CurrentMotion.SpeedForward, k.motion == 5 ? 77 : 0) << k.name;
  }
}

TEST_F(PlayerControl, NothingChangesWhileTheMotionIsNotDone) {
  Chara& p = ready(4, false, Standing);
  pad(PadLeft | PadButton1, Fresh);
  controlPlayer(world, world, world);
  EXPECT_EQ(p.MotionID, 4);
  EXPECT_EQ(p.Facing, 1);
  // The press stays unconsumed, so it still counts as new if the word is unchanged when the motion
  // ends.
  EXPECT_EQ(world.padState.latched, -1);
  EXPECT_EQ(p.CurrentMotion.Ticks, 9);  // the motion still plays
}

TEST_F(PlayerControl, ChosenMotionIsCopiedOnlyWhenItDiffersAndIsThenPlayed) {
  Chara& p = ready(1, true, Standing);
  p.CurrentMotion.AnimCounter = 30;
  pad(PadRight, Held);
  controlPlayer(world, world, world);  // walking on: no copy, the animation runs on
  EXPECT_EQ(p.CurrentMotion.AnimCounter, 31);
  EXPECT_EQ(p.SpeedX, 11);

  ready(1, true, Standing);
  pad(PadButton1, Fresh);
  controlPlayer(world, world, world);
  EXPECT_EQ(p.CurrentMotion.SpeedForward, 14);
  EXPECT_EQ(p.CurrentMotion.Replaceable, 0);
  // The fresh copy starts at 0 and is stepped in the same call, hence 1.
  EXPECT_EQ(p.CurrentMotion.Ticks, 1);
  EXPECT_EQ(p.CurrentMotion.AnimCounter, 1);
  EXPECT_EQ(p.SpeedX, 14);

  // an attack chosen again right after an attack ended goes on in the same copy
  Chara& q = ready(4, true, Standing);
  // Imitates what endMotionIfDue leaves when a motion chains to itself: Ticks back at 0 with
  // Replaceable still 1.
  q.CurrentMotion.Ticks = 0;
  q.CurrentMotion.AnimCounter = 12;
  pad(PadButton1, Fresh);
  controlPlayer(world, world, world);
  EXPECT_EQ(q.MotionID, 4);
  // No copy was made to clear the flag, so the rules may choose again on the next frame.
  EXPECT_EQ(q.CurrentMotion.Replaceable, 1);
  EXPECT_EQ(q.CurrentMotion.AnimCounter, 13);
  EXPECT_EQ(q.CurrentMotion.Ticks, 1);
}

TEST_F(PlayerControl, ControlFirstActsAfterMotionZeroIsMarkedDone) {
  Chara& p = player(world);
  // Motion 0 does not count ticks, so with the fixture's time of 8 it would never come due and the
  // player could not be controlled.
  p.MotionTable[0].MotionTime = 0;
  p.CurrentMotion = p.MotionTable[0];
  p.X = 100.0f;
  p.Y = 120.0f;
  updateMotionSize(p.CurrentMotion);
  updateBodyBox(p);
  pad(PadRight, Fresh);
  controlPlayer(world, world, world);
  EXPECT_EQ(p.MotionID, 0);
  endMotionIfDue(p);
  EXPECT_EQ(p.CurrentMotion.Replaceable, 1);
  controlPlayer(world, world, world);
  EXPECT_EQ(p.MotionID, 1);
}

// The motion is marked not done so that the rules leave the 13 in place. It differs from
// PrevMotionID, which forces a copy, and entry 0 is taken: 10 + 0 = 10.
TEST_F(PlayerControl, MotionIdOutsideTheTableCopiesTheDefaultMotion) {
  Chara& p = ready(1, false, Standing);
  p.MotionID = 13;
  controlPlayer(world, world, world);
  EXPECT_EQ(p.CurrentMotion.SpeedForward, 10);
}

}  // namespace
}  // namespace tess
