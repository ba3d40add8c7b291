// The stage under the play frame's sprites, as the frame began: its background, the tiles in the
// camera's window (the window's map cells, or after a door those of the stage left), and the
// debug overlay's six lines about the player and stage definition 2's map file.
#include <cstdio>

#include "platform/platform.h"
#include "stages/stage_files.h"
#include "view/play_view.h"

namespace tess {
namespace {

constexpr int Transparent = 1;
constexpr int LeftColumnX = 0;
constexpr int RightColumnX = 400;
constexpr int LineHeight = 20;
constexpr int OverlayLineBytes = 96;
constexpr int MapNameStage = 2;  // the overlay names this stage definition's map file

}  // namespace

void drawTileWindow(const StageState& stages, const StageFrame& frame) {
  const TileWindow window = tileWindowAt(frame.camera);
  const LeftStage* left = frame.doorTaken != 0 ? &frame.left : nullptr;
  for (int i = 0; i < WindowRows; ++i) {
    for (int j = 0; j < WindowColumns; ++j) {
      const unsigned char ch = left ? left->tiles[i][j] : windowTile(stages, window, i, j);
      if (!drawsTile(ch)) continue;
      const int code = tileCodeOf(ch);
      const int image = left ? left->tileImages[code] : stages.currentStage.TileAttrs[code].Image;
      drawImage(j * TileSize - window.offsetX, i * TileSize - window.offsetY, image, Transparent);
    }
  }
}

void drawDebugOverlay(const StageFrame& frame, const StageState& stages) {
  char life[OverlayLineBytes];
  char nonDamage[OverlayLineBytes];
  char motion[OverlayLineBytes];
  char wallLeft[OverlayLineBytes];
  char wallRight[OverlayLineBytes];
  char mapName[OverlayLineBytes];
  std::snprintf(life, sizeof life, "Life:%d", frame.life);
  std::snprintf(nonDamage, sizeof nonDamage, "NonDamageMode:%d,Input_Motion:%d", frame.nonDamageMode,
                frame.replaceable);
  std::snprintf(motion, sizeof motion, "MotionID:%d", frame.motionId);
  std::snprintf(wallLeft, sizeof wallLeft, "test:%d", frame.wallLeft);
  std::snprintf(wallRight, sizeof wallRight, "test:%d", frame.wallRight);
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

void drawStagePicture(const World& world) {
  const StageFrame& frame = world.frame.stage;
  const int background = frame.doorTaken != 0 ? frame.left.background : world.currentStage.BackgroundImage;
  if (background != 0) drawImage(0, 0, background, Transparent);
  drawTileWindow(world, frame);
  if (!cleanView()) drawDebugOverlay(frame, world);
}

}  // namespace tess
