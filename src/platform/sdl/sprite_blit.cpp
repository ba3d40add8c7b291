// Unscaled draws straight into the picture's memory: clipping, plain row copies and the runs of
// see-through pictures. A pixel of alpha 0xFF drawn with alpha blending is the pixel itself and
// one of alpha 0 leaves the picture as it was, so the runs draw exactly what blending would.
#include "platform/sdl/sprite_blit.h"

#include <algorithm>
#include <cstring>

namespace tess {
namespace {

const std::uint32_t* rowOf(const PixelRows& rows, std::int64_t y) {
  return rows.pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(rows.pitch);
}

std::uint32_t* targetRow(const PixelRows& rows, std::int64_t y) {
  return rows.pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(rows.pitch);
}

// `n` > 0 pixels. Most runs are short (glyph strokes, the edges of sprites, tile rows), where a
// call of memcpy costs more than the copy: up to 32 pixels are two fixed-size copies from both
// ends, overlapping in the middle (the same pixels written twice).
inline void copyRun(std::uint32_t* to, const std::uint32_t* from, int n) {
  const auto ends = [&](int chunk) {
    std::memcpy(to, from, static_cast<std::size_t>(chunk) * 4);
    std::memcpy(to + n - chunk, from + n - chunk, static_cast<std::size_t>(chunk) * 4);
  };
  if (n > 32)
    std::memcpy(to, from, static_cast<std::size_t>(n) * 4);
  else if (n >= 16)
    ends(16);
  else if (n >= 8)
    ends(8);
  else if (n >= 4)
    ends(4);
  else if (n >= 2)
    ends(2);
  else
    *to = *from;
}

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

void copyRows(const PixelRows& source, const BlitArea& area, const PixelRows& target) {
  for (int r = 0; r < area.h; ++r)
    copyRun(targetRow(target, area.dy + r) + area.dx, rowOf(source, area.sy + r) + area.sx, area.w);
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

void blitRuns(const RunPicture& picture, const BlitArea& area, const PixelRows& target) {
  const int left = area.sx;
  const int right = area.sx + area.w;
  const PixelRun* runs = picture.runs.data();
  const std::uint32_t* pixels = picture.pixels.data();
  for (int r = 0; r < area.h; ++r) {
    const int row = area.sy + r;
    std::uint32_t* out = targetRow(target, area.dy + r) + area.dx;
    const std::uint32_t end = picture.rowStarts[static_cast<std::size_t>(row) + 1];
    for (std::uint32_t i = picture.rowStarts[static_cast<std::size_t>(row)]; i < end; ++i) {
      const PixelRun& run = runs[i];
      if (run.x >= right) break;
      const int from = std::max(run.x, left);
      const int to = std::min(run.x + run.length, right);
      if (from < to) copyRun(out + (from - left), pixels + run.first + (from - run.x), to - from);
    }
  }
}

}  // namespace tess
