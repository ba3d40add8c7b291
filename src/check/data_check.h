// `tessera-sim --check`: reads every file the game would read from a data folder, through the
// game's own readers where they can tell what they skip, and lists each mistake with its file
// and line in the style editors jump to ("chara/chara.dat:12: error: ...").
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace tess {

struct DataFinding {
  std::string file;  // relative to the data folder, with '/' ("chara/chara.dat")
  int line = 0;      // 1-based; 0 when the finding is about the whole file (a missing file)
  bool error = true;
  std::string message;
  bool summary = false;  // the line that counts the findings of a file past the ones shown
};

struct DataCheckResult {
  std::vector<DataFinding> findings;
  int files = 0;  // how many files were looked at
  int hiddenErrors = 0, hiddenWarnings = 0;  // counted but not listed (past the findings shown per file)
  int errors() const;
  int warnings() const;
};

DataCheckResult checkDataFolder(const std::string& dataRoot);

// "file:line: error: message", one per line, then "N errors, M warnings in K files". A file
// lists at most a bounded number of findings, then one "file: note: N more findings" line.
std::string formatFinding(const DataFinding& f);

// Checks, prints to `out`, and returns the exit code: 1 when there is an error, else 0.
int runDataCheck(const std::string& dataRoot, std::FILE* out);

}  // namespace tess
