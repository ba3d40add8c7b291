// The row copies and run draws with 32-byte vector moves, for processors that have them: built
// with AVX2 enabled for this file alone (cmake/layers.cmake), and called only after
// sprite_blit.cpp has asked the processor. The pixels are those of the plain copies.
#include <immintrin.h>

#include <cstring>

#include "platform/sdl/sprite_blit_rows.h"

namespace tess {
namespace {

struct VectorMoves {
  template <std::size_t Bytes>
  [[gnu::always_inline]] static void copy(std::uint32_t* to, const std::uint32_t* from) {
    if constexpr (Bytes % 32 == 0) {
      auto* out = reinterpret_cast<__m256i*>(to);
      const auto* in = reinterpret_cast<const __m256i*>(from);
      for (std::size_t i = 0; i < Bytes / 32; ++i) _mm256_storeu_si256(out + i, _mm256_loadu_si256(in + i));
    } else {
      std::memcpy(to, from, Bytes);
    }
  }
  // Rows of a tile's width (32) and longer: the first 8 pixels where the row starts, then
  // aligned stores from the next 32-byte boundary of the target (a store that crosses a cache
  // line costs two), and the last 8 pixels where the row ends.
  static constexpr int LongRow = 32;
  [[gnu::always_inline]] static void copyLong(std::uint32_t* to, const std::uint32_t* from, int n) {
    copy<32>(to, from);
    int i = 8 - static_cast<int>((reinterpret_cast<std::uintptr_t>(to) >> 2) & 7);
    for (; i + 32 <= n; i += 32)
      for (int k = 0; k < 4; ++k)
        _mm256_store_si256(reinterpret_cast<__m256i*>(to + i) + k,
                           _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + i) + k));
    for (; i + 8 <= n; i += 8)
      _mm256_store_si256(reinterpret_cast<__m256i*>(to + i), _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + i)));
    if (i < n) copy<32>(to + n - 8, from + n - 8);
  }
};

}  // namespace

void copyRowsAvx2(const PixelRows& source, const BlitArea& area, const PixelRows& target) {
  copyRowsWith<VectorMoves>(source, area, target);
}

void blitRunsAvx2(const RunPicture& picture, const BlitArea& area, const PixelRows& target) {
  blitRunsWith<VectorMoves>(picture, area, target);
}

}  // namespace tess
