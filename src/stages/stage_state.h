// The stages' part of the one state record: the stage definitions, the current stage, its
// tile grid, the camera and the spot a test play started from. The shell owns the instance
// (shell/world.h); `stages` is this part.
#pragma once

#include "core/saturating_math.h"
#include "stages/stage.h"

namespace tess {

// A test-play start: play began in `definition`, at its start or (atTile) with the player's tile
// box on the given tile, as a door there would place it; a death goes back to that spot.
struct TestPlayStart {
  int active;
  int definition;
  int atTile;
  int column, row;
  int doorCamera;  // the camera as a door onto the spot leaves it (runs recorded before: framed on it)
};

struct StageState {
  StageInfo stageDefinitions[StageDefinitionCount];
  StageInfo currentStage;
  unsigned char TileMap[MapRowCount][MapStride];
  Camera camera;
  TestPlayStart testPlay;
};


// A stage's event count, kept inside its table whatever the stage says.
inline int eventsInUse(const StageInfo& s) { return clampInt(s.EventCount, 0, EventSlotCount); }

}  // namespace tess
