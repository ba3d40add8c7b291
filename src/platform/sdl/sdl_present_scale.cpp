// Sharp scaling of the picture for the framebuffer path: the whole-step enlargement and the
// bilinear reduction to the final size made as one pass over tables of source pixels and weights,
// so that pixel art stays crisp at any size and a whole step is a plain enlargement.
#include <algorithm>
#include <cstring>

#include "platform/sdl/sdl_present.h"

namespace tess {
namespace {

// The four bytes of a, b, c, d mixed by (1 - tx, tx) across and (1 - ty, ty) down, in 1/256.
std::uint32_t mix(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d, int tx, int ty) {
  const std::uint32_t wa = static_cast<std::uint32_t>((256 - tx) * (256 - ty)), wb = static_cast<std::uint32_t>(tx * (256 - ty));
  const std::uint32_t wc = static_cast<std::uint32_t>((256 - tx) * ty), wd = static_cast<std::uint32_t>(tx * ty);
  std::uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const std::uint32_t v = ((a >> shift) & 0xFF) * wa + ((b >> shift) & 0xFF) * wb + ((c >> shift) & 0xFF) * wc +
                            ((d >> shift) & 0xFF) * wd + 32768;
    out |= (v >> 16) << shift;
  }
  return out;
}

}  // namespace

// Output pixel i's centre falls at u = (i + 1/2) * inSize * step / outSize - 1/2 in the enlarged
// picture (in 1/256 of a pixel, rounded down); its two neighbours there are enlarged pixels
// floor(u) and the next, which show source pixels floor(u) / step and (floor(u) + 1) / step.
void SharpScaler::plan(Axis& axis, int inSize, int step, int outSize) {
  axis.first.assign(static_cast<std::size_t>(std::max(0, outSize)), 0);
  axis.next.assign(axis.first.size(), 0);
  axis.weight.assign(axis.first.size(), 0);
  const long long enlarged = static_cast<long long>(inSize) * step;
  if (inSize <= 0 || step <= 0) return;
  for (int i = 0; i < outSize; ++i) {
    const long long u = std::max(0LL, (2LL * i + 1) * enlarged * 256 / (2LL * outSize) - 128);
    const long long e = std::min(u >> 8, enlarged - 1);
    const int a = static_cast<int>(e / step);
    const int b = static_cast<int>(std::min(e + 1, enlarged - 1) / step);
    const int t = static_cast<int>(u & 255);
    axis.first[static_cast<std::size_t>(i)] = a;
    axis.next[static_cast<std::size_t>(i)] = b != a && t != 0 ? 1 : 0;
    axis.weight[static_cast<std::size_t>(i)] = b != a ? t : 0;
  }
}

void SharpScaler::scale(const std::uint32_t* from, int fromWidth, int fromHeight, int fromPitch, std::uint32_t* to,
                        int toPitch, const PictureLayout& at) {
  if (at.w <= 0 || at.h <= 0 || fromWidth <= 0 || fromHeight <= 0) return;
  const int key[5] = {fromWidth, fromHeight, at.step, at.w, at.h};
  if (!std::equal(std::begin(key), std::end(key), std::begin(plannedFor_))) {
    plan(columns_, fromWidth, at.step, at.w);
    plan(rows_, fromHeight, at.step, at.h);
    std::copy(std::begin(key), std::end(key), std::begin(plannedFor_));
  }
  const int* cFirst = columns_.first.data();
  const int* cNext = columns_.next.data();
  const int* cWeight = columns_.weight.data();
  for (int y = 0; y < at.h; ++y) {
    const auto yi = static_cast<std::size_t>(y);
    std::uint32_t* out = to + static_cast<std::ptrdiff_t>(y) * toPitch;
    // A row planned as the one above it is the same row.
    if (y > 0 && rows_.first[yi] == rows_.first[yi - 1] && rows_.next[yi] == rows_.next[yi - 1] &&
        rows_.weight[yi] == rows_.weight[yi - 1]) {
      std::memcpy(out, out - toPitch, static_cast<std::size_t>(at.w) * 4);
      continue;
    }
    const std::uint32_t* top = from + static_cast<std::ptrdiff_t>(rows_.first[yi]) * fromPitch;
    const std::uint32_t* bottom = top + static_cast<std::ptrdiff_t>(rows_.next[yi]) * fromPitch;
    const int ty = rows_.weight[yi];
    for (int x = 0; x < at.w; ++x) {
      const int a = cFirst[x], b = a + cNext[x], tx = cWeight[x];
      if (tx == 0 && ty == 0) out[x] = top[a];
      else out[x] = mix(top[a], top[b], bottom[a], bottom[b], tx, ty);
    }
  }
}

}  // namespace tess
