// The checker's text helpers: UTF-8 and Shift-JIS views of a file's bytes, escaping and excerpts.
#include "check/data_check_text.h"

#include <algorithm>
#include <cstdio>

#include "platform/platform.h"

namespace tess {
namespace {

// Turns raw bytes from a file into text that can be printed in a finding. quoted() bounds a text
// and passes it to shown(), which keeps the bytes as they are or reads them as Shift-JIS, and
// hands the result to escapedLine(). The bytes alone decide: high bytes that do not form UTF-8 are
// taken for Shift-JIS. Escaping has to come after the conversion, because it tests for C1
// characters by their UTF-8 form.
void escapeByte(std::string& out, unsigned char c) {
  char hex[8];
  std::snprintf(hex, sizeof hex, "\\x%02X", c);
  out += hex;
}

}  // namespace

bool validUtf8(const std::string& s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const unsigned char b = static_cast<unsigned char>(s[i]);
    int more = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
    // A stray continuation byte gives -1 and fails first, before the cast could turn it into a
    // huge size. The second test wants the sequence's last byte to exist, so a text that ends
    // inside a character is refused.
    if (more < 0 || i + static_cast<std::size_t>(more) >= s.size()) return false;
    for (int k = 1; k <= more; ++k)
      if ((static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) >> 6) != 0x2) return false;
    i += static_cast<std::size_t>(more) + 1;
  }
  return true;
}

bool hasHighBytes(const std::string& s) {
  return std::any_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

std::string fromShiftJis(const std::string& s) {
  char out[ShownBytes * 3];
  legacyToUtf8(s.c_str(), out, sizeof out);
  return out;
}

bool decodesAsShiftJis(const std::string& s) { return fromShiftJis(s).find("\xEF\xBF\xBD") == std::string::npos; }

std::string shown(const std::string& s) {
  return escapedLine((hasHighBytes(s) && !validUtf8(s)) ? fromShiftJis(s) : s);
}

std::string quoted(const std::string& s) {
  std::string t = shown(s.size() > ShownBytes ? s.substr(0, ShownBytes) : s);
  if (t.size() <= ExcerptBytes && s.size() <= ShownBytes) return "'" + t + "'";
  // With one ASCII byte before three-byte characters, byte 60 is the last byte of the character
  // that starts at 58, so the cut moves back to 58.
  std::size_t cut = std::min(ExcerptBytes, t.size());
  while (cut > 0 && (static_cast<unsigned char>(t[cut]) & 0xC0) == 0x80) --cut;
  return "'" + t.substr(0, cut) + "...' (" + std::to_string(s.size()) + " bytes)";
}

std::string escapedLine(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    const unsigned char next = i + 1 < s.size() ? static_cast<unsigned char>(s[i + 1]) : 0;
    if (c == '\r') {
      out += "\\r";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c < 0x20 || c == 0x7F) {
      escapeByte(out, c);
    } else if (c == 0xC2 && next >= 0x80 && next <= 0x9F) {  // a C1 control character in UTF-8
      // U+009B, stored as C2 9B, comes out as \xC2\x9B; the extra step of i keeps its second byte
      // from being copied raw.
      escapeByte(out, c);
      escapeByte(out, next);
      ++i;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

}  // namespace tess
