// The player's character sheet ("chara\chara.dat"): name, values and up to ten motions.
#pragma once

#include "characters/chara.h"

namespace tess {

void readCharaSheet();
void parseCharaSheetLine(const char* line);
void loadMotionSheets();
void loadMotionSheet(Motion& motion);


}  // namespace tess
