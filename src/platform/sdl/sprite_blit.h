// Unscaled draws straight into the picture's memory: the clip of a draw to the picture, plain
// row copies, see-through pictures (every pixel fully opaque or fully transparent) kept as
// runs of opaque pixels per row, so a transparent draw copies runs and skips the rest.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tess {

// Rows of 32-bit pixels, `pitch` pixels apart.
struct PixelRows {
  std::uint32_t* pixels = nullptr;
  int width = 0, height = 0, pitch = 0;
  bool operator==(const PixelRows&) const = default;
};

// What of a draw lands in the target: `w` x `h` source pixels from (sx, sy) go to (dx, dy).
struct BlitArea {
  int sx = 0, sy = 0, w = 0, h = 0;
  int dx = 0, dy = 0;
};

// The part of the `w` x `h` source rectangle at (sx, sy), drawn with its corner at (x, y), that
// lies inside a target of `targetW` x `targetH`; false when nothing does.
bool clipToTarget(int sx, int sy, int w, int h, std::int64_t x, std::int64_t y, int targetW, int targetH,
                  BlitArea& area);

// A plain draw: the area's source rows copied as they are.
void copyRows(const PixelRows& source, const BlitArea& area, const PixelRows& target);

// `n` > 32 pixels from `from` to `to`, which do not overlap: the row copy of one system
// (sprite_blit_posix.cpp: the C library's memcpy; sprite_blit_windows.cpp: our own blocks).
void copyLongRun(std::uint32_t* to, const std::uint32_t* from, int n);

struct PixelRun {
  std::int32_t x = 0, length = 0;
  std::uint32_t first = 0;  // its first pixel in RunPicture::pixels
};

// A see-through picture as runs of its opaque pixels, row by row, left to right.
struct RunPicture {
  int width = 0, height = 0;
  std::vector<std::uint32_t> rowStarts;  // row r's runs are runs[rowStarts[r]] up to runs[rowStarts[r + 1]]
  std::vector<PixelRun> runs;
  std::vector<std::uint32_t> pixels;
  std::size_t bytes() const;
};

// The `w` x `h` rectangle at (x, y): which pixels are opaque comes from the alpha byte of
// `argb`, what they hold from the same place in `colour` (the picture's own pixel format).
// Mirrored, each row is taken right to left.
RunPicture encodeRuns(const PixelRows& argb, const PixelRows& colour, int x, int y, int w, int h, bool mirrored);

// A transparent draw: the area's opaque pixels copied, the others left as they were.
void blitRuns(const RunPicture& picture, const BlitArea& area, const PixelRows& target);

// copyRows and blitRuns are one of two sets of the same draws: with the C library's copies, and
// with 32-byte vector moves (sprite_blit_avx2.cpp, built where the processor family has them:
// TESSERA_AVX2_BLITS), taken when this processor has them too.
void copyRowsPlain(const PixelRows& source, const BlitArea& area, const PixelRows& target);
void blitRunsPlain(const RunPicture& picture, const BlitArea& area, const PixelRows& target);
void copyRowsAvx2(const PixelRows& source, const BlitArea& area, const PixelRows& target);
void blitRunsAvx2(const RunPicture& picture, const BlitArea& area, const PixelRows& target);
bool haveAvx2Draws();  // this build has them and this processor can run them

}  // namespace tess
