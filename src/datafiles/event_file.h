// The stage event file ("stage\event.dat"): event positions and their stage-change targets.
#pragma once

#include <span>

#include "core/read_report.h"
#include "datafiles/reader_state.h"
#include "stages/stage_state.h"

namespace tess {

// Opens the file and reads it (readEventBytes); a missing file prints the game's read error.
void readEventFile(ReaderState& readers, StageState& stages);
// Reads the file's bytes, line by line as the game reads the file, into the stage definitions.
// Opens nothing: the caller gives the bytes.
void readEventBytes(std::span<const unsigned char> bytes, ReaderState& readers, StageState& stages,
                    ReadReport* report = nullptr);
// Applies one line; a listener hears of every line or value the reader skips.
void parseEventLine(ReaderState& readers, StageState& stages, const char* line, ReadReport* report = nullptr);

}  // namespace tess
