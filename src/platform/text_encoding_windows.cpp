// Shift-JIS (CP932) text from the data files, turned into UTF-8, on Windows: the system's code
// page 932 reads each character, and the result is the desktop's (glibc's CP932) for every byte
// sequence: a character is one byte, or a lead byte and a trail byte; what the converter refuses,
// and what Windows reads where glibc has no character, is U+FFFD, one per bad byte.
#include <cstring>

#include "platform/platform.h"
#include "platform/windows_paths.h"

namespace tess {
namespace {

constexpr const char* Replacement = "\xEF\xBF\xBD";

// Code points Windows gives that glibc's CP932 has no byte sequence for: the single bytes
// 0x80, 0xA0 and 0xFD..0xFF (U+0080, U+00A0, U+F8F0..U+F8F3 in the private use area).
bool desktopHasNoSuchCharacter(wchar_t c) { return c == 0x0080 || c == 0x00A0 || (c >= 0xF8F0 && c <= 0xF8F3); }

struct Output {
  char* at;
  std::size_t left;
  bool put(const char* utf8, std::size_t n) {
    if (left < n) return false;
    std::memcpy(at, utf8, n);
    at += n;
    left -= n;
    return true;
  }
  bool put(wchar_t c) {
    char utf8[3];
    std::size_t n = 0;
    const auto u = static_cast<unsigned>(c);
    if (u < 0x80) {
      utf8[n++] = static_cast<char>(u);
    } else if (u < 0x800) {
      utf8[n++] = static_cast<char>(0xC0 | (u >> 6));
      utf8[n++] = static_cast<char>(0x80 | (u & 0x3F));
    } else {
      utf8[n++] = static_cast<char>(0xE0 | (u >> 12));
      utf8[n++] = static_cast<char>(0x80 | ((u >> 6) & 0x3F));
      utf8[n++] = static_cast<char>(0x80 | (u & 0x3F));
    }
    return put(utf8, n);
  }
};

// One character of `length` bytes, or false when code page 932 has none there.
bool readCharacter(const char* in, int length, wchar_t& c) {
  wchar_t wide[2];
  const int n = ::MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, in, length, wide, 2);
  if (n != 1 || desktopHasNoSuchCharacter(wide[0])) return false;
  // A surrogate never comes out of code page 932; refuse it rather than write bad UTF-8.
  if (wide[0] >= 0xD800 && wide[0] <= 0xDFFF) return false;
  c = wide[0];
  return true;
}

}  // namespace

int legacyToUtf8(const char* text, char* out, int outSize) {
  if (out == nullptr || outSize <= 0) return 0;
  out[0] = '\0';
  if (text == nullptr) return 0;
  Output o{out, static_cast<std::size_t>(outSize - 1)};
  for (const char* in = text; *in != '\0';) {
    const auto b = static_cast<unsigned char>(*in);
    wchar_t c = 0;
    if (b < 0x80) {
      if (!o.put(static_cast<wchar_t>(b))) break;
      ++in;
      continue;
    }
    if (isShiftJisLead(b) && in[1] != '\0' && readCharacter(in, 2, c)) {
      if (!o.put(c)) break;
      in += 2;
      continue;
    }
    if (!isShiftJisLead(b) && readCharacter(in, 1, c)) {
      if (!o.put(c)) break;
    } else if (!o.put(Replacement, 3)) {
      break;
    }
    ++in;
  }
  *o.at = '\0';
  return static_cast<int>(o.at - out);
}

}  // namespace tess
