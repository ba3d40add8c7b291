// The debug overlay: six always-on lines about the player (life, invulnerability, motion,
// wall tests) and stage definition 2's map file, in two columns at the top of the screen.
#include "characters/debug_overlay.h"

#include <cstdio>

#include "characters/actor_state.h"
#include "platform/platform.h"
#include "stages/stage_state.h"

namespace tess {
namespace {

constexpr int LeftColumnX = 0;
constexpr int RightColumnX = 400;
constexpr int LineHeight = 20;
constexpr int OverlayLineBytes = 96;
constexpr int MapNameStage = 2;  // the overlay names this stage definition's map file

}  // namespace

void drawDebugOverlay(const ActorState& actors, const StageState& stages) {
  const Chara& p = player(actors);
  char life[OverlayLineBytes];
  char nonDamage[OverlayLineBytes];
  char motion[OverlayLineBytes];
  char wallLeft[OverlayLineBytes];
  char wallRight[OverlayLineBytes];
  char mapName[OverlayLineBytes];
  std::snprintf(life, sizeof life, "Life:%d", p.Life);
  std::snprintf(nonDamage, sizeof nonDamage, "NonDamageMode:%d,Input_Motion:%d", p.NonDamageMode,
                p.CurrentMotion.Replaceable);
  std::snprintf(motion, sizeof motion, "MotionID:%d", p.PrevMotionID);
  std::snprintf(wallLeft, sizeof wallLeft, "test:%d", p.WallLeft);
  std::snprintf(wallRight, sizeof wallRight, "test:%d", p.WallRight);
  std::snprintf(mapName, sizeof mapName, "test:%.*s", StagePathBytes,
                stages.stageDefinitions[MapNameStage].MapFile);

  const Colour green = makeColour(0, 255, 0);
  const Colour cyan = makeColour(0, 255, 255);
  const Colour red = makeColour(255, 0, 0);

  drawTextDefault(LeftColumnX, 0, life, green);
  drawTextDefault(LeftColumnX, LineHeight, nonDamage, cyan);
  drawTextDefault(LeftColumnX, 2 * LineHeight, motion, red);
  drawTextDefault(RightColumnX, 0, wallLeft, red);
  drawTextDefault(RightColumnX, LineHeight, wallRight, red);
  drawTextDefault(RightColumnX, 2 * LineHeight, mapName, red);
}

}  // namespace tess
