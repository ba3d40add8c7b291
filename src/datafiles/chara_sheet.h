// The player's character sheet ("chara\chara.dat"): name, values and up to ten motions.
#pragma once

#include <span>

#include "characters/chara.h"
#include "characters/actor_state.h"
#include "core/read_report.h"
#include "datafiles/reader_state.h"

namespace tess {

// Opens the sheet and reads it (readCharaSheetBytes); a missing sheet prints the game's read error.
void readCharaSheet(ReaderState& readers, ActorState& actors);
// Reads the sheet's bytes, line by line as the game reads the file, into the player's record.
// Opens nothing: the caller gives the bytes.
void readCharaSheetBytes(std::span<const unsigned char> bytes, ReaderState& readers, ActorState& actors,
                         ReadReport* report = nullptr);
// Applies one line; a listener hears of every line or value the reader skips, cuts or clamps.
void parseCharaSheetLine(ReaderState& readers, ActorState& actors, const char* line, ReadReport* report = nullptr);
void loadMotionSheets(ActorState& actors);
void loadMotionSheet(Motion& motion);

}  // namespace tess
