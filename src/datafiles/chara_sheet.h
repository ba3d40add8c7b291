// The player's character sheet ("chara\chara.dat"): name, values and up to ten motions.
#pragma once

#include "characters/chara.h"
#include "characters/actor_state.h"
#include "core/read_report.h"
#include "datafiles/reader_state.h"

namespace tess {

void readCharaSheet(ReaderState& readers, ActorState& actors);
// Applies one line; a listener hears of every line or value the reader skips, cuts or clamps.
void parseCharaSheetLine(ReaderState& readers, ActorState& actors, const char* line, ReadReport* report = nullptr);
void loadMotionSheets(ActorState& actors);
void loadMotionSheet(Motion& motion);

}  // namespace tess
