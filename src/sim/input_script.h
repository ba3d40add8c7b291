// The headless runner's input script: lines of "COUNT KEYS" giving the pad word that the next
// COUNT main-loop passes read. Blank lines and lines starting with '#' are skipped.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tess {

struct ScriptStep {
  std::int64_t count;  // passes
  int word;            // the pad word they read
};

struct InputScript {
  std::vector<ScriptStep> steps;
  std::vector<std::int64_t> firstPass;  // the pass at which each step begins
  std::int64_t totalPasses = 0;

  // The pad word pass `pass` reads (0 once the script is used up).
  int wordAt(std::int64_t pass) const;
};

struct ScriptError {
  int line = 0;  // 1-based
  std::string what;
};

// The pad word of a KEYS field: "-", a number ("0x1010" or decimal), or names joined by '+'.
bool parsePadKeys(const std::string& keys, int& word, std::string& what);
// False on the first malformed line, described in `error`.
bool parseInputScript(const std::string& text, InputScript& script, ScriptError& error);

}  // namespace tess
