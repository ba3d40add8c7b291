// Turns the frame's pad word into the player's next motion once the current one is done:
// a fixed chain of rules (jump, walk right, walk left, down, three casts, attack, throw,
// default), then the chosen motion is copied in and played one frame.
#include "characters/player_control.h"

#include "characters/motion_playback.h"
#include "characters/tile_collision.h"
#include "shell/input.h"
#include "shell/world.h"

namespace tess {
namespace {

enum PlayerMotion { MotionDefault = 0, MotionWalk = 1, MotionJump = 2, MotionDown = 3,
                    MotionAttack = 4, MotionThrow = 5, MotionCast = 6 };

}  // namespace

void controlPlayer() {
  Chara& p = player();
  const int pad = world.padState.current;
  const bool done = p.CurrentMotion.Input_Motion != 0;
  const bool weaponOut = p.Weapons[0].Alive != 0;
  auto held = [pad](int bit) { return (pad & bit) != 0; };
  auto standing = [&p] { return solidInRow(p, RowBottom, 0); };
  // Latches the pad word, so it is only asked where a rule gets that far.
  auto newPress = [pad] { return latchPadWord(world.padState, pad) != 0; };

  if (held(PadUp) && done && standing() && newPress()) {
    p.MotionID = MotionJump;
  } else if (held(PadRight) && done) {
    p.MotionID = MotionWalk;
    p.Facing = 1;
  } else if (held(PadLeft) && done) {
    p.MotionID = MotionWalk;
    p.Facing = -1;
  } else if (held(PadDown) && done && standing()) {
    p.MotionID = MotionDown;
  } else if (held(PadButton1) && held(PadMagic) && done && !weaponOut && newPress()) {
    p.MotionID = MotionCast;
    p.MagicSlots[0].castRequest = 1;
  } else if (held(PadButton2) && held(PadMagic) && done && !weaponOut && newPress()) {
    p.MotionID = MotionCast;
    p.MagicSlots[1].castRequest = 1;
  } else if (held(PadButton3) && held(PadMagic) && done && !weaponOut && newPress()) {
    p.MotionID = MotionCast;
    p.MagicSlots[2].castRequest = 1;
  } else if (held(PadButton1) && done && newPress()) {
    p.MotionID = MotionAttack;
  } else if (held(PadButton2) && done && newPress() && !weaponOut) {
    p.MotionID = MotionThrow;
    p.Weapons[0].CurrentMotion = p.Weapons[0].MotionTable[0];
  } else if (done) {
    p.MotionID = MotionDefault;
  }

  if (p.MotionID != p.PrevMotionID) p.CurrentMotion = p.MotionTable[motionIndex(p.MotionID)];
  stepMotion(p);
}

}  // namespace tess
