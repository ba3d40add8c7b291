// Shift-JIS (CP932) text from the data files, turned into UTF-8 for drawing and for the dump.
// Bytes that are not valid CP932 come out as U+FFFD, one per bad byte. Where the C library has
// no CP932 (the browser's), its plain Shift-JIS reads the text, with CP932's own code points.
#include <cerrno>
#include <cstring>
#include <iconv.h>

#include "platform/platform.h"

namespace tess {
namespace {

constexpr const char* Replacement = "\xEF\xBF\xBD";
const iconv_t NoConverter = reinterpret_cast<iconv_t>(-1);

// The characters of row 1 that CP932 maps to other code points than plain Shift-JIS.
struct Cp932Character {
  unsigned code;
  const char* utf8;
};
constexpr Cp932Character Cp932Differences[] = {
    {0x815F, "\xEF\xBC\xBC"},  // FULLWIDTH REVERSE SOLIDUS
    {0x8160, "\xEF\xBD\x9E"},  // FULLWIDTH TILDE
    {0x8161, "\xE2\x88\xA5"},  // PARALLEL TO
    {0x817C, "\xEF\xBC\x8D"},  // FULLWIDTH HYPHEN-MINUS
    {0x8191, "\xEF\xBF\xA0"},  // FULLWIDTH CENT SIGN
    {0x8192, "\xEF\xBF\xA1"},  // FULLWIDTH POUND SIGN
    {0x81CA, "\xEF\xBF\xA2"},  // FULLWIDTH NOT SIGN
};

// Rows CP932 adds to Shift-JIS (NEC and IBM extensions, user-defined characters), which plain
// Shift-JIS lacks or reads as other characters; with that converter they count as bad bytes.
bool isCp932OnlyRow(unsigned char lead) { return lead == 0x87 || lead >= 0xEB; }

struct Output {
  char* at;
  std::size_t left;
  bool put(const char* utf8) {
    const std::size_t n = std::strlen(utf8);
    if (left < n) return false;
    std::memcpy(at, utf8, n);
    at += n;
    left -= n;
    return true;
  }
};

// Plain ASCII kept, everything else replaced: no converter at all on this system.
void asciiOnly(const char* in, std::size_t inLeft, Output& o) {
  for (; inLeft > 0; ++in, --inLeft) {
    const unsigned char b = static_cast<unsigned char>(*in);
    const char ascii[2] = {static_cast<char>(b), '\0'};
    if (!o.put(b < 0x80 ? ascii : Replacement)) break;
  }
}

void withCp932(iconv_t cd, char* in, std::size_t inLeft, Output& o) {
  while (inLeft > 0) {
    std::size_t r = iconv(cd, &in, &inLeft, &o.at, &o.left);
    if (r != static_cast<std::size_t>(-1)) break;
    if (errno == E2BIG) break;
    // EILSEQ or EINVAL: one bad byte becomes the replacement character
    if (!o.put(Replacement)) break;
    ++in;
    --inLeft;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
}

// Character by character, so that CP932's own code points replace plain Shift-JIS's.
void withShiftJis(iconv_t cd, char* in, std::size_t inLeft, Output& o) {
  while (inLeft > 0) {
    const unsigned char lead = static_cast<unsigned char>(in[0]);
    const std::size_t unit = isShiftJisLead(lead) && inLeft >= 2 ? 2 : 1;
    const unsigned code = unit == 2 ? (lead << 8) | static_cast<unsigned char>(in[1]) : lead;
    const char* own = nullptr;
    for (const Cp932Character& c : Cp932Differences)
      if (c.code == code) own = c.utf8;
    if (own) {
      if (!o.put(own)) break;
      in += 2;
      inLeft -= 2;
      continue;
    }
    bool bad = unit == 2 && isCp932OnlyRow(lead);
    if (!bad) {
      char* u = in;
      std::size_t uLeft = unit;
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
      if (iconv(cd, &u, &uLeft, &o.at, &o.left) == static_cast<std::size_t>(-1)) {
        if (errno == E2BIG) break;
        bad = true;
      } else {
        in += unit;
        inLeft -= unit;
      }
    }
    if (bad) {
      if (!o.put(Replacement)) break;
      ++in;
      --inLeft;
    }
  }
}

}  // namespace

int legacyToUtf8ByShiftJis(const char* text, char* out, int outSize) {
  if (out == nullptr || outSize <= 0) return 0;
  out[0] = '\0';
  if (text == nullptr) return 0;
  static const iconv_t shiftJis = iconv_open("UTF-8", "SHIFT_JIS");
  if (shiftJis == NoConverter) return -1;
  Output o{out, static_cast<std::size_t>(outSize - 1)};
  withShiftJis(shiftJis, const_cast<char*>(text), std::strlen(text), o);
  *o.at = '\0';
  return static_cast<int>(o.at - out);
}

int legacyToUtf8(const char* text, char* out, int outSize) {
  if (out == nullptr || outSize <= 0) return 0;
  out[0] = '\0';
  if (text == nullptr) return 0;
  static const iconv_t cp932 = iconv_open("UTF-8", "CP932");
  static const iconv_t shiftJis = cp932 == NoConverter ? iconv_open("UTF-8", "SHIFT_JIS") : NoConverter;
  Output o{out, static_cast<std::size_t>(outSize - 1)};
  char* in = const_cast<char*>(text);
  const std::size_t inLeft = std::strlen(text);
  if (cp932 != NoConverter) {
    iconv(cp932, nullptr, nullptr, nullptr, nullptr);
    withCp932(cp932, in, inLeft, o);
  } else if (shiftJis != NoConverter) {
    withShiftJis(shiftJis, in, inLeft, o);
  } else {
    asciiOnly(in, inLeft, o);
  }
  *o.at = '\0';
  return static_cast<int>(o.at - out);
}

}  // namespace tess
