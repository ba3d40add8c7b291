// The data checker's look at the stage file (stage/stages.dat): its lines, keys and values,
// the files each stage names, MapRows against the map, the start and the guards' and the
// warden's places against the map's rock, and the slot counts.
#pragma once

#include <functional>
#include <set>
#include <string>

#include "check/data_check.h"
#include "shell/world.h"

namespace tess {

// Takes one finding: the checker's own, which bounds each file's findings.
using FindingSink = std::function<void(const std::string& file, int line, bool error, const std::string& message)>;

// `game` is the world after the game's start-up on this data folder (its stage definitions and
// the hero's standing motion). Findings go to `add`, the files looked at to `looked`.
void checkStagesFile(const std::string& dataRoot, const World& game, const FindingSink& add,
                     std::set<std::string>& looked);

}  // namespace tess
