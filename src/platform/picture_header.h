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

enum class PictureFormat { Unknown, Png, Jpeg, Bmp };

struct PictureHeader {
  PictureFormat format = PictureFormat::Unknown;
  bool sized = false;  // the header was read to its width and height
  std::int64_t width = 0, height = 0;
};

PictureHeader readPictureHeader(const unsigned char* bytes, std::size_t size);

// "" when the picture may be decoded, else why not: "not a PNG, JPEG or BMP file",
// "30000 x 30000 pixels, more than the 8192 x 8192 and 8388608 pixels allowed", ...
std::string pictureRefusal(const PictureHeader& header);

}  // namespace tess
