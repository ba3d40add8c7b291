// Picture headers: PNG's IHDR, the first JPEG frame header, BMP's info header.
#include "platform/picture_header.h"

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

void readPng(const unsigned char* b, std::size_t size, PictureHeader& h) {
  // signature, then the IHDR chunk: length, "IHDR", width, height
  if (size < 24 || bigEndian(b + 12, 4) != 0x49484452u) return;
  h.width = bigEndian(b + 16, 4);
  h.height = bigEndian(b + 20, 4);
  h.sized = true;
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
  return "";
}

}  // namespace tess
