// The stage event file ("stage\event.dat"): event positions and their stage-change targets.
#pragma once

namespace tess {

void readEventFile();
void parseEventLine(const char* line);

}  // namespace tess
