// Verifying a replay, as a leaderboard would: played without drawing on the given data, refused
// before the first pass when it was recorded on other data, checked pass by pass; and a folder
// of replays verified into one table sorted by time.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace tess {

enum class Verdict { Verified, Drifted, OtherData, Refused };

struct VerifyOutcome {
  Verdict verdict = Verdict::Refused;
  std::int64_t passes = 0;          // the passes played
  int stage = 0;                    // the stage of the last pass
  std::uint64_t data = 0;           // this data's fingerprint (when the game started)
  bool hasRecordedData = false;
  std::uint64_t recordedData = 0;   // the replay's "# data:" line
  std::string message;              // the one line that says the verdict
};

// The exit code of a verdict: 0 verified, 3 drifted (or never checked), 4 other data, 2 refused.
int exitCodeOf(Verdict verdict);

// Plays `replayFile` on the data in `dataRoot` (with the pack mounted over it, if any, titled
// `packTitle`) without drawing. A replay that names another pack is other data.
VerifyOutcome verifyReplay(const std::string& replayFile, const std::string& dataRoot, const std::string& packTitle);

// "M:SS.ss" of `passes` at 60 passes a second (hundredths cut, as a timer shows them).
std::string runTime(std::int64_t passes);

// The table of every replay (*.txt) in `folder`, verified runs first by time, the others after
// them by name and never ranked, written to `out`. Returns 0 when every run verified, 3 when one
// did not, 2 when the folder holds none (said on stderr).
int verifyTable(const std::string& folder, const std::string& dataRoot, const std::string& packTitle, std::FILE* out);

}  // namespace tess
