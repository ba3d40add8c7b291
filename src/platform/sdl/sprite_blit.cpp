// Unscaled draws straight into the picture's memory: clipping, plain row copies and the runs of
// see-through pictures (sprite_blit_rows.h, here with the C library's copies). A pixel of alpha
// 0xFF drawn with alpha blending is the pixel itself and one of alpha 0 leaves the picture as it
// was, so the runs draw exactly what blending would.
#include "platform/sdl/sprite_blit.h"

#include <algorithm>
#include <cstring>

#include "platform/sdl/sprite_blit_rows.h"

namespace tess {
namespace {

// The C library's copies: fixed sizes it expands in place, and the system's copy of long rows.
struct LibraryMoves {
  template <std::size_t Bytes>
  [[gnu::always_inline]] static void copy(std::uint32_t* to, const std::uint32_t* from) {
    std::memcpy(to, from, Bytes);
  }
  static void copyLong(std::uint32_t* to, const std::uint32_t* from, int n) { copyLongRun(to, from, n); }
};

}  // namespace

bool clipToTarget(int sx, int sy, int w, int h, std::int64_t x, std::int64_t y, int targetW, int targetH,
                  BlitArea& area) {
  if (w <= 0 || h <= 0) return false;
  const std::int64_t left = std::max<std::int64_t>(x, 0);
  const std::int64_t top = std::max<std::int64_t>(y, 0);
  const std::int64_t right = std::min<std::int64_t>(x + w, targetW);
  const std::int64_t bottom = std::min<std::int64_t>(y + h, targetH);
  if (left >= right || top >= bottom) return false;
  area.sx = static_cast<int>(sx + (left - x));
  area.sy = static_cast<int>(sy + (top - y));
  area.w = static_cast<int>(right - left);
  area.h = static_cast<int>(bottom - top);
  area.dx = static_cast<int>(left);
  area.dy = static_cast<int>(top);
  return true;
}

#if TESSERA_AVX2_BLITS
namespace {
const bool HaveAvx2 = [] {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") != 0;
}();
}  // namespace
bool haveAvx2Draws() { return HaveAvx2; }
#else
bool haveAvx2Draws() { return false; }
void copyRowsAvx2(const PixelRows& source, const BlitArea& area, const PixelRows& target) {
  copyRowsPlain(source, area, target);
}
void blitRunsAvx2(const RunPicture& picture, const BlitArea& area, const PixelRows& target) {
  blitRunsPlain(picture, area, target);
}
#endif

void copyRowsPlain(const PixelRows& source, const BlitArea& area, const PixelRows& target) {
  copyRowsWith<LibraryMoves>(source, area, target);
}

void copyRows(const PixelRows& source, const BlitArea& area, const PixelRows& target) {
  if (haveAvx2Draws())
    copyRowsAvx2(source, area, target);
  else
    copyRowsPlain(source, area, target);
}

std::size_t RunPicture::bytes() const {
  return sizeof(RunPicture) + rowStarts.capacity() * sizeof(std::uint32_t) + runs.capacity() * sizeof(PixelRun) +
         pixels.capacity() * sizeof(std::uint32_t);
}

RunPicture encodeRuns(const PixelRows& argb, const PixelRows& colour, int x, int y, int w, int h, bool mirrored) {
  RunPicture p;
  p.width = w;
  p.height = h;
  p.rowStarts.reserve(static_cast<std::size_t>(h) + 1);
  for (int r = 0; r < h; ++r) {
    p.rowStarts.push_back(static_cast<std::uint32_t>(p.runs.size()));
    const std::uint32_t* alpha = rowOf(argb, y + r) + x;
    const std::uint32_t* pixel = rowOf(colour, y + r) + x;
    bool inRun = false;
    for (int i = 0; i < w; ++i) {
      const int c = mirrored ? w - 1 - i : i;
      if ((alpha[c] >> 24) == 0) {
        inRun = false;
        continue;
      }
      if (!inRun) p.runs.push_back(PixelRun{i, 0, static_cast<std::uint32_t>(p.pixels.size())});
      inRun = true;
      ++p.runs.back().length;
      p.pixels.push_back(pixel[c]);
    }
  }
  p.rowStarts.push_back(static_cast<std::uint32_t>(p.runs.size()));
  p.runs.shrink_to_fit();
  p.pixels.shrink_to_fit();
  return p;
}

void blitRunsPlain(const RunPicture& picture, const BlitArea& area, const PixelRows& target) {
  blitRunsWith<LibraryMoves>(picture, area, target);
}

void blitRuns(const RunPicture& picture, const BlitArea& area, const PixelRows& target) {
  if (haveAvx2Draws())
    blitRunsAvx2(picture, area, target);
  else
    blitRunsPlain(picture, area, target);
}

}  // namespace tess
