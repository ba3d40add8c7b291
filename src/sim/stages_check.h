// The data checker's look at the stage file (stage/stages.dat): its lines, keys and values,
// the files each stage names, MapRows against the map, the start and the guards' and the
// warden's places against the map's rock, and the slot counts.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "sim/data_check.h"
#include "shell/world.h"

namespace tess {

// `game` is the world after the game's start-up on this data folder (its stage definitions and
// the hero's standing motion). Findings go to `findings`, the files looked at to `looked`.
void checkStagesFile(const std::string& dataRoot, const World& game, std::vector<DataFinding>& findings,
                     std::set<std::string>& looked);

}  // namespace tess
