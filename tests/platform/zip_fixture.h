// Zips for the pack tests, written with minizip's own writer: plain entries, and hostile ones
// (any name, a size claim that lies, an entry that inflates far beyond its zip).
#pragma once

#include <zip.h>
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tess::testing {

struct ZipEntry {
  std::string name;
  std::string bytes;
  // When set, the entry's header claims this many bytes whatever it inflates to.
  bool lies = false;
  std::uint64_t claimed = 0;
  // When non-zero, the entry is this many zero bytes (deflated in pieces, never held whole).
  std::uint64_t zeros = 0;
};

// Raw deflate of `zeros` zero bytes, made piece by piece.
inline std::string deflatedZeros(std::uint64_t zeros, std::uint32_t& crc) {
  z_stream s{};
  deflateInit2(&s, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY);
  std::vector<unsigned char> in(1 << 20, 0), out(1 << 16);
  std::string packed;
  crc = 0;
  std::uint64_t left = zeros;
  int flush = Z_NO_FLUSH;
  do {
    const std::size_t n = static_cast<std::size_t>(left < in.size() ? left : in.size());
    left -= n;
    crc = static_cast<std::uint32_t>(::crc32(crc, in.data(), static_cast<uInt>(n)));
    flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
    s.next_in = in.data();
    s.avail_in = static_cast<uInt>(n);
    do {
      s.next_out = out.data();
      s.avail_out = static_cast<uInt>(out.size());
      deflate(&s, flush);
      packed.append(reinterpret_cast<const char*>(out.data()), out.size() - s.avail_out);
    } while (s.avail_out == 0);
  } while (flush != Z_FINISH);
  deflateEnd(&s);
  return packed;
}

// Writes the zip; false when minizip refuses.
inline bool writeZip(const std::string& path, const std::vector<ZipEntry>& entries) {
  zipFile z = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
  if (z == nullptr) return false;
  bool ok = true;
  for (const ZipEntry& e : entries) {
    zip_fileinfo info{};
    const bool raw = e.lies || e.zeros > 0;
    if (zipOpenNewFileInZip2(z, e.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                             Z_BEST_COMPRESSION, raw ? 1 : 0) != ZIP_OK) {
      ok = false;
      break;
    }
    if (!raw) {
      ok = zipWriteInFileInZip(z, e.bytes.data(), static_cast<unsigned>(e.bytes.size())) == ZIP_OK &&
           zipCloseFileInZip(z) == ZIP_OK;
    } else {
      std::uint32_t crc = 0;
      std::string packed;
      std::uint64_t real = e.zeros;
      if (e.zeros > 0) {
        packed = deflatedZeros(e.zeros, crc);
      } else {
        real = e.bytes.size();
        crc = static_cast<std::uint32_t>(
            ::crc32(0, reinterpret_cast<const Bytef*>(e.bytes.data()), static_cast<uInt>(e.bytes.size())));
        uLongf room = compressBound(static_cast<uLong>(e.bytes.size()));
        std::vector<unsigned char> buf(room);
        compress2(buf.data(), &room, reinterpret_cast<const Bytef*>(e.bytes.data()),
                  static_cast<uLong>(e.bytes.size()), 9);
        packed.assign(reinterpret_cast<const char*>(buf.data()) + 2, room - 6);  // zlib's frame off
      }
      ok = zipWriteInFileInZip(z, packed.data(), static_cast<unsigned>(packed.size())) == ZIP_OK &&
           zipCloseFileInZipRaw64(z, e.lies ? e.claimed : real, crc) == ZIP_OK;
    }
    if (!ok) break;
  }
  return zipClose(z, nullptr) == ZIP_OK && ok;
}

}  // namespace tess::testing
