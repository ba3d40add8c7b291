// The stage event file ("stage\event.dat"): event positions and their stage-change targets.
#pragma once

#include "core/read_report.h"

namespace tess {

void readEventFile();
// Applies one line; a listener hears of every line or value the reader skips.
void parseEventLine(const char* line, ReadReport* report = nullptr);

}  // namespace tess
