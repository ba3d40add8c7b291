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

// Fixed-size copies of `Chunk` pixels from both ends of a row of `n`, Chunk <= n <= 2 Chunk,
// overlapping in the middle (the same pixels written twice): most runs are short (glyph
// strokes, the edges of sprites, tile rows), where a call of memcpy costs more than the copy.
template <int Chunk>
[[gnu::always_inline]] inline void copyEnds(std::uint32_t* to, const std::uint32_t* from, int n) {
  std::memcpy(to, from, static_cast<std::size_t>(Chunk) * 4);
  std::memcpy(to + n - Chunk, from + n - Chunk, static_cast<std::size_t>(Chunk) * 4);
}

// How a row longer than 32 pixels is copied: the system's copy, or our blocks inlined.
enum class LongRows { System, Blocks };

template <LongRows Long>
[[gnu::always_inline]] inline void copyLong(std::uint32_t* to, const std::uint32_t* from, int n) {
  if constexpr (Long == LongRows::Blocks)
    copyBlocks(to, from, n);
  else
    copyLongRun(to, from, n);
}

// `n` > 0 pixels, the length told apart in two or three tests.
template <LongRows Long>
[[gnu::always_inline]] inline void copyRun(std::uint32_t* to, const std::uint32_t* from, int n) {
  if (n >= 8) {
    if (n > 32)
      copyLong<Long>(to, from, n);
    else if (n >= 16)
      copyEnds<16>(to, from, n);
    else
      copyEnds<8>(to, from, n);
  } else if (n >= 4) {
    copyEnds<4>(to, from, n);
  } else if (n >= 2) {
    copyEnds<2>(to, from, n);
  } else {
    *to = *from;
  }
}

// `copy(to, from)` for each row of the area.
template <typename Copy>
[[gnu::always_inline]] inline void eachRow(const PixelRows& source, const BlitArea& area, const PixelRows& target,
                                           Copy copy) {
  const std::uint32_t* from = rowOf(source, area.sy) + area.sx;
  std::uint32_t* to = targetRow(target, area.dy) + area.dx;
  const auto fromPitch = static_cast<std::size_t>(source.pitch);
  const auto toPitch = static_cast<std::size_t>(target.pitch);
  for (int r = 0; r < area.h; ++r, from += fromPitch, to += toPitch) copy(to, from);
}

// Every row of an area is as long, so its copy is chosen once for the whole area.
template <LongRows Long>
[[gnu::always_inline]] inline void copyRowsWith(const PixelRows& source, const BlitArea& area,
                                                const PixelRows& target) {
  const int n = area.w;
  using Pixel = std::uint32_t;
  if (n > 32)
    eachRow(source, area, target, [n](Pixel* to, const Pixel* from) { copyLong<Long>(to, from, n); });
  else if (n >= 16)
    eachRow(source, area, target, [n](Pixel* to, const Pixel* from) { copyEnds<16>(to, from, n); });
  else if (n >= 8)
    eachRow(source, area, target, [n](Pixel* to, const Pixel* from) { copyEnds<8>(to, from, n); });
  else if (n >= 4)
    eachRow(source, area, target, [n](Pixel* to, const Pixel* from) { copyEnds<4>(to, from, n); });
  else if (n >= 2)
    eachRow(source, area, target, [n](Pixel* to, const Pixel* from) { copyEnds<2>(to, from, n); });
  else if (n == 1)
    eachRow(source, area, target, [](Pixel* to, const Pixel* from) { *to = *from; });
}

template <LongRows Long>
[[gnu::always_inline]] inline void blitRunsWith(const RunPicture& picture, const BlitArea& area,
                                                const PixelRows& target) {
  const PixelRun* runs = picture.runs.data();
  const std::uint32_t* pixels = picture.pixels.data();
  const std::uint32_t* starts = picture.rowStarts.data() + area.sy;
  std::uint32_t* out = targetRow(target, area.dy) + area.dx;
  const auto pitch = static_cast<std::size_t>(target.pitch);
  if (area.sx == 0 && area.w == picture.width) {
    // Nothing cut off at either side: every run lands whole.
    for (int r = 0; r < area.h; ++r, out += pitch)
      for (std::uint32_t i = starts[r], end = starts[r + 1]; i < end; ++i)
        copyRun<Long>(out + runs[i].x, pixels + runs[i].first, runs[i].length);
    return;
  }
  const int left = area.sx;
  const int right = area.sx + area.w;
  for (int r = 0; r < area.h; ++r, out += pitch) {
    for (std::uint32_t i = starts[r], end = starts[r + 1]; i < end; ++i) {
      const PixelRun& run = runs[i];
      if (run.x >= right) break;
      const int from = std::max(run.x, left);
      const int to = std::min(run.x + run.length, right);
      if (from < to) copyRun<Long>(out + (from - left), pixels + run.first + (from - run.x), to - from);
    }
  }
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
  copyRowsWith<LongRows::System>(source, area, target);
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
  blitRunsWith<LongRows::System>(picture, area, target);
}

void HeldBase::hold(const PixelRows& source, int sx, int sy) {
  held_ = true;
  source_ = source;
  sx_ = sx;
  sy_ = sy;
  bandCount_ = 0;
  spanCount_ = 0;
}

bool HeldBase::cover(const BlitArea& area) {
  if (area.w <= 0 || area.h <= 0) return true;
  const int top = area.dy, bottom = area.dy + area.h;
  const int left = area.dx, right = area.dx + area.w;
  if (bandCount_ > 0) {
    Band& last = bands_[bandCount_ - 1];
    if (last.top == top && last.bottom == bottom) {
      Span& end = spans_[last.firstSpan + last.spans - 1];
      if (left < end.right) return false;
      if (left == end.right) {
        end.right = right;  // the next tile of the row
        return true;
      }
      if (spanCount_ == MaxSpans) return false;
      spans_[spanCount_++] = Span{left, right};
      ++last.spans;
      return true;
    }
    if (top < last.bottom) return false;
  }
  if (bandCount_ == MaxBands || spanCount_ == MaxSpans) return false;
  bands_[bandCount_++] = Band{top, bottom, spanCount_, 1};
  spans_[spanCount_++] = Span{left, right};
  return true;
}

void HeldBase::land(const PixelRows& target) {
  if (!held_) return;
  held_ = false;
  const auto copy = [&](int left, int top, int right, int bottom) {
    if (left < right && top < bottom)
      copyRows(source_, BlitArea{sx_ + left, sy_ + top, right - left, bottom - top, left, top}, target);
  };
  int row = 0;
  for (int b = 0; b < bandCount_; ++b) {
    const Band& band = bands_[b];
    copy(0, row, target.width, band.top);
    int x = 0;
    for (int i = 0; i < band.spans; ++i) {
      const Span& span = spans_[band.firstSpan + i];
      copy(x, band.top, span.left, band.bottom);
      x = span.right;
    }
    copy(x, band.top, target.width, band.bottom);
    row = band.bottom;
  }
  copy(0, row, target.width, target.height);
}

}  // namespace tess
