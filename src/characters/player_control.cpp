// Turns the frame's pad word into the player's next motion once the current one is done:
// a fixed chain of rules (jump, walk right, walk left, down, three casts, attack, throw,
// default), then the chosen motion is copied in and played one frame.
#include "characters/player_control.h"

#include "characters/actor_state.h"
#include "characters/motion_ids.h"
#include "characters/motion_playback.h"
#include "characters/tile_collision.h"
#include "core/pad_bits.h"
#include "core/shared_state.h"

namespace tess {

void controlPlayer(ActorState& actors, SharedState& shared, const StageState& stages) {
  Chara& p = player(actors);
  const int pad = shared.padState.current;
  const bool done = p.CurrentMotion.Replaceable;
  const bool weaponOut = p.Weapons[0].Alive;
  auto held = [pad](int bit) { return (pad & bit) != 0; };
  auto standing = [&p, &stages] { return solidInRow(p, RowBottom, 0, stages); };
  // Latches the pad word, so it is only asked where a rule gets that far.
  auto newPress = [pad, &shared] { return latchPadWord(shared.padState, pad) != 0; };

  if (held(PadUp) && done && standing() && newPress()) {
    p.MotionID = PlayerJump;
  } else if (held(PadRight) && done) {
    p.MotionID = PlayerWalk;
    p.Facing = 1;
  } else if (held(PadLeft) && done) {
    p.MotionID = PlayerWalk;
    p.Facing = -1;
  } else if (held(PadDown) && done && standing()) {
    p.MotionID = PlayerCrouch;
  } else if (held(PadButton1) && held(PadMagic) && done && !weaponOut && newPress()) {
    p.MotionID = PlayerCast;
    p.MagicSlots[0].castRequest = true;
  } else if (held(PadButton2) && held(PadMagic) && done && !weaponOut && newPress()) {
    p.MotionID = PlayerCast;
    p.MagicSlots[1].castRequest = true;
  } else if (held(PadButton3) && held(PadMagic) && done && !weaponOut && newPress()) {
    p.MotionID = PlayerCast;
    p.MagicSlots[2].castRequest = true;
  } else if (held(PadButton1) && done && newPress()) {
    p.MotionID = PlayerAttack;
  } else if (held(PadButton2) && done && newPress() && !weaponOut) {
    p.MotionID = PlayerThrow;
    p.Weapons[0].CurrentMotion = p.Weapons[0].MotionTable[DefaultMotion];
  } else if (done) {
    p.MotionID = PlayerStand;
  }

  if (p.MotionID != p.PrevMotionID) p.CurrentMotion = p.MotionTable[motionIndex(p.MotionID)];
  stepMotion(p);
}

}  // namespace tess
