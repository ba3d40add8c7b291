// Picture headers: PNG's IHDR and its chunks, the first JPEG frame header and its scans, BMP's
// info header.
#include "platform/picture_header.h"

#include <zlib.h>

#include <array>

namespace tess {
namespace {

std::uint32_t bigEndian(const unsigned char* p, int n) {
  std::uint32_t v = 0;
  for (int i = 0; i < n; ++i) v = (v << 8) | p[i];
  return v;
}

std::uint32_t littleEndian(const unsigned char* p, int n) {
  std::uint32_t v = 0;
  for (int i = n - 1; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

// The filtered rows of a w x h picture of `bits` per pixel: a filter byte and the row's bytes,
// for each of the seven passes of an interlaced picture. Only for sizes within the side limit.
std::int64_t filteredRows(std::int64_t w, std::int64_t h, std::int64_t bits, bool interlaced) {
  auto rows = [&](std::int64_t pw, std::int64_t ph) { return pw > 0 && ph > 0 ? ph * (1 + (pw * bits + 7) / 8) : 0; };
  if (!interlaced) return rows(w, h);
  static const int start[7][2] = {{0, 0}, {4, 0}, {0, 4}, {2, 0}, {0, 2}, {1, 0}, {0, 1}};
  static const int step[7][2] = {{8, 8}, {8, 8}, {4, 8}, {4, 4}, {2, 4}, {2, 2}, {1, 2}};
  std::int64_t sum = 0;
  for (int i = 0; i < 7; ++i)
    sum += rows((w - start[i][0] + step[i][0] - 1) / step[i][0], (h - start[i][1] + step[i][1] - 1) / step[i][1]);
  return sum;
}

// The IDAT chunks' stream inflated as the decoder will inflate it, the output thrown away and
// counted; the pass ends at the stream's end, at a fault, or once the output passes the rows.
class DataInflater {
public:
  explicit DataInflater(PictureHeader& h) : h_(h) {
    if (inflateInit(&z_) != Z_OK) {
      h_.inflate = PictureHeader::Inflate::Malformed;
      h_.inflateError = "no memory to inflate it";
      return;
    }
    open_ = true;
  }
  ~DataInflater() {
    if (open_) inflateEnd(&z_);
  }
  DataInflater(const DataInflater&) = delete;
  DataInflater& operator=(const DataInflater&) = delete;

  void feed(const unsigned char* data, std::size_t length) {
    started_ = true;
    if (!open_ || ended_ || h_.inflate != PictureHeader::Inflate::Whole) return;
    z_.next_in = const_cast<unsigned char*>(data);  // zlib's input pointer is not const
    z_.avail_in = static_cast<uInt>(length);        // a chunk is under 2^31 bytes
    while (z_.avail_in > 0) {
      z_.next_out = scratch_.data();
      z_.avail_out = static_cast<uInt>(scratch_.size());
      const int r = ::inflate(&z_, Z_NO_FLUSH);
      h_.inflatedBytes += static_cast<std::int64_t>(scratch_.size() - z_.avail_out);
      if (h_.inflatedBytes > h_.filteredBytes) {
        h_.inflate = PictureHeader::Inflate::PastRows;
        return;
      }
      if (r == Z_STREAM_END) {
        ended_ = true;  // what follows the stream is never inflated
        return;
      }
      if (r != Z_OK && r != Z_BUF_ERROR) {
        h_.inflate = PictureHeader::Inflate::Malformed;
        h_.inflateError = z_.msg != nullptr ? z_.msg : "zlib error " + std::to_string(r);
        return;
      }
      if (r == Z_BUF_ERROR && z_.avail_out > 0) return;  // no progress: the stream wants more
    }
  }

  void finish() {
    // without any IDAT chunk there is nothing to inflate, and the decoder refuses the file itself
    if (h_.inflate == PictureHeader::Inflate::Whole && started_ && !ended_) h_.inflate = PictureHeader::Inflate::Short;
  }

private:
  PictureHeader& h_;
  z_stream z_{};
  bool open_ = false, started_ = false, ended_ = false;
  std::array<unsigned char, PngInflateScratch> scratch_{};
};

void readPng(const unsigned char* b, std::size_t size, PictureHeader& h) {
  // signature, then the IHDR chunk: length, "IHDR", width, height, depth, colour type, ..., interlace
  if (size < 24 || bigEndian(b + 12, 4) != 0x49484452u) return;
  h.width = bigEndian(b + 16, 4);
  h.height = bigEndian(b + 20, 4);
  h.sized = true;
  if (size < 29) return;
  static const int channels[7] = {1, 0, 3, 1, 2, 0, 4};
  const int colour = b[25];
  const std::int64_t bits = static_cast<std::int64_t>(b[24]) * (colour < 7 && channels[colour] ? channels[colour] : 4);
  if (h.width <= PictureSideLimit && h.height <= PictureSideLimit)
    h.filteredBytes = filteredRows(h.width, h.height, bits, b[28] != 0);
  DataInflater inflater(h);
  // the chunks: length, type, data, CRC; a chunk cut by the end of the file ends the walk
  std::size_t p = 8;
  while (p + 12 <= size) {
    const std::uint64_t length = bigEndian(b + p, 4);
    if (length > size - p - 12) break;
    const unsigned char* type = b + p + 4;
    const unsigned char* data = b + p + 8;
    const auto is = [&](const char* t) { return type[0] == t[0] && type[1] == t[1] && type[2] == t[2] && type[3] == t[3]; };
    if (is("IDAT")) {
      h.dataBytes += static_cast<std::int64_t>(length);
      inflater.feed(data, static_cast<std::size_t>(length));
    } else if (is("zTXt")) {
      ++h.compressedTexts;
    } else if (is("iTXt")) {
      // keyword, a zero, then the compression flag
      std::size_t k = 0;
      while (k < length && data[k] != 0) ++k;
      if (k + 1 < length && data[k + 1] != 0) ++h.compressedTexts;
    } else if (is("IEND")) {
      break;
    }
    p += 12 + static_cast<std::size_t>(length);
  }
  inflater.finish();
}

// The start-of-scan markers from `p` on: each scan's header is skipped by its length, then its
// coded data up to the next marker (0xFF followed by neither 0x00, a restart marker nor a fill byte).
int countScans(const unsigned char* b, std::size_t size, std::size_t p) {
  int scans = 0;
  while (p + 4 <= size) {
    if (b[p] != 0xFF) {
      ++p;
      continue;
    }
    const unsigned char marker = b[p + 1];
    if (marker == 0xFF || marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
      p += marker == 0xFF ? 1 : 2;
      continue;
    }
    if (marker == 0xD9) break;
    const std::size_t length = bigEndian(b + p + 2, 2);
    if (length < 2) break;
    if (marker == 0xDA) ++scans;
    p += 2 + length;
  }
  return scans;
}

void readJpeg(const unsigned char* b, std::size_t size, PictureHeader& h) {
  std::size_t p = 2;  // after the start-of-image marker
  while (p + 4 <= size) {
    if (b[p] != 0xFF) return;
    const unsigned char marker = b[p + 1];
    if (marker == 0xFF) {  // fill byte
      ++p;
      continue;
    }
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // markers without a length
      p += 2;
      continue;
    }
    if (marker == 0xD9 || marker == 0xDA) return;  // end of image, or scan data before any frame
    const std::size_t length = bigEndian(b + p + 2, 2);
    if (length < 2) return;
    const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      if (p + 9 > size || length < 7) return;
      h.height = bigEndian(b + p + 5, 2);
      h.width = bigEndian(b + p + 7, 2);
      h.sized = true;
      h.scans = countScans(b, size, p + 2 + length);
      return;
    }
    p += 2 + length;
  }
}

void readBmp(const unsigned char* b, std::size_t size, PictureHeader& h) {
  if (size < 18) return;
  const std::uint32_t info = littleEndian(b + 14, 4);
  if (info == 12) {  // the OS/2 core header: 16-bit sizes
    if (size < 26) return;
    h.width = littleEndian(b + 18, 2);
    h.height = littleEndian(b + 20, 2);
  } else if (info >= 16) {
    if (size < 26) return;
    h.width = static_cast<std::int32_t>(littleEndian(b + 18, 4));
    h.height = static_cast<std::int32_t>(littleEndian(b + 22, 4));
    if (h.height < 0) h.height = -h.height;  // a top-down picture
  } else {
    return;
  }
  h.sized = true;
}

}  // namespace

PictureHeader readPictureHeader(const unsigned char* bytes, std::size_t size) {
  PictureHeader h;
  if (bytes == nullptr) return h;
  static const unsigned char png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  bool isPng = size >= 8;
  for (int i = 0; isPng && i < 8; ++i) isPng = bytes[i] == png[i];
  if (isPng) {
    h.format = PictureFormat::Png;
    readPng(bytes, size, h);
  } else if (size >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) {
    h.format = PictureFormat::Jpeg;
    readJpeg(bytes, size, h);
  } else if (size >= 2 && bytes[0] == 'B' && bytes[1] == 'M') {
    h.format = PictureFormat::Bmp;
    readBmp(bytes, size, h);
  }
  return h;
}

std::string pictureRefusal(const PictureHeader& header) {
  if (header.format == PictureFormat::Unknown) return "not a PNG, JPEG or BMP file";
  if (!header.sized) return "its header gives no size";
  if (header.width <= 0 || header.height <= 0)
    return "its header gives " + std::to_string(header.width) + " x " + std::to_string(header.height) + " pixels";
  if (header.width > PictureSideLimit || header.height > PictureSideLimit ||
      header.width * header.height > PicturePixelLimit)
    return std::to_string(header.width) + " x " + std::to_string(header.height) + " pixels, more than the " +
           std::to_string(PictureSideLimit) + " x " + std::to_string(PictureSideLimit) + " and " +
           std::to_string(PicturePixelLimit) + " pixels allowed";
  if (header.scans > JpegScanLimit)
    return std::to_string(header.scans) + " scans, more than the " + std::to_string(JpegScanLimit) + " allowed";
  if (header.compressedTexts > PngCompressedTextLimit)
    return std::to_string(header.compressedTexts) + " compressed text chunks, more than the " +
           std::to_string(PngCompressedTextLimit) + " allowed";
  const std::int64_t dataLimit = 2 * header.filteredBytes + PngDataSlack;
  if (header.format == PictureFormat::Png && header.dataBytes > dataLimit)
    return std::to_string(header.dataBytes) + " bytes of image data, more than the " + std::to_string(dataLimit) +
           " allowed for " + std::to_string(header.width) + " x " + std::to_string(header.height) + " pixels";
  if (header.format == PictureFormat::Png) {
    using I = PictureHeader::Inflate;
    if (header.inflate == I::PastRows)
      return "its image data inflate past the " + std::to_string(header.filteredBytes) + " bytes of its rows";
    if (header.inflate == I::Malformed) return "its image data do not inflate (" + header.inflateError + ")";
    if (header.inflate == I::Short) return "its image data end before their compressed stream does";
  }
  return "";
}

}  // namespace tess
