// The stages' part of the one state record: the stage definitions, the current stage, its
// tile grid and the camera. The shell owns the instance (shell/world.h); `stages` is this part.
#pragma once

#include "core/saturating_math.h"
#include "stages/stage.h"

namespace tess {

struct StageState {
  StageInfo stageDefinitions[StageDefinitionCount];
  StageInfo currentStage;
  unsigned char TileMap[MapRowCount][MapStride];
  Camera camera;
};

extern StageState& stages;

// A stage's event count, kept inside its table whatever the stage says.
inline int eventsInUse(const StageInfo& s) { return clampInt(s.EventCount, 0, EventSlotCount); }

}  // namespace tess
