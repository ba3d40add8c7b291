// Stage 3's pictures: the ember caverns' tile sheet (basalt blocks, glowing embers, amethyst
// and a few spare blocks) and the cavern drawn behind the stage. Every tile wraps
// seamlessly in both directions, like stage 1's.
#include "art.h"

#include <cmath>

namespace gen {

namespace {

constexpr double Pi = 3.14159265358979323846;

std::uint32_t hash2(int a, int b) {
  std::uint32_t h = (static_cast<std::uint32_t>(a) * 2654435761u) ^ (static_cast<std::uint32_t>(b) * 40503u);
  h ^= h >> 15;
  h *= 0x2c1b3c6du;
  h ^= h >> 12;
  return h;
}

// Four squared blocks a tile, bevelled, each a little different in shade, with a few
// ember specks in the joints.
void drawBasalt(Canvas& c, int ox, int oy, Rgb base, Rgb joint, int seed) {
  Rng rng(0x51ed2701u + static_cast<std::uint32_t>(seed));
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const int bx = x / 16, by = y / 16, xIn = x % 16, yIn = y % 16;
      Rgb col;
      if (xIn == 15 || yIn == 15) {
        col = joint;
      } else {
        const double v = 0.84 + 0.26 * (hash2(bx + seed * 5, by) & 0xff) / 255.0;
        col = shade(base, v);
        if (xIn == 0 || yIn == 0) col = shade(col, 1.28);
        if (xIn == 1 && yIn > 0) col = shade(col, 1.1);
        if (xIn == 14 || yIn == 14) col = shade(col, 0.72);
        if (rng.below(17) == 0) col = shade(col, 0.86);
      }
      c.set(ox + x, oy + y, col);
    }
  const int specks[][2] = {{15, 5}, {15, 6}, {4, 15}, {27, 15}, {31, 22}, {15, 26}};
  for (const auto& p : specks) c.set(ox + p[0], oy + p[1], {236, 120, 40});
}

// A dark crust broken into plates by glowing cracks, hotter where they meet.
void drawEmbers(Canvas& c, int ox, int oy) {
  const double seeds[][2] = {{5, 6}, {20, 3}, {27, 17}, {12, 20}, {4, 28}, {22, 27}, {15, 11}};
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      double d1 = 1e9, d2 = 1e9;
      for (const auto& s : seeds)
        for (int wx = -1; wx <= 1; ++wx)
          for (int wy = -1; wy <= 1; ++wy) {
            const double dx = x + 0.5 - (s[0] + 32 * wx), dy = y + 0.5 - (s[1] + 32 * wy);
            const double d = std::sqrt(dx * dx + dy * dy);
            if (d < d1) {
              d2 = d1;
              d1 = d;
            } else if (d < d2) {
              d2 = d;
            }
          }
      const double edge = d2 - d1;
      Rgb col;
      if (edge < 0.9) col = {255, 226, 120};
      else if (edge < 1.8) col = {252, 150, 40};
      else if (edge < 3.0) col = {196, 64, 24};
      else col = mix({92, 30, 26}, {48, 18, 22}, std::min(1.0, (edge - 3.0) / 6.0));
      const double glow = 0.5 + 0.5 * std::sin(2 * Pi * (x + y) / 32.0);
      if (edge >= 3.0 && glow > 0.9) col = shade(col, 1.18);
      c.set(ox + x, oy + y, col);
    }
}

// Violet crystal with facets: a light face, a dark face and a gleam along the diagonal.
void drawAmethyst(Canvas& c, int ox, int oy) {
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      Rgb col = mix({196, 150, 250}, {112, 66, 196}, (x + y) / 62.0);
      const int facet = (x / 8 + y / 8) % 3;
      if (facet == 1) col = shade(col, 1.12);
      if (facet == 2) col = shade(col, 0.86);
      const int d = (x + 32 - y) % 32;
      if (d >= 9 && d <= 10) col = shade(col, 1.38);
      if (x == 0 || y == 0) col = {232, 212, 255};
      if (x == 31 || y == 31) col = {70, 36, 130};
      c.set(ox + x, oy + y, col);
    }
  const int sparks[][2] = {{6, 6}, {7, 5}, {24, 12}, {13, 25}};
  for (const auto& p : sparks) c.set(ox + p[0], oy + p[1], {255, 250, 255});
}

void drawFungusBasalt(Canvas& c, int ox, int oy) {
  drawBasalt(c, ox, oy, {76, 70, 86}, {30, 26, 36}, 4);
  for (int x = 0; x < 32; ++x) {
    const int depth = 3 + static_cast<int>(2.0 + 2.0 * std::sin(2 * Pi * x / 16.0 + 1.1));
    for (int y = 0; y < depth; ++y) c.set(ox + x, oy + y, y == 0 ? Rgb{150, 250, 210} : Rgb{60, 176, 150});
  }
}

void drawObsidian(Canvas& c, int ox, int oy) {
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) c.set(ox + x, oy + y, mix({52, 40, 70}, {22, 16, 32}, y / 31.0));
  c.line(ox + 4, oy + 26, ox + 14, oy + 8, 0.8, {120, 100, 160});
  c.line(ox + 14, oy + 8, ox + 26, oy + 4, 0.6, {96, 80, 136});
  c.rect(ox, oy, ox + 31, oy, {110, 92, 150});
}

void drawGrate(Canvas& c, int ox, int oy) {
  c.rect(ox, oy, ox + 31, oy + 31, {60, 54, 62});
  for (int i = 3; i < 32; i += 7) {
    c.rect(ox + i, oy, ox + i + 2, oy + 31, {132, 118, 110});
    c.rect(ox, oy + i, ox + 31, oy + i + 2, {112, 100, 94});
  }
}

}  // namespace

Canvas cavernTileSheet() {
  return tileSheetOf({
      [](Canvas& c, int x, int y) { drawBasalt(c, x, y, {84, 76, 96}, {32, 26, 38}, 1); },
      [](Canvas& c, int x, int y) { drawEmbers(c, x, y); },
      [](Canvas& c, int x, int y) { drawAmethyst(c, x, y); },
      [](Canvas& c, int x, int y) { drawFungusBasalt(c, x, y); },
      [](Canvas& c, int x, int y) { drawBasalt(c, x, y, {104, 64, 58}, {44, 22, 24}, 5); },
      [](Canvas& c, int x, int y) { drawObsidian(c, x, y); },
      [](Canvas& c, int x, int y) { drawGrate(c, x, y); },
      [](Canvas& c, int x, int y) { drawBasalt(c, x, y, {60, 60, 70}, {24, 22, 30}, 8); },
  });
}

Canvas cavernBackground() {
  Canvas c(640, 480);
  // a cavern lit from below: near black above, deep plum, a red glow of far lava at the foot
  for (int y = 0; y < 480; ++y) {
    const double t = y / 479.0;
    const Rgb col = t < 0.6 ? mix({12, 8, 20}, {46, 20, 44}, t / 0.6) : mix({46, 20, 44}, {150, 52, 30}, (t - 0.6) / 0.4);
    for (int x = 0; x < 640; ++x) c.set(x, y, col);
  }
  // three layers of rock: stalactites from the roof, stalagmites and ridges from the floor,
  // nearer layers darker and larger
  struct Layer {
    double roof, floor, spikes, phase;
    Rgb col;
  };
  const Layer layers[] = {{40, 330, 0.031, 0.3, {54, 30, 58}}, {70, 370, 0.022, 1.9, {36, 20, 42}},
                          {100, 412, 0.016, 3.7, {20, 12, 26}}};
  for (const Layer& l : layers) {
    for (int x = 0; x < 640; ++x) {
      const double saw = std::fabs(std::sin(x * l.spikes + l.phase));
      const double hang = l.roof * (0.35 + 0.65 * std::pow(saw, 3.0)) + 12 * std::sin(x * 0.05 + l.phase);
      for (int y = 0; y < static_cast<int>(hang); ++y) c.set(x, y, l.col);
      const double rise = l.floor + 40 * (1.0 - std::pow(std::fabs(std::sin(x * l.spikes * 0.7 + l.phase * 2)), 2.5)) -
                          30 * std::sin(x * 0.013 + l.phase);
      for (int y = std::max(0, static_cast<int>(rise)); y < 480; ++y) c.set(x, y, l.col);
    }
  }
  // glowing crystals clustered on the middle layer's ridges
  Rng rng(20260312u);
  for (int i = 0; i < 14; ++i) {
    const double cx = 20 + rng.below(600), base = 360 + rng.below(50), h = 10 + rng.below(18);
    const Rgb glow = i % 3 == 0 ? Rgb{120, 230, 210} : Rgb{190, 130, 250};
    for (int y = static_cast<int>(base - h - 8); y < static_cast<int>(base + 6); ++y)
      for (int x = static_cast<int>(cx - 14); x < static_cast<int>(cx + 14); ++x) {
        if (!c.inside(x, y)) continue;
        const double dx = x - cx, dy = y - (base - h / 2), d = std::sqrt(dx * dx + dy * dy);
        if (d < 16) {
          const Pixel& p = c.at(x, y);
          c.set(x, y, mix({p.r, p.g, p.b}, glow, 0.22 * (16 - d) / 16.0));
        }
      }
    c.polygon({{cx - 4, base}, {cx, base - h}, {cx + 4, base}}, glow);
    c.polygon({{cx, base - h}, {cx + 4, base}, {cx, base}}, shade(glow, 0.7));
  }
  // embers drifting up from the lava glow
  for (int i = 0; i < 90; ++i) {
    const int ex = rng.below(640), ey = 180 + rng.below(290);
    const Rgb e = rng.below(3) == 0 ? Rgb{255, 220, 120} : Rgb{250, 130, 50};
    c.set(ex, ey, e);
    if (rng.below(4) == 0) c.set(ex, ey - 1, shade(e, 0.7));
  }
  return c;
}

}  // namespace gen
