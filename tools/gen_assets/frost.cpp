// Stage 4's pictures: the frost crevasses' tile sheet (frozen stone, a crevasse bristling with
// ice spikes, clear ice) and the night sky with its aurora over the snowfields behind the stage.
// Every tile wraps seamlessly in both directions.
#include "art.h"

#include <cmath>

namespace gen {

namespace {

constexpr double Pi = 3.14159265358979323846;

double noise2(int a, int b) {
  std::uint32_t h = (static_cast<std::uint32_t>(a) * 374761393u) ^ (static_cast<std::uint32_t>(b) * 668265263u);
  h = (h ^ (h >> 13)) * 1274126177u;
  return ((h ^ (h >> 16)) & 0xffff) / 65536.0;
}

// Irregular stone slabs, three a row, rimed with frost along their top edges.
void drawFrozenStone(Canvas& c, int ox, int oy, Rgb base, int seed) {
  Rng rng(0x7f4a7c15u + static_cast<std::uint32_t>(seed));
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const int row = y / 11 % 3, shift = row * 5;
      const int sx = (x + shift) % 32, slab = (x + shift) / 11 % 3, xIn = sx % 11, yIn = y % 11;
      Rgb col;
      if (xIn == 10 || yIn == 10 || y == 31) {
        col = shade(base, 0.5);
      } else {
        col = shade(base, 0.82 + 0.3 * noise2(slab + seed * 3, row));
        if (yIn == 0) col = mix(col, {236, 246, 255}, 0.75);
        else if (yIn == 1) col = mix(col, {200, 222, 246}, 0.35);
        if (xIn == 9 || yIn == 9) col = shade(col, 0.8);
        if (rng.below(19) == 0) col = shade(col, 1.12);
      }
      c.set(ox + x, oy + y, col);
    }
}

// Deep blue water at the bottom of a crevasse with pale spikes of ice rising out of it.
void drawIceSpikes(Canvas& c, int ox, int oy) {
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const double w = std::sin(2 * Pi * (x + 2 * std::sin(2 * Pi * y / 32.0)) / 16.0);
      c.set(ox + x, oy + y, mix({10, 30, 70}, {24, 70, 130}, 0.5 + 0.5 * w));
    }
  const int spikes[][3] = {{2, 24, 4}, {10, 30, 5}, {18, 22, 4}, {26, 28, 5}};  // x, height, half width
  for (const auto& s : spikes) {
    const double tipX = ox + s[0] + s[2], baseY = oy + 31;
    c.polygon({{ox + s[0] + 0.0, baseY + 1}, {tipX, baseY - s[1]}, {ox + s[0] + 2.0 * s[2], baseY + 1}}, {190, 228, 250});
    c.polygon({{tipX, baseY - s[1]}, {ox + s[0] + 2.0 * s[2], baseY + 1}, {tipX, baseY + 1}}, {120, 176, 220});
    c.set(static_cast<int>(tipX), static_cast<int>(baseY) - s[1] + 1, {255, 255, 255});
  }
}

// Clear glacier ice: pale cyan, bubbles frozen inside, a bright rim.
void drawGlacier(Canvas& c, int ox, int oy) {
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      Rgb col = mix({210, 240, 252}, {128, 196, 236}, (y + (x * 7) % 11) / 42.0);
      if ((x + 2 * y) % 23 == 0) col = shade(col, 1.1);
      if (x == 0 || y == 0) col = {246, 252, 255};
      if (x == 31 || y == 31) col = {96, 150, 200};
      c.set(ox + x, oy + y, col);
    }
  const int bubbles[][2] = {{8, 12}, {20, 7}, {25, 22}, {12, 25}};
  for (const auto& b : bubbles) c.circle(ox + b[0], oy + b[1], 1.4, {250, 254, 255});
}

void drawSnowdrift(Canvas& c, int ox, int oy) {
  drawFrozenStone(c, ox, oy, {92, 108, 132}, 6);
  for (int x = 0; x < 32; ++x) {
    const int depth = 4 + static_cast<int>(2.5 + 2.5 * std::sin(2 * Pi * x / 32.0 * 2 + 0.7));
    for (int y = 0; y < depth; ++y) c.set(ox + x, oy + y, y + 1 == depth ? Rgb{196, 214, 236} : Rgb{244, 248, 255});
  }
}

}  // namespace

Canvas frostTileSheet() {
  return tileSheetOf({
      [](Canvas& c, int x, int y) { drawFrozenStone(c, x, y, {98, 114, 140}, 1); },
      [](Canvas& c, int x, int y) { drawIceSpikes(c, x, y); },
      [](Canvas& c, int x, int y) { drawGlacier(c, x, y); },
      [](Canvas& c, int x, int y) { drawSnowdrift(c, x, y); },
      [](Canvas& c, int x, int y) { drawFrozenStone(c, x, y, {76, 88, 112}, 5); },
      [](Canvas& c, int x, int y) { drawFrozenStone(c, x, y, {120, 128, 150}, 6); },
      [](Canvas& c, int x, int y) { drawGlacier(c, x, y); c.tintRect(x, y, x + 31, y + 31, {170, 200, 230}); },
      [](Canvas& c, int x, int y) { drawFrozenStone(c, x, y, {64, 74, 96}, 8); },
  });
}

Canvas frostBackground() {
  Canvas c(640, 480);
  // a clear polar night: near black at the top, deep teal towards the snowfields
  for (int y = 0; y < 480; ++y) {
    const double t = y / 479.0;
    const Rgb col = mix({6, 10, 30}, {22, 56, 84}, std::pow(t, 1.3));
    for (int x = 0; x < 640; ++x) c.set(x, y, col);
  }
  Rng rng(20270104u);
  for (int i = 0; i < 220; ++i) {
    const int sx = rng.below(640), sy = rng.below(300);
    const Pixel& p = c.at(sx, sy);
    c.set(sx, sy, mix({p.r, p.g, p.b}, {240, 248, 255}, 0.35 + 0.65 * rng.unit()));
  }
  // two curtains of aurora, green fading to violet at their upper edge
  for (int band = 0; band < 2; ++band)
    for (int x = 0; x < 640; ++x) {
      const double centre = 120 + band * 60 + 40 * std::sin(x * 0.012 + band * 2.1) + 18 * std::sin(x * 0.041 + band);
      const double height = 70 + 30 * std::sin(x * 0.023 + band * 1.3);
      for (int y = static_cast<int>(centre - height); y < static_cast<int>(centre + 14); ++y) {
        if (!c.inside(x, y)) continue;
        const double t = (centre + 14 - y) / (height + 14);  // 0 at the foot, 1 at the top
        const double strength = (1.0 - t) * 0.55 * (0.6 + 0.4 * std::sin(x * 0.3 + band));
        const Rgb glow = mix({90, 250, 170}, {170, 110, 240}, t);
        const Pixel& p = c.at(x, y);
        c.set(x, y, mix({p.r, p.g, p.b}, glow, std::max(0.0, strength)));
      }
    }
  // snowy peaks, the nearer ones lighter and with blue shadows on their east faces
  struct Ridge {
    double base, height, f1, f2, phase;
    Rgb lit, shadow;
  };
  const Ridge ridges[] = {{330, 120, 0.009, 0.031, 0.3, {150, 170, 200}, {96, 112, 150}},
                          {380, 90, 0.014, 0.043, 1.7, {196, 212, 236}, {120, 140, 180}},
                          {430, 60, 0.019, 0.057, 3.1, {232, 240, 252}, {150, 170, 206}}};
  for (const Ridge& r : ridges)
    for (int x = 0; x < 640; ++x) {
      const double s1 = std::sin(x * r.f1 + r.phase), s2 = std::sin(x * r.f2 + r.phase * 2);
      const double top = r.base - r.height * (0.55 + 0.45 * std::fabs(s1)) - 14 * s2;
      const double slope = std::cos(x * r.f1 + r.phase) * (s1 >= 0 ? 1 : -1);
      for (int y = std::max(0, static_cast<int>(top)); y < 480; ++y)
        c.set(x, y, slope < 0 && y < top + 60 ? r.shadow : r.lit);
    }
  return c;
}

}  // namespace gen
