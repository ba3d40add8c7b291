// Reading the headless runner's input script into steps of (pass count, pad word), with
// a message that says what is wrong on the first malformed line.
#include "sim/input_script.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>
#include <sstream>

namespace tess {
namespace {

// Turns script text into runs of equal input and looks up the pad word for a pass.
// parseInputScript splits each line into a count and keys, and parsePadKeys turns the keys into a
// word through the name table or parseNumber. The results go into two parallel lists, steps and
// their first passes, which wordAt searches. Parsing stops at the first bad line, leaving the
// steps read before it in the script.
struct KeyName {
  const char* name;
  int bit;
};

constexpr KeyName KeyNames[] = {
    {"down", 0x1}, {"left", 0x2},   {"right", 0x4}, {"up", 0x8},    {"z", 0x10},      {"x", 0x20},
    {"c", 0x40},   {"a", 0x80},     {"s", 0x100},   {"d", 0x200},   {"q", 0x400},     {"w", 0x800},
    {"esc", 0x1000}, {"space", 0x2000},
};

// The platform sets at most 28 bits of the pad word, so -1 can never be a pad word.
constexpr std::int64_t LargestPadWord = 0x0FFFFFFF;
// Far more passes than any run needs, small enough that sums of counts cannot overflow.
constexpr std::int64_t LargestTotalPasses = std::int64_t{1} << 50;

constexpr const char* KeyHelp = "keys are down left right up z x c a s d q w esc space, joined by '+'; "
                                "'-' is no key; a number is the pad word itself";

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Takes decimal or 0x-prefixed hex and must consume the whole text, so "12a" fails. A leading zero
// stays decimal: "010" is 10.
bool parseNumber(const std::string& text, std::int64_t& value) {
  const char* first = text.data();
  const char* last = text.data() + text.size();
  int base = 10;
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    // from_chars does not accept a 0x prefix itself, so it is stepped over here.
    first += 2;
    base = 16;
  }
  if (first == last) return false;
  auto [end, ec] = std::from_chars(first, last, value, base);
  return ec == std::errc() && end == last && value >= 0;
}

}  // namespace

// Passes outside the script read as no keys.
int InputScript::wordAt(std::int64_t pass) const {
  if (pass < 0 || pass >= totalPasses) return 0;
  // Finds the first step starting after the pass; the one before it covers the pass. With counts
  // 30 and 10 the starts are 0 and 30, so pass 29 gives step 0 and pass 30 gives step 1.
  auto it = std::upper_bound(firstPass.begin(), firstPass.end(), pass);
  return steps[static_cast<std::size_t>(it - firstPass.begin()) - 1].word;
}

// Writes the word only on success. Names are combined by OR, so "right+z" gives 0x4 | 0x10 = 0x14
// and a repeated key changes nothing.
bool parsePadKeys(const std::string& keys, int& word, std::string& what) {
  if (keys == "-") {
    word = 0;
    return true;
  }
  if (!keys.empty() && std::isdigit(static_cast<unsigned char>(keys[0]))) {
    std::int64_t v = 0;
    if (!parseNumber(keys, v)) {
      what = "'" + keys + "' is not a number (write a pad word as 0x1010 or 4112)";
      return false;
    }
    if (v > LargestPadWord) {
      what = "pad word " + keys + " has more than 28 bits";
      return false;
    }
    word = static_cast<int>(v);
    return true;
  }
  int w = 0;
  std::size_t start = 0;
  while (true) {
    const std::size_t plus = keys.find('+', start);
    const std::string name = keys.substr(start, plus == std::string::npos ? std::string::npos : plus - start);
    // Also catches empty input and a leading, doubled or trailing '+'.
    if (name.empty()) {
      what = "empty key name in '" + keys + "' (" + KeyHelp + ")";
      return false;
    }
    const std::string key = lower(name);
    const KeyName* found = std::find_if(std::begin(KeyNames), std::end(KeyNames),
                                        [&key](const KeyName& k) { return key == k.name; });
    if (found == std::end(KeyNames)) {
      what = "unknown key '" + name + "' (" + KeyHelp + ")";
      return false;
    }
    w |= found->bit;
    if (plus == std::string::npos) break;
    start = plus + 1;
  }
  word = w;
  return true;
}

bool parseInputScript(const std::string& text, InputScript& script, ScriptError& error) {
  script = InputScript{};
  std::istringstream in(text);
  std::string raw;
  int lineNumber = 0;
  while (std::getline(in, raw)) {
    ++lineNumber;
    // getline strips only the LF, so a CRLF file would leave a CR on the line.
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    std::istringstream fields(raw);
    std::string countText, keys, extra;
    fields >> countText;
    if (countText.empty() || countText[0] == '#') continue;
    auto fail = [&](std::string what) {
      error = ScriptError{lineNumber, std::move(what)};
      return false;
    };
    fields >> keys >> extra;
    if (keys.empty()) return fail("expected COUNT KEYS (for example \"30 right+z\"), found only '" + countText + "'");
    if (!extra.empty()) return fail("expected COUNT KEYS, found more after '" + keys + "': '" + extra + "'");
    std::int64_t count = 0;
    // parseNumber alone would let a hex count such as 0x10 through.
    const bool digits = std::all_of(countText.begin(), countText.end(),
                                    [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
    if (!digits || !parseNumber(countText, count))
      return fail("the count '" + countText + "' is not a whole number of passes");
    if (count < 1) return fail("the count must be at least 1");
    // Subtracting from the limit avoids the overflow that adding a huge count to the total could
    // cause.
    if (count > LargestTotalPasses - script.totalPasses) return fail("the counts add up to too many passes");
    int word = 0;
    std::string what;
    if (!parsePadKeys(keys, word, what)) return fail(what);
    script.steps.push_back(ScriptStep{count, word});
    // Stored before the total grows, since a step starts where the earlier ones end.
    script.firstPass.push_back(script.totalPasses);
    script.totalPasses += count;
  }
  return true;
}

}  // namespace tess
