// The motion ids the rules choose and set-up builds: entry 0 of every motion table, the
// player's motions as the character sheet numbers them, and the guards' motions.
#pragma once

namespace tess {

// Entry 0 of every motion table: what a stage start, a restart and a stage change copy in,
// where a chain to an id outside the table falls back, the warden's and the weapon's only motion.
constexpr int DefaultMotion = 0;

// The player's motions, as player control chooses them.
enum PlayerMotionId {
  PlayerStand = DefaultMotion,
  PlayerWalk = 1,
  PlayerJump = 2,
  PlayerCrouch = 3,
  PlayerAttack = 4,
  PlayerThrow = 5,
  PlayerCast = 6,
};

// The guards' motions, as their set-up builds them and their behaviour chooses them.
enum GuardMotionId {
  GuardStand = DefaultMotion,
  GuardWalk = 1,
  GuardJump = 2,
  GuardAttack = 4,
};

}  // namespace tess
