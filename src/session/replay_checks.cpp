// Replay checks: the dump line's hash at the check passes, the comment lines that carry them
// and a test-play start, and the comparison of a replay with its recording.
#include "session/replay_checks.h"

#include <algorithm>
#include <cstdio>

#include "shell/world.h"
#include "session/pass_dump.h"
#include "session/replay_checks_digest.h"
#include "stages/stage.h"

namespace tess {
namespace {

// The start value and prime of 64-bit FNV-1a. Hashes in saved replays depend on both, so changing
// either makes their dump-line checks fail.
constexpr std::uint64_t FnvOffset = 14695981039346656037ull;
constexpr std::uint64_t FnvPrime = 1099511628211ull;
// Sixteen digits of four bits fill the 64-bit hash exactly.
constexpr std::size_t HashDigits = 16;

// '\r' is included so that a CRLF line end does not stick to a value, where it would spoil
// comparisons such as the one with "door".
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

// "# KEY: rest" -> rest, trimmed; false for any other line.
bool commentValue(std::string_view line, std::string_view key, std::string_view& rest) {
  // Blanks around the '#' and after the key are optional. The keys passed in end with their colon,
  // which keeps "check:" from matching a "check-format:" line. `rest` is a view into the caller's
  // line.
  line = trimmed(line);
  if (line.empty() || line.front() != '#') return false;
  line = trimmed(line.substr(1));
  if (line.substr(0, key.size()) != key) return false;
  rest = trimmed(line.substr(key.size()));
  return true;
}

// Malformed and out-of-range numbers both become false, because the messages here state the whole
// expected form instead of the exact fault.
bool wholeNumber(std::string_view text, std::uint64_t largest, std::uint64_t& value) {
  return parseWholeNumber(text, largest, value) == NumberCheck::Ok;
}

// Takes 1 to 16 digits of either case; the length limit means that no bits are shifted out.
bool hexHash(std::string_view text, std::uint64_t& hash) {
  if (text.empty() || text.size() > HashDigits) return false;
  hash = 0;
  for (char c : text) {
    unsigned digit = 0;
    if (c >= '0' && c <= '9') digit = static_cast<unsigned>(c - '0');
    else if (c >= 'a' && c <= 'f') digit = static_cast<unsigned>(c - 'a' + 10);
    else if (c >= 'A' && c <= 'F') digit = static_cast<unsigned>(c - 'A' + 10);
    else return false;
    // The shift binds tighter than the OR: "1f" gives 1, then 1 << 4 | 15 = 31.
    hash = hash << 4 | digit;
  }
  return true;
}

bool readCheck(std::string_view rest, InputScript& script, std::string& what) {
  const std::size_t blank = rest.find(' ');
  std::uint64_t pass = 0, hash = 0;
  // The missing blank has to be tested first: npos + 1 is 0, so the last substr() would otherwise
  // take the whole text as the hash.
  if (blank == std::string_view::npos ||
      !wholeNumber(rest.substr(0, blank), static_cast<std::uint64_t>(ScriptPassLimit), pass) ||
      !hexHash(trimmed(rest.substr(blank + 1)), hash)) {
    what = "'# check:' takes PASS HASH, a pass number and up to 16 hexadecimal digits, got '" + printable(rest) + "'";
    return false;
  }
  if (script.checks.size() >= ScriptStepLimit) {  // more than any eight-hour replay holds
    what = "more than " + std::to_string(ScriptStepLimit) + " '# check:' lines";
    return false;
  }
  // Kept in file order, duplicates included; ReplayComparison sorts its own copy.
  script.checks.push_back(ReplayCheck{static_cast<std::int64_t>(pass), hash});
  return true;
}

struct FormatName {
  CheckFormat format;
  const char* name;
};
// Used both to read the format line and to write it in checkFormatLine(), so the two agree on the
// names.
constexpr FormatName FormatNames[] = {{CheckFormat::DumpLine, "dump-line"}, {CheckFormat::StateDigest1, "state-digest-1"}};

bool readFormat(std::string_view rest, InputScript& script, std::string& what) {
  // Needs a flag of its own, since the default DumpLine looks the same as a "dump-line" that was
  // given.
  if (script.checkFormatGiven) {
    what = "a second '# check-format:' line";
    return false;
  }
  for (const FormatName& f : FormatNames)
    if (rest == f.name) {
      script.checkFormat = f.format;
      script.checkFormatGiven = true;
      return true;
    }
  what = "'# check-format: " + printable(rest) + "' is not a check format this version knows (state-digest-1, dump-line)";
  return false;
}

bool readDataHash(std::string_view rest, InputScript& script, std::string& what) {
  std::uint64_t hash = 0;
  // Exactly 16 digits, leading zeros included, whereas a check's hash may be shorter. The same
  // flag picks the message below.
  if (script.hasDataHash || rest.size() != HashDigits || !hexHash(rest, hash)) {
    what = script.hasDataHash ? "a second '# data:' line"
                              : "'# data:' takes the data's fingerprint, 16 hexadecimal digits, got '" + printable(rest) + "'";
    return false;
  }
  script.hasDataHash = true;
  script.dataHash = hash;
  return true;
}

// "# version:": a text kept as it is shown, the first line's (it only informs).
bool readName(std::string_view rest, std::string& into) {
  constexpr std::size_t LongestName = 200;
  // Later lines are ignored without an error. An empty first one leaves `into` empty, so the next
  // can still fill it.
  if (into.empty()) into = printable(rest, LongestName);
  return true;
}

// Everything is gathered in a local and stored only once the whole line is valid, so a refused
// line leaves script.start as it was.
bool readStart(std::string_view rest, InputScript& script, std::string& what) {
  if (script.start.given) {
    what = "a second '# stage:' line: a replay starts in one place";
    return false;
  }
  ReplayStart start;
  std::string_view number = rest, tile;
  // For "3 at 5,7" this finds position 1: the number is "3" and the tile, four characters further
  // on, is "5,7". Without " at " the whole rest is the stage number.
  const std::size_t at = rest.find(" at ");
  if (at != std::string_view::npos) {
    number = trimmed(rest.substr(0, at));
    tile = trimmed(rest.substr(at + 4));
  }
  std::uint64_t stage = 0, column = 0, row = 0;
  // The limits here and below are the last valid index, one less than the count.
  bool ok = wholeNumber(number, StageDefinitionCount - 1, stage);
  if (ok && at != std::string_view::npos) {
    const std::size_t comma = tile.find(',');
    ok = comma != std::string_view::npos && wholeNumber(trimmed(tile.substr(0, comma)), MapWidth - 1, column) &&
         wholeNumber(trimmed(tile.substr(comma + 1)), MapRowCount - 1, row);
    start.atTile = true;
  }
  if (!ok) {
    what = "'# stage:' takes N or N at COL,ROW, a stage 0 to " + std::to_string(StageDefinitionCount - 1) +
           " and a tile column 0 to " + std::to_string(MapWidth - 1) + " and row 0 to " +
           std::to_string(MapRowCount - 1) + ", got '" + printable(rest) + "'";
    return false;
  }
  start.given = true;
  start.stage = static_cast<int>(stage);
  start.column = static_cast<int>(column);
  start.row = static_cast<int>(row);
  // Replaces the whole start, doorCamera included, so a "# camera: door" line takes effect only
  // after the stage line, the order stageLine() writes.
  script.start = start;
  return true;
}

}  // namespace

// Gives an empty text for a format that is not in the table.
std::string checkFormatLine(CheckFormat format) {
  for (const FormatName& f : FormatNames)
    if (f.format == format) return std::string("# check-format: ") + f.name;
  return "";
}

// `format` has to be the one the recording was made with, as the two hashes of the same pass are
// not comparable.
std::uint64_t checkHash(const World& world, CheckFormat format, std::int64_t pass, const std::vector<const char*>& soundsStarted) {
  if (format == CheckFormat::DumpLine) return passHash(world, pass, soundsStarted);
  return stateDigest(world, pass, soundsStarted);
}

std::uint64_t dumpLineHash(std::string_view line) {
  std::uint64_t h = FnvOffset;
  for (char c : line) {
    // The byte goes in before the multiplication, as FNV-1a requires. Without the cast, a byte of
    // 0x80 or above could be sign-extended and flip the upper bits where char is signed. The
    // product wraps modulo 2^64 by design.
    h ^= static_cast<unsigned char>(c);
    h *= FnvPrime;
  }
  return h;
}

std::string passDumpLine(const World& world, std::int64_t pass, const std::vector<const char*>& soundsStarted) {
  // An indent of -1 keeps the JSON on one line, and the replace handler writes U+FFFD for invalid
  // UTF-8 where the default would throw.
  return dumpPass(world, pass, soundsStarted).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Hashes the fixed 0.1 keys and not passDumpLine(), so keys added to dumpPass() leave old
// recordings valid. The arguments of dump() matter as much: any change in the text changes the
// hash.
std::uint64_t passHash(const World& world, std::int64_t pass, const std::vector<const char*>& soundsStarted) {
  return dumpLineHash(
      dumpPassAsOf01(world, pass, soundsStarted).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

// False only for a known key with a bad value, and `what` is then set. Unknown comments give true,
// so plain remarks are allowed in a script.
bool readReplayComment(std::string_view line, InputScript& script, std::string& what) {
  std::string_view rest;
  if (commentValue(line, "check:", rest)) return readCheck(rest, script, what);
  if (commentValue(line, "stage:", rest)) return readStart(rest, script, what);
  // This and the next two lines do not return: another value is ignored, no later key matches, and
  // the function ends in true.
  if (commentValue(line, "camera:", rest) && rest == "door") script.start.doorCamera = true;
  if (commentValue(line, "restart:", rest) && rest == "feet") script.restartFeet = true;
  // Kept as raw bytes, not through printable(), because packRefusal() compares it with the title
  // and escapes it only for its message.
  if (commentValue(line, "pack:", rest)) script.pack = std::string(rest.substr(0, 200));
  if (commentValue(line, "check-format:", rest)) return readFormat(rest, script, what);
  if (commentValue(line, "data:", rest)) return readDataHash(rest, script, what);
  if (commentValue(line, "version:", rest)) return readName(rest, script.version);
  return true;
}

// The sense is reversed: a script without "# restart: feet" turns restartKeepsFeet on. It is set
// either way, so nothing carries over from an earlier replay.
void playByReplayRules(const InputScript& script, World& world) { world.restartKeepsFeet = !script.restartFeet; }

std::string packLine(const std::string& title) { return title.empty() ? std::string() : "# pack: " + title; }

// An empty result means that the replay may be played; one that names no pack is accepted with
// whatever data is given.
std::string packRefusal(const std::string& replayPack, const std::string& title) {
  if (replayPack.empty() || replayPack == title) return {};
  return "this replay needs pack " + printable(replayPack, 64) + " (give it with --data PACK.zip or a folder" +
         (title.empty() ? std::string() : "; the data given is pack " + printable(title, 64)) + ")";
}

// Returns two lines without a final line end. Stage 3 at column 5, row 7 gives "# stage: 3 at
// 5,7", the form readStart() takes apart.
std::string stageLine(int stage, bool atTile, int column, int row) {
  std::string line = "# stage: " + std::to_string(stage);
  if (atTile) line += " at " + std::to_string(column) + "," + std::to_string(row);
  // test play leaves the camera as a door does; replays without this line framed the spot
  return line + "\n# camera: door";
}

ReplayComparison::ReplayComparison(const std::vector<ReplayCheck>& checks) : checks_(checks) {
  // The searches below all need this order by pass. The caller's list stays untouched.
  std::stable_sort(checks_.begin(), checks_.end(),
                   [](const ReplayCheck& a, const ReplayCheck& b) { return a.pass < b.pass; });
}

bool ReplayComparison::wanted(std::int64_t pass) const {
  // The comparison looks only at the pass, so the 0 given as the hash plays no part.
  return std::binary_search(checks_.begin(), checks_.end(), ReplayCheck{pass, 0},
                            [](const ReplayCheck& a, const ReplayCheck& b) { return a.pass < b.pass; });
}

bool ReplayComparison::differs(std::int64_t pass, std::uint64_t hash) {
  // Only the first difference is reported; after it, every later call gives false.
  if (first_) return false;
  // A pass may carry several checks, and the hash has to equal each of them. A pass without any
  // gives an empty range and so no difference.
  auto [lo, hi] = std::equal_range(checks_.begin(), checks_.end(), ReplayCheck{pass, 0},
                                   [](const ReplayCheck& a, const ReplayCheck& b) { return a.pass < b.pass; });
  for (auto it = lo; it != hi; ++it)
    if (it->hash != hash) {
      first_ = pass;
      return true;
    }
  return false;
}

std::optional<std::int64_t> ReplayComparison::firstUnreached(std::int64_t lastPass) const {
  // After the sort the last check has the highest pass. Past this line one lies beyond lastPass,
  // so the search below cannot return end(). With checks at 100, 200 and 300, a replay that ended
  // at 200 gives 300.
  if (checks_.empty() || checks_.back().pass <= lastPass) return std::nullopt;
  return std::upper_bound(checks_.begin(), checks_.end(), ReplayCheck{lastPass, 0},
                          [](const ReplayCheck& a, const ReplayCheck& b) { return a.pass < b.pass; })
      ->pass;
}

std::string unreachedMessage(std::int64_t lastPass, std::int64_t check) {
  return "the replay ended at pass " + std::to_string(lastPass) + " before its check at pass " + std::to_string(check);
}

std::string differenceMessage(std::int64_t pass) {
  return "replay differs from its recording at pass " + std::to_string(pass) +
         ": the data or the game changed since it was recorded";
}

}  // namespace tess
