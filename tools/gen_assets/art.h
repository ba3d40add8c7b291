// The generator's pictures: the hero's motion sheets, the guard, the warden (boss),
// the thrown star, the exit door, the hero's portrait, and each stage's tile sheet and background.
#pragma once

#include "canvas.h"

#include <string>

namespace gen {

// One sheet per player motion: a single row of cells, named as the character sheet names them.
struct HeroSheet {
  const char* file;  // under media/
  int cellW, cellH, cells;
};
extern const HeroSheet HeroSheets[7];  // motion ids 0..6

Canvas heroSheet(int motionId);
Canvas guardSprite();   // 40 x 100
Canvas wardenSheet();   // two 120 x 180 cells
Canvas throwingStar();  // 40 x 40
Canvas exitDoor();      // 32 x 64
Canvas heroPortrait();  // 150 x 150, opaque
Canvas tileSheet();     // 5 x 5 cells of 32 x 32
Canvas skyBackground(); // 640 x 480, opaque
Canvas cavernTileSheet();   // stage 3's 5 x 5 cells: basalt, embers, amethyst
Canvas cavernBackground();  // 640 x 480, opaque: the ember caverns
Canvas frostTileSheet();    // stage 4's: frozen stone, ice spikes, glacier ice
Canvas frostBackground();   // 640 x 480, opaque: the aurora over the snowfields
Canvas forgeTileSheet();    // stage 5's: iron plates, molten metal, slag glass
Canvas forgeBackground();   // 640 x 480, opaque: the foundry hall
Canvas keepTileSheet();     // stage 6's and the last room's: granite, coals, marble
Canvas keepBackground();    // 640 x 480, opaque: the warden's great hall
Canvas dawnBackground();    // 640 x 480, opaque: the dawn behind the last room

}  // namespace gen
