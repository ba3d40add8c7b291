// The row copies and run draws of sprite_blit.cpp, written once over a set of moves:
// `Moves::copy<Bytes>(to, from)` copies a fixed number of bytes, `Moves::copyLong(to, from, n)`
// a row of n > 32 pixels. sprite_blit.cpp instantiates them with the C library's copies and
// sprite_blit_avx2.cpp with 32-byte vector moves; all of it has internal linkage, so each file
// keeps its own code.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "platform/sdl/sprite_blit.h"

namespace tess {
namespace {

inline const std::uint32_t* rowOf(const PixelRows& rows, std::int64_t y) {
  return rows.pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(rows.pitch);
}

inline std::uint32_t* targetRow(const PixelRows& rows, std::int64_t y) {
  return rows.pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(rows.pitch);
}

// Fixed-size copies of `Chunk` pixels from both ends of a row of `n`, Chunk <= n <= 2 Chunk,
// overlapping in the middle (the same pixels written twice): most runs are short (glyph
// strokes, the edges of sprites, tile rows), where a call of memcpy costs more than the copy.
template <class Moves, int Chunk>
[[gnu::always_inline]] inline void copyEnds(std::uint32_t* to, const std::uint32_t* from, int n) {
  Moves::template copy<static_cast<std::size_t>(Chunk) * 4>(to, from);
  Moves::template copy<static_cast<std::size_t>(Chunk) * 4>(to + n - Chunk, from + n - Chunk);
}

// `n` > 0 pixels, the length told apart in two or three tests.
template <class Moves>
[[gnu::always_inline]] inline void copyRun(std::uint32_t* to, const std::uint32_t* from, int n) {
  if (n >= 8) {
    if (n > 32)
      Moves::copyLong(to, from, n);
    else if (n >= 16)
      copyEnds<Moves, 16>(to, from, n);
    else
      copyEnds<Moves, 8>(to, from, n);
  } else if (n >= 4) {
    copyEnds<Moves, 4>(to, from, n);
  } else if (n >= 2) {
    copyEnds<Moves, 2>(to, from, n);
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
template <class Moves>
[[gnu::always_inline]] inline void copyRowsWith(const PixelRows& source, const BlitArea& area,
                                                const PixelRows& target) {
  const int n = area.w;
  using Pixel = std::uint32_t;
  if (n > 32)
    eachRow(source, area, target, [n](Pixel* to, const Pixel* from) { Moves::copyLong(to, from, n); });
  else if (n >= 16)
    eachRow(source, area, target, [n](Pixel* to, const Pixel* from) { copyEnds<Moves, 16>(to, from, n); });
  else if (n >= 8)
    eachRow(source, area, target, [n](Pixel* to, const Pixel* from) { copyEnds<Moves, 8>(to, from, n); });
  else if (n >= 4)
    eachRow(source, area, target, [n](Pixel* to, const Pixel* from) { copyEnds<Moves, 4>(to, from, n); });
  else if (n >= 2)
    eachRow(source, area, target, [n](Pixel* to, const Pixel* from) { copyEnds<Moves, 2>(to, from, n); });
  else if (n == 1)
    eachRow(source, area, target, [](Pixel* to, const Pixel* from) { *to = *from; });
}

template <class Moves>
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
        copyRun<Moves>(out + runs[i].x, pixels + runs[i].first, runs[i].length);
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
      if (from < to) copyRun<Moves>(out + (from - left), pixels + run.first + (from - run.x), to - from);
    }
  }
}

}  // namespace
}  // namespace tess
