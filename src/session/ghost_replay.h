// A saved replay as a ghost (--ghost): read as --replay reads it, refused when it was played on
// other data than the run's, and the "ghost" object each dump line carries while it plays.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "shell/ghost_race.h"
#include "session/input_script.h"

namespace tess {

// Reads `file` as a replay (a seed line is required). False with one line: the file and its line
// for a malformed replay, as --replay says it.
bool readGhostReplay(const std::string& file, std::shared_ptr<InputScript>& script, std::string& why);

// Empty when the ghost may race on this data; else why not, as --verify says it of a replay on
// other data: a pack it names that is not the data's (titled `packTitle`), or a "# data:"
// fingerprint that is not `data`'s.
std::string ghostDataRefusal(const InputScript& script, const std::string& packTitle, std::uint64_t data);
// The same of a started race, its data's fingerprint read on the ghost's own platform.
std::string ghostDataRefusal(const InputScript& script, const std::string& packTitle, GhostRace& race);

// The race of the replay's run on the data in `dataRoot`, from its own seed and start (not yet started).
std::unique_ptr<GhostRace> makeGhostRace(std::shared_ptr<InputScript> script, const std::string& dataRoot);

// {"StageNumber":N,"X":X,"Y":Y,"MotionID":M,"Life":L} of the ghost's hero, named as the dump names them.
std::string ghostDumpText(const World& ghost);
// The dump line with the ghost's object as its last key, "ghost" (the line's own keys untouched).
void addGhostToDumpLine(std::string& line, const World& ghost);

}  // namespace tess
