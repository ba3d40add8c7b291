// Whole-number arithmetic for values that come from data files (life, damage, bonuses, speeds,
// sizes, positions): they can be anything, so sums and differences saturate at the int range
// instead of wrapping.
#pragma once

#include <climits>

namespace tess {

inline int clampToInt(long long v) {
  if (v > INT_MAX) return INT_MAX;
  if (v < INT_MIN) return INT_MIN;
  return static_cast<int>(v);
}

inline int satAdd(int a, int b) { return clampToInt(static_cast<long long>(a) + b); }
inline int satSub(int a, int b) { return clampToInt(static_cast<long long>(a) - b); }
inline int satNeg(int a) { return clampToInt(-static_cast<long long>(a)); }
inline int clampedSum(long long a, long long b) { return clampToInt(a + b); }
inline int clampInt(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

}  // namespace tess
