// One line of the headless runner's dump: the game's records after a pass, as JSON.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <vector>

namespace tess {

struct World;

// Reads tess::world and the console. Floats come out as the shortest number that reads back
// to the same float; texts as UTF-8.
nlohmann::ordered_json dumpPass(const World& world, std::int64_t pass, const std::vector<const char*>& soundsStarted);
// The dump's keys as 0.1 wrote them, whose line 0.1's replay checks hash: a key added to the
// dump goes into dumpPass after these, never in here.
nlohmann::ordered_json dumpPassAsOf01(const World& world, std::int64_t pass, const std::vector<const char*>& soundsStarted);

// A float as a JSON number that reads back to the same float (null when it is not finite).
nlohmann::ordered_json floatJson(float value);

// The number std::to_chars's shortest form of a finite float reads as, worked out with printf
// and strtof, for a C++ library without floating-point to_chars (the browser build's).
double shortestFloatByPrintf(float value);

}  // namespace tess
