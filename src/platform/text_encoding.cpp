// Shift-JIS (CP932) text from the data files, turned into UTF-8 for drawing and for the dump.
// Bytes that are not valid CP932 come out as U+FFFD, one per bad byte.
#include <cerrno>
#include <cstring>
#include <iconv.h>

#include "platform/platform.h"

namespace tess {

int legacyToUtf8(const char* text, char* out, int outSize) {
  if (out == nullptr || outSize <= 0) return 0;
  out[0] = '\0';
  if (text == nullptr) return 0;
  static iconv_t cd = iconv_open("UTF-8", "CP932");
  char* in = const_cast<char*>(text);
  std::size_t inLeft = std::strlen(text);
  char* o = out;
  std::size_t oLeft = static_cast<std::size_t>(outSize - 1);
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    // no converter on this system: keep plain ASCII, replace the rest
    while (inLeft > 0 && oLeft > 0) {
      unsigned char b = static_cast<unsigned char>(*in++);
      --inLeft;
      if (b < 0x80) {
        *o++ = static_cast<char>(b);
        --oLeft;
      } else if (oLeft >= 3) {
        std::memcpy(o, "\xEF\xBF\xBD", 3);
        o += 3;
        oLeft -= 3;
      } else {
        break;
      }
    }
    *o = '\0';
    return static_cast<int>(o - out);
  }
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  while (inLeft > 0) {
    std::size_t r = iconv(cd, &in, &inLeft, &o, &oLeft);
    if (r != static_cast<std::size_t>(-1)) break;
    if (errno == E2BIG) break;
    // EILSEQ or EINVAL: one bad byte becomes the replacement character
    if (oLeft < 3) break;
    std::memcpy(o, "\xEF\xBF\xBD", 3);
    o += 3;
    oLeft -= 3;
    ++in;
    --inLeft;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  *o = '\0';
  return static_cast<int>(o - out);
}

}  // namespace tess
