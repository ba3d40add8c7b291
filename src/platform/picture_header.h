// The size a picture file says it has, read from its own header before anything is decoded,
// and the bound on it. Pictures are PNG, JPEG or BMP; a file of any other kind is refused.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace tess {

// The largest picture the game can use is a sprite sheet of ten cells the size of the screen
// (6400 x 480, 3 M pixels) or two rows of them; the limits leave room for that and keep a
// picture's decoded copies (plain, keyed, their textures, a mirrored one) well under 300 MB.
constexpr std::int64_t PictureSideLimit = 8192;
constexpr std::int64_t PicturePixelLimit = std::int64_t{8} << 20;

// What a decoder spends besides the pixels, bounded before it starts. A progressive JPEG passes
// over every pixel once per scan: a usual one has ten, and 100 at the pixel limit decode in a
// fifth of a second. A PNG's compressed text chunks are each inflated by the decoder, up to 8 MB each:
// the game's pictures carry none. Its image data inflates to at most 1032 times its bytes, so
// those bytes are held to twice the picture's filtered rows and 64 KiB: a stored (uncompressed)
// picture is the largest an encoder writes, and a 16 x 16 picture can then inflate to 70 MB at most.
// Within that, the data are inflated once before the decoder sees them, into a small scratch
// buffer that is thrown away, and must come to no more than the filtered rows: the count stops
// there, so the pass inflates at most the rows and one scratch buffer more.
constexpr std::int64_t PngInflateScratch = std::int64_t{32} << 10;
constexpr int JpegScanLimit = 100;
constexpr int PngCompressedTextLimit = 16;
constexpr std::int64_t PngDataSlack = std::int64_t{64} << 10;

enum class PictureFormat { Unknown, Png, Jpeg, Bmp };

struct PictureHeader {
  PictureFormat format = PictureFormat::Unknown;
  bool sized = false;  // the header was read to its width and height
  std::int64_t width = 0, height = 0;
  int scans = 0;                  // JPEG: start-of-scan markers
  int compressedTexts = 0;        // PNG: zTXt chunks and compressed iTXt chunks
  std::int64_t dataBytes = 0;     // PNG: the bytes of all IDAT chunks
  std::int64_t filteredBytes = 0; // PNG: the image's filtered rows, from IHDR (every pass when interlaced)
  // PNG: the IDAT chunks inflated in order, counted up to filteredBytes and one scratch buffer past it
  enum class Inflate { Whole, PastRows, Malformed, Short } inflate = Inflate::Whole;
  std::int64_t inflatedBytes = 0;
  std::string inflateError;  // zlib's word on a malformed stream
};

PictureHeader readPictureHeader(const unsigned char* bytes, std::size_t size);

// "" when the picture may be decoded, else why not: "not a PNG, JPEG or BMP file",
// "30000 x 30000 pixels, more than the 8192 x 8192 and 8388608 pixels allowed",
// "20000 scans, more than the 100 allowed", ...
std::string pictureRefusal(const PictureHeader& header);

}  // namespace tess
