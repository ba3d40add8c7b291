// Making a replay link: zlib's raw DEFLATE at its best compression, then URL-safe base64.
#include "sim/replay_checks_link.h"

#include <zlib.h>

#include <vector>

namespace tess {

// Packs a replay's text into a URL fragment. replayLink deflates the text in one call, works out
// the final link length from the packed size, and only then has base64Url spell the bytes out, so
// an overlong link is refused before it is built. On failure it sets `why` and leaves `link`
// untouched.
std::string base64Url(std::string_view bytes) {
  static constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  auto at = [&bytes](std::size_t k) { return static_cast<unsigned>(static_cast<unsigned char>(bytes[k])); };
  for (; i + 3 <= bytes.size(); i += 3) {
    const unsigned v = at(i) << 16 | at(i + 1) << 8 | at(i + 2);
    for (int s = 18; s >= 0; s -= 6) out += Alphabet[v >> s & 63];
  }
  const std::size_t left = bytes.size() - i;
  if (left == 1) {
    // One byte left fills two characters, the low four bits zero: 0x4D gives indices 19 and 16,
    // "TQ".
    const unsigned v = at(i) << 16;
    out += Alphabet[v >> 18 & 63];
    out += Alphabet[v >> 12 & 63];
  } else if (left == 2) {
    const unsigned v = at(i) << 16 | at(i + 1) << 8;
    out += Alphabet[v >> 18 & 63];
    out += Alphabet[v >> 12 & 63];
    out += Alphabet[v >> 6 & 63];
  }
  return out;
}

bool replayLink(std::string_view replay, std::string& link, std::string& why) {
  constexpr std::string_view Prefix = "#replay=";
  z_stream z{};
  constexpr int RawDeflate = -15;
  if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, RawDeflate, 9, Z_DEFAULT_STRATEGY) != Z_OK) {
    why = "the compressor could not start";
    return false;
  }
  // deflateBound gives the worst-case size, which lets a single Z_FINISH call reach Z_STREAM_END.
  std::vector<unsigned char> packed(deflateBound(&z, static_cast<uLong>(replay.size())));
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(replay.data()));
  z.avail_in = static_cast<uInt>(replay.size());
  z.next_out = packed.data();
  z.avail_out = static_cast<uInt>(packed.size());
  const int done = deflate(&z, Z_FINISH);
  const std::size_t size = packed.size() - z.avail_out;
  deflateEnd(&z);
  if (done != Z_STREAM_END) {
    why = "the compressor failed";
    return false;
  }
  // Unpadded base64 length, rounded up: 1 byte gives 2 characters, 2 give 3, 3 give 4.
  const std::size_t length = Prefix.size() + (size * 4 + 2) / 3;
  if (length > LinkLimit) {
    why = "the link would be " + std::to_string(length) + " characters, more than the " + std::to_string(LinkLimit) +
          " a link may have; share the replay's file instead";
    return false;
  }
  link = std::string(Prefix) + base64Url(std::string_view(reinterpret_cast<const char*>(packed.data()), size));
  return true;
}

}  // namespace tess
