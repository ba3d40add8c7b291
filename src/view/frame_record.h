// What a pass's picture shows from before the pass changed it, kept by the update for the view
// (the menus keep theirs in MenuState::shown).
// The play frame draws its stage (background, tiles, debug overlay) as the frame began: the
// camera before it moves, the overlay's values before the bookkeeping, and after a door the
// stage the player left; everything else is drawn as the pass leaves it.
#pragma once

#include "stages/stage_state.h"
#include "stages/tile_window.h"

namespace tess {

// The stage a door left in this frame, as the frame began.
struct LeftStage {
  int background;
  int tileImages[TileCodeCount];
  unsigned char tiles[WindowRows][WindowColumns];  // the map under the camera's window
};

struct StageFrame {
  Camera camera;  // before the update moved it
  // the debug overlay's values
  int life, nonDamageMode, replaceable, motionId, wallLeft, wallRight;
  int doorTaken;  // 1: the stage changed in this frame, and `left` is what the picture shows
  LeftStage left;
};

struct FrameRecord {
  int play;  // 1: the pass ran a play frame (its picture is drawPlay's)
  StageFrame stage;
};

struct ActorState;

// At the start of a play frame: the camera and the overlay's values.
void keepStageFrame(StageFrame& frame, const StageState& stages, const ActorState& actors);
// Before the first door of a play frame moves the player: the stage it leaves.
void keepLeftStage(StageFrame& frame, const StageState& stages);

}  // namespace tess
