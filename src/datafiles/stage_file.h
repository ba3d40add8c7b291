// The stage file ("stage\stages.dat"), optional: [Stage] blocks that each replace the stage
// definition their StageNumber names; without the file the built-in definitions stand.
#pragma once

#include <span>

#include "core/read_report.h"
#include "datafiles/reader_state.h"
#include "stages/stage_state.h"

namespace tess {

// Reads the file if there is one; a missing file is no fault and changes nothing.
void readStageFile(ReaderState& readers, StageState& stages);
// Reads the file's bytes, line by line as the game reads the file (readStageFile's reader).
// Opens nothing: the caller gives the bytes.
void readStageBytes(std::span<const unsigned char> bytes, ReaderState& readers, StageState& stages,
                    ReadReport* report = nullptr);
// Applies one line; a block takes effect at its [/Stage], and only with a StageNumber from 0 to 9.
// A listener hears of every line or value the reader skips, cuts or clamps.
void parseStageLine(ReaderState& readers, StageState& stages, const char* line, ReadReport* report = nullptr);

}  // namespace tess
