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
  // Blocks of 32 pixels, the last one overlapping the block before it (n > 32, so it never
  // starts before the row).
  [[gnu::always_inline]] static void copyLong(std::uint32_t* to, const std::uint32_t* from, int n) {
    constexpr int Block = 32;
    int i = 0;
    for (; i + Block <= n; i += Block) copy<Block * 4>(to + i, from + i);
    if (i < n) copy<Block * 4>(to + n - Block, from + n - Block);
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
