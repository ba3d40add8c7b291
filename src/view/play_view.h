// The play picture, drawn from a world it only reads: the stage as the frame began (background,
// the tiles the camera saw, the debug overlay), then the event markers, the enemies, the player,
// the thrown weapon and the red attack boxes as the frame left them.
#pragma once

#include "shell/world.h"

namespace tess {

// The whole picture of a pass: the play picture if the pass ran a play frame, then the menus it
// showed. A pass that showed neither (the restart after a death) draws nothing: one black frame.
void drawPicture(const World& world);
void drawPlay(const World& world);

// The picture's parts, in the order drawPlay draws them.
void drawStagePicture(const World& world);  // background and tiles; the overlay unless the view is clean
void drawTileWindow(const StageState& stages, const StageFrame& frame);
void drawDebugOverlay(const StageFrame& frame, const StageState& stages);
void drawEvents(const StageState& stages);
void drawEnemies(const World& world);
void drawPlayerSprite(const ActorState& actors);
void drawWeaponSprite(const ActorState& actors, const StageState& stages);
void drawAttackBoxes(const CharaBody& c, const StageState& stages);

}  // namespace tess
