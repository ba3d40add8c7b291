// Reading the headless runner's input script, as a stream, into steps of (pass count, pad
// word), with a message that says what is wrong on the first malformed line; the short
// messages about numbers and unprintable bytes the runner's command line shares.
#include "session/input_script.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <limits>

#include "platform/file_bounds.h"
#include "platform/native_path.h"
#include "platform/replay/pad_keys.h"
#include "session/replay_checks.h"

// GCC 12 at -O3 warns of overlapping copies inside std::string's own appends of short texts,
// a known false positive of its string code (GCC bug 105329), not of ours.
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ == 12
#pragma GCC diagnostic ignored "-Wrestrict"
#endif

namespace tess {
namespace {

// The platform sets at most 28 bits of the pad word.
constexpr std::uint64_t LargestPadWord = 0x0FFFFFFF;
// A line that straddles two chunks is joined again in the reader's line_, so this size has no
// effect on what a script may hold.
constexpr std::size_t ReadChunk = 64 * 1024;

// Written out by hand, not built from PadKeyNames, so a key added to that table has to be added
// here too.
constexpr const char* KeyHelp = "keys are down left right up z x c a s d q w esc space, joined by '+'; "
                                "'-' is no key; a number is the pad word itself";

// '\r' counts as a blank, so a script with CRLF line ends reads the same as one with LF. '\n' is
// not listed because feed() has already cut the text there.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// std::tolower is undefined for negative values, hence the cast through unsigned char for bytes of
// 0x80 and above.
std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The first three fields of a line, split at blanks (a NUL byte is part of a field, so that
// it shows in the message); `count` says how many there were, at most 3.
struct Fields {
  // Views into the line that was split; they die with it, so takeLine() clears its buffer only
  // after the last use of them.
  std::string_view field[3];
  int count = 0;
};

// Stops after the third field: takeLine() needs two, and a third is enough to show that the line
// holds too much.
Fields fieldsOf(std::string_view line) {
  Fields f;
  std::size_t i = 0;
  while (i < line.size() && f.count < 3) {
    while (i < line.size() && isBlank(line[i])) ++i;
    const std::size_t start = i;
    while (i < line.size() && !isBlank(line[i])) ++i;
    // Trailing blanks leave `start` at the end of the line with nothing after it; the test keeps
    // that from counting as an empty field, so a field has at least one character.
    if (i > start) f.field[f.count++] = line.substr(start, i - start);
  }
  return f;
}

// Decimal, or hexadecimal after "0x".
NumberCheck parsePadNumber(std::string_view text, std::uint64_t& value) {
  unsigned base = 10;
  // "0x" alone passes this test, loses its prefix and is refused below as an empty text.
  if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    text.remove_prefix(2);
    base = 16;
  }
  if (text.empty()) return NumberCheck::NotANumber;
  value = 0;
  // The scan goes on after the limit is passed, so that a bad character further on still makes the
  // text NotANumber rather than OutOfRange.
  bool tooLarge = false;
  for (char c : text) {
    unsigned digit = 0;
    if (c >= '0' && c <= '9') digit = static_cast<unsigned>(c - '0');
    else if (base == 16 && c >= 'a' && c <= 'f') digit = static_cast<unsigned>(c - 'a' + 10);
    else if (base == 16 && c >= 'A' && c <= 'F') digit = static_cast<unsigned>(c - 'A' + 10);
    else return NumberCheck::NotANumber;
    // "0x1010" runs through 1, 16, 257 and 4112. Growth stops at the first value above the limit,
    // which is at most 0x0FFFFFFF * 16 + 15, so 64 bits cannot overflow.
    if (!tooLarge) value = value * base + digit;
    if (value > LargestPadWord) tooLarge = true;
  }
  return tooLarge ? NumberCheck::OutOfRange : NumberCheck::Ok;
}

// "# seed: N" (blanks optional) -> N. Any other comment is NotANumber; a seed line whose
// number does not fit the seed is OutOfRange, so that the script says so instead of losing it.
NumberCheck parseSeedComment(std::string_view line, std::uint32_t& seed, std::string_view& number) {
  auto skipBlanks = [&line] {
    while (!line.empty() && isBlank(line.front())) line.remove_prefix(1);
  };
  skipBlanks();
  if (line.empty() || line.front() != '#') return NumberCheck::NotANumber;
  line.remove_prefix(1);
  skipBlanks();
  constexpr std::string_view Key = "seed:";
  if (line.substr(0, Key.size()) != Key) return NumberCheck::NotANumber;
  line.remove_prefix(Key.size());
  skipBlanks();
  while (!line.empty() && isBlank(line.back())) line.remove_suffix(1);
  // Set before the number is checked, so that the caller can quote it when it is OutOfRange. It is
  // a view into the caller's line.
  number = line;
  std::uint64_t value = 0;
  // "# seed: 4294967296" and "# seed: -1" are OutOfRange and stop the script; "# seed: soon" is
  // NotANumber, which takeLine() treats as an ordinary comment.
  const NumberCheck check = parseWholeNumber(line, std::numeric_limits<std::uint32_t>::max(), value);
  if (check == NumberCheck::Ok) seed = static_cast<std::uint32_t>(value);
  return check;
}

}  // namespace

// `limit` counts bytes of the text, not of the result: an escaped byte takes four characters, so
// 64 bytes can become 256 and the dots.
std::string printable(std::string_view text, std::size_t limit) {
  std::string out;
  const std::size_t shown = std::min(text.size(), limit);
  for (std::size_t i = 0; i < shown; ++i) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b >= 0x20 && b < 0x7F && b != '\\') {
      out += static_cast<char>(b);
    } else if (b == '\\') {
      // Doubled so that a backslash typed in the text cannot be mistaken for the start of an
      // escape.
      out += "\\\\";
    } else {
      constexpr char Hex[] = "0123456789abcdef";
      out += "\\x";
      // High half first: byte 0xE9 is written \xe9.
      out += Hex[b >> 4];
      out += Hex[b & 15];
    }
  }
  if (shown < text.size()) out += "...";
  return out;
}

std::string printablePath(std::string_view path, std::size_t limit) {
  const std::string native = nativePath(std::string(path.substr(0, std::min(path.size(), limit))));
  // Judged by the original path, since the text handed to printable() has already been cut and no
  // longer shows that something is missing.
  const char* cut = path.size() > limit ? "..." : "";
  if (pathSeparator() != '\\') return printable(native, limit) + cut;
  // the separator is shown as it is, each part between two as printable() shows it
  std::string out;
  std::size_t from = 0;
  // For C:\a\b the turns add "C:\" and "a\", and the return below adds "b". One printable() call
  // over the whole would double the separators.
  for (std::size_t at; (at = native.find('\\', from)) != std::string::npos; from = at + 1)
    out += printable(std::string_view(native).substr(from, at - from), limit) + '\\';
  return out + printable(std::string_view(native).substr(from), limit) + cut;
}

// `value` may be read only after Ok: an empty or negative text leaves it untouched, and the other
// failures leave the digits taken so far. A lone "-" is NotANumber.
NumberCheck parseWholeNumber(std::string_view text, std::uint64_t largest, std::uint64_t& value) {
  if (text.empty()) return NumberCheck::NotANumber;
  // A negative number is a number, just below the range.
  if (text.size() > 1 && text[0] == '-' &&
      std::all_of(text.begin() + 1, text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return NumberCheck::OutOfRange;
  value = 0;
  bool tooLarge = false;
  for (char c : text) {
    if (c < '0' || c > '9') return NumberCheck::NotANumber;
    const auto digit = static_cast<std::uint64_t>(c - '0');
    // The first test ensures that value * 10 is at most `largest`, so the subtraction in the
    // second cannot wrap. With largest 255, value 25 and digit 6, 25 is not above 25, but 6 is
    // above 255 - 250, so 256 is refused before it is formed.
    if (!tooLarge && (value > largest / 10 || digit > largest - value * 10)) tooLarge = true;
    if (!tooLarge) value = value * 10 + digit;
  }
  return tooLarge ? NumberCheck::OutOfRange : NumberCheck::Ok;
}

// Meant for a check that failed: Ok would also give the "is not a number" text.
std::string numberMessage(std::string_view name, std::string_view text, NumberCheck check, std::uint64_t largest) {
  if (check == NumberCheck::OutOfRange)
    return std::string(name) + " " + printable(text) + " is out of range 0 to " + std::to_string(largest);
  return std::string(name) + " '" + printable(text) + "' is not a number";
}

int InputScript::wordAt(std::int64_t pass) const {
  // Also covers an empty script, whose totalPasses is 0. Past this line firstPass has an entry at
  // or below `pass`, so the "- 1" below cannot go under index 0.
  if (pass < 0 || pass >= totalPasses) return 0;
  // Finds the first step that begins after `pass`; the one before it is the step being read. With
  // counts 30 and 10, firstPass is {0, 30}: pass 29 gives step 0 and pass 30 gives step 1.
  auto it = std::upper_bound(firstPass.begin(), firstPass.end(), pass);
  return steps[static_cast<std::size_t>(it - firstPass.begin()) - 1].word;
}

// `word` is written only on success and `what` only on failure.
bool parsePadKeys(const std::string& keys, int& word, std::string& what) {
  if (keys == "-") {
    word = 0;
    return true;
  }
  // A leading digit settles that the whole field is a number, so "5+z" is refused as a bad number
  // and not searched for key names.
  if (!keys.empty() && std::isdigit(static_cast<unsigned char>(keys[0]))) {
    std::uint64_t v = 0;
    const NumberCheck check = parsePadNumber(keys, v);
    if (check == NumberCheck::NotANumber) {
      what = "'";
      what += printable(keys);
      what += "' is not a number (write a pad word as 0x1010 or 4112)";
      return false;
    }
    if (check == NumberCheck::OutOfRange) {
      what = "pad word " + printable(keys) + " has more than 28 bits";
      return false;
    }
    // parsePadNumber() has kept the value within 28 bits, so it fits an int.
    word = static_cast<int>(v);
    return true;
  }
  int w = 0;
  std::size_t start = 0;
  while (true) {
    const std::size_t plus = keys.find('+', start);
    // For "right+z" the first turn takes "right" and moves `start` to 6; the second finds no '+'
    // and takes the rest, "z".
    const std::string name = keys.substr(start, plus == std::string::npos ? std::string::npos : plus - start);
    // Catches an empty field, "+z", "right++z" and "right+". In the last case `start` equals the
    // size, where substr() gives an empty text instead of throwing.
    if (name.empty()) {
      what = "empty key name in '" + printable(keys) + "' (" + KeyHelp + ")";
      return false;
    }
    const std::string key = lower(name);
    const PadKeyName* found = std::find_if(std::begin(PadKeyNames), std::end(PadKeyNames),
                                           [&key](const PadKeyName& k) { return key == k.name; });
    if (found == std::end(PadKeyNames)) {
      what = "unknown key '" + printable(name) + "' (" + KeyHelp + ")";
      return false;
    }
    // The bits are joined with OR, so naming a key twice is the same as naming it once.
    w |= found->bit;
    if (plus == std::string::npos) break;
    start = plus + 1;
  }
  word = w;
  return true;
}

// Keeps a reference, so `script` must outlive the reader. Whatever it held is dropped here, and
// after a failure it still holds what the lines before the bad one gave.
InputScriptReader::InputScriptReader(InputScript& script) : script_(script) {
  script_ = InputScript{};
  line_.reserve(ScriptLineLimit + 1);
}

// Returns false so that callers can write `return fail(...)`. failed_ makes later feed() and
// finish() calls return at once, which preserves the first error.
bool InputScriptReader::fail(std::string what) {
  failed_ = true;
  error_ = ScriptError{lineNumber_, std::move(what)};
  return false;
}

bool InputScriptReader::feed(const char* data, std::size_t size) {
  if (failed_) return false;
  const char* end = data + size;
  while (data < end) {
    const char* newline = static_cast<const char*>(std::memchr(data, '\n', static_cast<std::size_t>(end - data)));
    const char* stop = newline ? newline : end;
    const auto piece = static_cast<std::size_t>(stop - data);
    // Tested before appending and counting what earlier pieces left, so line_ never exceeds the
    // limit: 4096 bytes pass, 4097 do not, even if no line end ever comes.
    if (line_.size() + piece > ScriptLineLimit) {
      // takeLine() has not run for this line, so its number is counted here.
      ++lineNumber_;
      return fail("the line is longer than " + std::to_string(ScriptLineLimit) + " bytes");
    }
    line_.append(data, piece);
    data = stop;
    // Without a line end the piece stays in line_, and the next call continues it.
    if (newline) {
      ++data;
      if (!takeLine()) return false;
    }
  }
  return true;
}

// Call it once after the last feed(). Text that ended in a line end has left line_ empty, and no
// extra line is counted.
bool InputScriptReader::finish() {
  if (failed_) return false;
  return line_.empty() || takeLine();
}

bool InputScriptReader::takeLine() {
  ++lineNumber_;
  const std::string_view raw = line_;
  const Fields fields = fieldsOf(raw);
  // The count is tested first because field[0] is empty on a blank line and has no character to
  // look at.
  if (fields.count == 0 || fields.field[0][0] == '#') {
    std::uint32_t seed = 0;
    std::string_view number;
    const NumberCheck check = fields.count > 0 ? parseSeedComment(raw, seed, number) : NumberCheck::NotANumber;
    if (check == NumberCheck::OutOfRange)
      return fail(numberMessage("the seed", number, check, std::numeric_limits<std::uint32_t>::max()));
    if (check == NumberCheck::Ok) {
      // A later seed line replaces an earlier one.
      script_.hasSeed = true;
      script_.seed = seed;
    }
    std::string what;
    // Seed lines pass through here as well; a comment with a key it does not know is accepted.
    if (fields.count > 0 && !readReplayComment(raw, script_, what)) return fail(what);
    line_.clear();
    return true;
  }
  const std::string_view countText = fields.field[0];
  if (fields.count < 2)
    return fail("expected COUNT KEYS (for example \"30 right+z\"), found only '" + printable(countText) + "'");
  const std::string keys(fields.field[1]);
  // Keys have to be joined by '+', so "30 right z" ends here.
  if (fields.count > 2)
    return fail("expected COUNT KEYS, found more after '" + printable(keys) + "': '" + printable(fields.field[2]) +
                "'");
  std::uint64_t count = 0;
  const NumberCheck check = parseWholeNumber(countText, ScriptPassLimit, count);
  if (check == NumberCheck::NotANumber) return fail("the count '" + printable(countText) + "' is not a number");
  if (check == NumberCheck::OutOfRange)
    return fail("the count " + printable(countText) + " is out of range 1 to " + std::to_string(ScriptPassLimit));
  // parseWholeNumber() lets 0 through, as its range starts there. Refusing it keeps firstPass
  // strictly rising.
  if (count < 1) return fail("the count must be at least 1");
  // Compares with the room left instead of adding first; totalPasses never exceeds the limit, so
  // the difference is not negative.
  if (static_cast<std::int64_t>(count) > ScriptPassLimit - script_.totalPasses)
    return fail("the counts add up to too many passes (at most " + std::to_string(ScriptPassLimit) + ")");
  int word = 0;
  std::string what;
  if (!parsePadKeys(keys, word, what)) return fail(what);
  if (script_.steps.size() >= ScriptStepLimit)
    return fail("too many steps (a script holds at most " + std::to_string(ScriptStepLimit) + " lines with a count)");
  script_.steps.push_back(ScriptStep{static_cast<std::int64_t>(count), word});
  // Must come before totalPasses grows: with 30 passes so far and a count of 10, the step begins
  // at 30 and the total becomes 40. steps and firstPass stay the same length, which wordAt()
  // relies on.
  script_.firstPass.push_back(script_.totalPasses);
  script_.totalPasses += static_cast<std::int64_t>(count);
  line_.clear();
  return true;
}

bool parseInputScript(std::string_view text, InputScript& script, ScriptError& error) {
  InputScriptReader reader(script);
  if (reader.feed(text.data(), text.size()) && reader.finish()) return true;
  error = reader.error();
  return false;
}

bool readInputScriptFile(const std::string& path, InputScript& script, ScriptError& error) {
  InputScriptReader reader(script);
  bool ok = true;
  // The callback captures nothing, so it reaches the reader and the result through this context
  // pointer.
  struct Feed {
    InputScriptReader& reader;
    bool& ok;
  } feed{reader, ok};
  const FileStatus status = readBoundedChunks(
      path.c_str(), ScriptFileLimit, ReadChunk,
      [](void* context, const unsigned char* bytes, std::size_t size) {
        Feed& f = *static_cast<Feed*>(context);
        f.ok = f.reader.feed(reinterpret_cast<const char*>(bytes), size);
        return f.ok;
      },
      &feed);
  if (!status.ok()) {
    const bool notRead = status.fault == FileFault::Missing || status.fault == FileFault::Unreadable ||
                         status.fault == FileFault::ReadFailed;
    error = ScriptError{0, notRead ? std::string("cannot read the script: ") + std::strerror(status.error)
                                   : "the script is " + describeFileStatus(status, ScriptFileLimit)};
    return false;
  }
  // finish() runs only if every piece was accepted; otherwise the reader already holds the error
  // to hand on.
  if (ok && reader.finish()) return true;
  error = reader.error();
  return false;
}

std::string describeScriptError(const std::string& path, const ScriptError& error) {
  if (error.line == 0) return printablePath(path) + ": " + error.what;
  return printablePath(path) + ":" + std::to_string(error.line) + ": " + error.what;
}

bool readReplayFile(const std::string& path, InputScript& script, std::string& why) {
  ScriptError error;
  if (!readInputScriptFile(path, script, error)) {
    why = describeScriptError(path, error);
    return false;
  }
  // `script` is already filled at this point, though the call fails.
  if (!script.hasSeed) {
    why = printablePath(path) + ": no '# seed: N' line (a replay saved with F9 starts with one)";
    return false;
  }
  return true;
}

}  // namespace tess
