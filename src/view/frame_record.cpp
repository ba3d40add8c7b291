// Filling the frame record: the update calls these where the picture's state is still the one
// the frame began with.
#include "view/frame_record.h"

#include "characters/actor_state.h"

namespace tess {

void keepStageFrame(StageFrame& frame, const StageState& stages, const ActorState& actors) {
  const Chara& p = player(actors);
  frame.camera = stages.camera;
  frame.life = p.Life;
  frame.nonDamageMode = p.NonDamageMode;
  frame.replaceable = p.CurrentMotion.Replaceable;
  frame.motionId = p.PrevMotionID;
  frame.wallLeft = p.WallLeft;
  frame.wallRight = p.WallRight;
  frame.doorTaken = 0;
}

void keepLeftStage(StageFrame& frame, const StageState& stages) {
  if (frame.doorTaken != 0) return;  // a second door in the frame: the picture keeps the first stage
  frame.doorTaken = 1;
  LeftStage& left = frame.left;
  left.background = stages.currentStage.BackgroundImage;
  for (int code = 0; code < TileCodeCount; ++code) left.tileImages[code] = stages.currentStage.TileAttrs[code].Image;
  const TileWindow window = tileWindowAt(frame.camera);
  for (int i = 0; i < WindowRows; ++i)
    for (int j = 0; j < WindowColumns; ++j) left.tiles[i][j] = windowTile(stages, window, i, j);
}

}  // namespace tess
