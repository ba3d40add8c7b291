// The player's character sheet ("chara\chara.dat"): name, values and up to ten motions.
#pragma once

#include "characters/chara.h"
#include "core/read_report.h"

namespace tess {

void readCharaSheet();
// Applies one line; a listener hears of every line or value the reader skips, cuts or clamps.
void parseCharaSheetLine(const char* line, ReadReport* report = nullptr);
void loadMotionSheets();
void loadMotionSheet(Motion& motion);

}  // namespace tess
