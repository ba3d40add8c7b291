// The headless runner's input script: lines of "COUNT KEYS" giving the pad word that the next
// COUNT main-loop passes read. Blank lines and lines starting with '#' are skipped; a
// "# seed: N" comment (written at the head of a saved replay) is kept as the script's seed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tess {

// What a script may hold: no line longer than this, and no more steps (lines with a count).
// The step limit is above the most a replay of eight hours can hold (one step a pass).
constexpr std::size_t ScriptLineLimit = 4096;
constexpr std::size_t ScriptStepLimit = std::size_t{1} << 21;
// Far more passes than any run needs, small enough that sums of counts cannot overflow.
constexpr std::int64_t ScriptPassLimit = std::int64_t{1} << 50;

struct ScriptStep {
  std::int64_t count;  // passes
  int word;            // the pad word they read
};

// A replay's "# check: PASS HASH" line: the hash of pass PASS's dump line when it was recorded.
struct ReplayCheck {
  std::int64_t pass;
  std::uint64_t hash;
};

// A replay's "# stage: N [at COL,ROW]" line: the run was a test play from there.
struct ReplayStart {
  bool given = false;
  int stage = 0;
  bool atTile = false;
  int column = 0, row = 0;
  bool doorCamera = false;  // "# camera: door": recorded since test play leaves the camera as a door does
};

// What a replay's checks hash: 0.1's replays hash the pass's dump line; later ones say
// "# check-format: state-digest-1", the state digest (sim/replay_checks_digest.h).
enum class CheckFormat { DumpLine, StateDigest1 };

struct InputScript {
  std::vector<ScriptStep> steps;
  std::vector<std::int64_t> firstPass;  // the pass at which each step begins
  std::int64_t totalPasses = 0;
  bool hasSeed = false;  // a "# seed: N" line was found
  std::uint32_t seed = 0;
  std::vector<ReplayCheck> checks;  // in the order the lines came
  CheckFormat checkFormat = CheckFormat::DumpLine;  // without a "# check-format:" line, 0.1's
  bool checkFormatGiven = false;
  ReplayStart start;
  // "# restart: feet": recorded since the restart after a death reads the tiles of the spot it
  // puts the player on; a replay without it plays by the rule it was recorded under.
  bool restartFeet = false;
  // What it was played on: "# version: X.Y.Z", "# data: HASH", "# pack: NAME" (empty: not said).
  std::string version, pack;
  bool hasDataHash = false;
  std::uint64_t dataHash = 0;

  // The pad word pass `pass` reads (0 once the script is used up).
  int wordAt(std::int64_t pass) const;
};

struct ScriptError {
  int line = 0;  // 1-based; 0 when the fault is the file itself
  std::string what;
};

// Reads a script piece by piece (any cut, even inside a line): the file reader and the
// in-memory parser both go through it.
class InputScriptReader {
public:
  explicit InputScriptReader(InputScript& script);
  bool feed(const char* data, std::size_t size);  // false once a line is malformed
  bool finish();                                   // the last line, if it has no line end
  const ScriptError& error() const { return error_; }

private:
  bool takeLine();
  bool fail(std::string what);

  InputScript& script_;
  std::string line_;
  int lineNumber_ = 0;
  bool failed_ = false;
  ScriptError error_;
};

// The pad word of a KEYS field: "-", a number ("0x1010" or decimal), or names joined by '+'.
bool parsePadKeys(const std::string& keys, int& word, std::string& what);
// A whole script held in memory. False on the first malformed line, described in `error`.
bool parseInputScript(std::string_view text, InputScript& script, ScriptError& error);
// A script file: refuses what is not a regular file it can read (error.line 0).
bool readInputScriptFile(const std::string& path, InputScript& script, ScriptError& error);
// "FILE:LINE: what", or "FILE: what" for a fault of the file itself.
std::string describeScriptError(const std::string& path, const ScriptError& error);
// A replay file as every program reads it (--replay, --ghost, --verify, --link): false with one
// line, as describeScriptError says it, or for a replay without its "# seed:" line.
bool readReplayFile(const std::string& path, InputScript& script, std::string& why);

// `text` fit for a one-line message: bytes that do not print are written \xNN, and a long
// text is cut after `limit` bytes with "...".
std::string printable(std::string_view text, std::size_t limit = 64);
// A path fit for a one-line message, as printable() writes it but with the system's separators: on
// Windows each '/' is written '\' and a '\' stays one (platform/native_path.h).
std::string printablePath(std::string_view path, std::size_t limit = 256);

enum class NumberCheck { Ok, NotANumber, OutOfRange };
// Decimal digits only, at most `largest`; a minus sign and digits are OutOfRange.
NumberCheck parseWholeNumber(std::string_view text, std::uint64_t largest, std::uint64_t& value);
// "NAME 'TEXT' is not a number" or "NAME TEXT is out of range 0 to LARGEST".
std::string numberMessage(std::string_view name, std::string_view text, NumberCheck check, std::uint64_t largest);

}  // namespace tess
