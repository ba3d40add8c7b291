// The stage event file ("stage\event.dat"): event positions and their stage-change targets.
#pragma once

#include "core/read_report.h"
#include "datafiles/reader_state.h"
#include "stages/stage_state.h"

namespace tess {

void readEventFile(ReaderState& readers, StageState& stages);
// Applies one line; a listener hears of every line or value the reader skips.
void parseEventLine(ReaderState& readers, StageState& stages, const char* line, ReadReport* report = nullptr);

}  // namespace tess
