// A first-time player, played in process on the shipped data: it sees what is just ahead of
// the hero (a wall, a gap, lava, a guard) and answers late and unevenly, as a newcomer does:
// walks on a while before it jumps, jumps too early or too late, mashes the sword, now and then
// stops for no reason. It knows only which way each part of a stage leads.
#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <vector>

#include "shell/world.h"

namespace newcomer {

// How sloppy the player is.
struct Habits {
  int reactionMax = 12;    // frames between seeing a guard close and swinging at it, 0 .. this
  int jumpEarly = 32;      // a jump at a gap or a wall comes up to so many pixels before its edge
  int jumpLate = 16;       // or after it (the hero stands until its back foot leaves the edge)
  int mashMin = 14;        // frames between two sword presses while a guard is close
  int mashMax = 30;
  int patience = 40;       // frames it waits at a gap for a guard to leave the far side
  bool heals = false;      // casts the Heals of its magic slots when its life runs low
  int pauseOneIn = 400;    // a frame on firm ground starts a pause of 6 .. 30 frames with this chance
};

// What one player did, from the title to the goal or the pass limit.
struct Outcome {
  bool cleared = false;   // reached the goal
  int deaths = 0;         // before the goal; attempts = deaths + 1
  long passes = 0;
  int lavaDeaths = 0;     // deaths whose last damage came from a tile
  float lastX = 0, lastY = 0;  // where the hero stood at the end
  int attempts() const { return deaths + 1; }
};

// Which way the hero should go from where it stands on the current stage: +1 east, -1 west,
// 0 when it should stand and fight the warden in front of it.
using Heading = std::function<int(const tess::World&)>;
// Whether the player has reached the goal (for stage 1: the door into the next stage).
using Goal = std::function<bool(const tess::World&)>;

// Plays from the title ("Start", three Heals, "OK"), or from the play already under way when
// `fromTitle` is false (a test play), with the player's own random habits drawn from `seed`,
// until the goal or `maxPasses`. The game in `world` must be started up (startUpGame) on a platform whose
// pad reads `pad`. Every pass's pad word goes into `played` when given.
Outcome play(tess::World& world, unsigned seed, const Habits& habits, const Heading& heading, const Goal& goal, int& pad,
             long maxPasses, bool fromTitle = true, std::vector<int>* played = nullptr);

// A player who has learnt the stages: answers at once, jumps right at the edge, never stops.
Habits practised();

// Stage 1 as it is laid out: east along the valleys, down the shaft, west through the cave to
// the warden; felled, west again to the door. Done when the door has been taken.
Heading stageOneHeading();
Goal stageOneGoal();

// Any other stage: towards its door (fighting through a warden that stands on the way).
Heading doorHeading();
// Stage 1, then the door heading on every later stage.
Heading everyStageHeading();

}  // namespace newcomer
