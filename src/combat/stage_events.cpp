// Stage events: the touch test of the player's hit box against an event's spot, and the scan of
// the current stage's events with the stage change it triggers (the shell then starts the new
// stage).
#include "combat/stage_events.h"

#include "characters/actor_state.h"
#include "core/saturating_math.h"
#include "stages/stage_files.h"
#include "stages/stage_state.h"

namespace tess {
namespace {

// Tile coordinate to the pixel coordinate of the tile's top-left corner, minus an offset.
float tileEdgeMinus(int tile, int offset) {
  return static_cast<float>(static_cast<long long>(tile) * TileSize - offset);
}

}  // namespace

int eventTouched(const CharaBody& p, const EventRecord& e) {
  // Edges that only touch count as touching.
  if (static_cast<double>(e.Left) > static_cast<double>(p.Hit.right)) return 0;
  if (static_cast<double>(e.Right) < static_cast<double>(p.Hit.left)) return 0;
  if (static_cast<double>(e.Top) > static_cast<double>(p.Hit.bottom)) return 0;
  if (static_cast<double>(e.Bottom) < static_cast<double>(p.Hit.top)) return 0;
  return 1;
}

bool stageDefinitionPlayable(int number, const StageState& stages) {
  if (number < 0 || number >= StageDefinitionCount) return false;
  return stages.stageDefinitions[number].MapFile[0] != '\0';
}

int findDoorFrom(int first, const ActorState& actors, const StageState& stages) {
  for (int i = first; i < eventsInUse(stages.currentStage); ++i) {
    const EventRecord& e = stages.currentStage.Events[i];
    if (eventTouched(player(actors), e) != 1 || !e.EventType_Move) continue;
    if (stageDefinitionPlayable(e.ChangeStageNumber, stages)) return i;
  }
  return -1;
}

int scanEventsFrom(int first, ActorState& actors, StageState& stages) {
  const int door = findDoorFrom(first, actors, stages);
  if (door >= 0) changeStage(stages.currentStage.Events[door], actors, stages);
  return door;
}

bool changeStage(const EventRecord& e, ActorState& actors, StageState& stages) {
  // The target is read first: the copy below overwrites e, which lives in currentStage.
  const int number = e.ChangeStageNumber;
  if (!stageDefinitionPlayable(number, stages)) return false;
  Chara& p = player(actors);
  p.X = tileEdgeMinus(e.ChangeStageX, p.CurrentMotion.BodyOffset.left);
  p.Y = tileEdgeMinus(e.ChangeStageY, p.CurrentMotion.BodyOffset.top);
  p.CurrentMotion = p.MotionTable[DefaultMotion];
  stages.currentStage = stages.stageDefinitions[number];
  clearTileMap(stages);
  return true;
}


}  // namespace tess
