// The stage's tile sheet (ground bricks, lava, ice and a few spare blocks) and the
// dusk sky drawn behind stage 1. Every tile wraps seamlessly in both directions.
#include "art.h"

#include <cmath>

namespace gen {

namespace {

// Paints 32 by 32 tiles and a 640 by 480 sky from formulas and fixed colours, without reading any
// image. Each tile function gets the canvas and the top left corner of its tile, and tileSheet
// hands eight of them to tileSheetOf as callbacks. The moss and crystal tiles first lay down
// drawBricks and then paint over it. The sky is built from back to front, so the order of its
// steps decides what covers what. Variation comes from brickNoise and from Rng with fixed seeds.
constexpr double Pi = 3.14159265358979323846;

// A stable per-brick value in [0, 1) so neighbouring bricks differ in shade.
double brickNoise(int a, int b) {
  // Unsigned arithmetic lets the products wrap around in a defined way, which signed integers
  // would not.
  std::uint32_t h = (static_cast<std::uint32_t>(a) * 73856093u) ^ (static_cast<std::uint32_t>(b) * 19349663u);
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  // Only the low 16 bits are used, so the largest result is 65535 / 65536, just below 1.
  return (h & 0xffff) / 65536.0;
}

// Two courses of bricks per tile, the second shifted by half a brick.
void drawBricks(Canvas& c, int ox, int oy, Rgb base, Rgb mortar, int seed) {
  Rng rng(0x9e3779b9u + static_cast<std::uint32_t>(seed));
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const int course = y / 16, yIn = y % 16;
      const int shift = course == 0 ? 0 : 8;
      // In the shifted course one brick runs over the tile's edge: x = 24 gives 32 and so brick 0,
      // column 0, and x = 0 gives brick 0, column 8. Both parts share an index and thus a shade,
      // which hides the seam.
      const int bx = (x + shift) % 32, brick = (x + shift) / 16 % 2, xIn = bx % 16;
      Rgb col;
      if (yIn == 15 || xIn == 15) {
        col = mortar;
      } else {
        // The factor runs from 0.86 to just under 1.08. Multiplying the seed by 7 gives each brick
        // tile its own set of shades.
        const double v = 0.86 + 0.22 * brickNoise(brick + seed * 7, course);
        col = shade(base, v);
        if (yIn == 0 || xIn == 0) col = shade(col, 1.18);       // lit top and left edges
        if (yIn == 14 || xIn == 14) col = shade(col, 0.78);     // shadowed bottom and right
        if (rng.below(23) == 0) col = shade(col, 0.9);          // grit
      }
      c.set(ox + x, oy + y, col);
    }
}

void drawLava(Canvas& c, int ox, int oy) {
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      // waves and cells that repeat every 32 pixels across and down
      const double u = 2 * Pi * x / 32.0, v = 2 * Pi * y / 32.0;
      // u and v make one full turn in 32 pixels, so they may only be scaled by whole numbers
      // inside the sines; a factor of 1.5 would leave a seam. The sum stays within -2.1 and 2.1,
      // and the steps below split that range into five colours.
      const double w = std::sin(u + 1.3 * std::sin(v)) + std::sin(2 * v + std::cos(u) * 1.5) * 0.7 +
                       std::sin(u * 2 - v) * 0.4;
      Rgb col;
      if (w > 1.2) col = {255, 244, 150};
      else if (w > 0.55) col = {255, 190, 50};
      else if (w > -0.2) col = {246, 110, 26};
      else if (w > -1.0) col = {204, 52, 20};
      else col = {132, 24, 22};
      c.set(ox + x, oy + y, col);
    }
  // bubbles
  const int bubbles[][3] = {{7, 9, 2}, {22, 20, 3}, {14, 27, 1}, {27, 5, 1}};
  for (const auto& b : bubbles) {
    c.circle(ox + b[0] + 0.5, oy + b[1] + 0.5, b[2] + 0.6, {255, 236, 140});
    c.set(ox + b[0], oy + b[1], {255, 255, 230});
  }
}

void drawIce(Canvas& c, int ox, int oy) {
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      Rgb col = mix({176, 232, 255}, {110, 184, 236}, (x + y) / 62.0);
      // Adding 32 keeps the remainder from going negative: x = 0, y = 31 gives 1. The gleam bands
      // thus wrap from one edge to the other.
      const int d = (x + 32 - y) % 32;
      if (d >= 6 && d <= 8) col = shade(col, 1.35);            // diagonal gleam
      if (d >= 19 && d <= 19) col = shade(col, 1.2);
      if (x == 0 || y == 0) col = {236, 252, 255};
      if (x == 31 || y == 31) col = {70, 130, 196};
      if (x == 1 || y == 1) col = shade(col, 1.15);
      c.set(ox + x, oy + y, col);
    }
  const int cracks[][2] = {{20, 9}, {21, 10}, {22, 10}, {23, 11}, {9, 22}, {10, 23}, {10, 24}};
  for (const auto& p : cracks) c.set(ox + p[0], oy + p[1], {240, 255, 255});
}

void drawMossBricks(Canvas& c, int ox, int oy) {
  drawBricks(c, ox, oy, {150, 112, 86}, {70, 50, 44}, 4);
  for (int x = 0; x < 32; ++x) {
    // The wave repeats every 16 pixels, so it fits the tile twice. The moss is 4 to 8 rows deep;
    // at x = 2 the bracket gives 4.99, which is cut to 4, making 8.
    const int depth = 4 + static_cast<int>(2.5 + 2.5 * std::sin(2 * Pi * x / 16.0 + 0.7));
    for (int y = 0; y < depth; ++y) c.set(ox + x, oy + y, y == 0 ? Rgb{170, 230, 110} : Rgb{84, 160, 70});
  }
}

void drawCrystal(Canvas& c, int ox, int oy) {
  drawBricks(c, ox, oy, {70, 64, 96}, {34, 30, 50}, 6);
  c.polygon({{ox + 10.0, oy + 28.0}, {ox + 16.0, oy + 4.0}, {ox + 22.0, oy + 28.0}}, {170, 120, 255});
  // Covers the right half of the crystal just drawn with a darker tone, so it must come second.
  c.polygon({{ox + 16.0, oy + 4.0}, {ox + 22.0, oy + 28.0}, {ox + 16.0, oy + 28.0}}, {120, 76, 220});
}

void drawCrate(Canvas& c, int ox, int oy) {
  c.rect(ox, oy, ox + 31, oy + 31, {150, 98, 52});
  for (int i = 0; i < 32; i += 8) c.rect(ox, oy + i, ox + 31, oy + i, {110, 68, 34});
  c.rect(ox, oy, ox + 31, oy + 2, {96, 58, 28});
  c.rect(ox, oy + 29, ox + 31, oy + 31, {96, 58, 28});
  c.line(ox + 2, oy + 4, ox + 29, oy + 27, 1.4, {96, 58, 28});
}

void drawMetal(Canvas& c, int ox, int oy) {
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) c.set(ox + x, oy + y, mix({150, 160, 176}, {96, 104, 124}, y / 31.0));
  c.rect(ox, oy, ox + 31, oy, {210, 218, 230});
  c.rect(ox, oy + 31, ox + 31, oy + 31, {60, 64, 80});
  // Both offsets lie four pixels from their edge (31 - 27 = 4), which keeps the rivets symmetric.
  for (int i : {4, 27})
    for (int j : {4, 27}) c.circle(ox + i + 0.5, oy + j + 0.5, 1.6, {220, 226, 236});
}

}  // namespace

Canvas tileSheet() {
  // The order matters, because map digits pick tiles by their place in the sheet. The lambdas also
  // fix the colours and seed of each plain brick tile.
  return tileSheetOf({
      [](Canvas& c, int x, int y) { drawBricks(c, x, y, {146, 112, 90}, {62, 44, 44}, 1); },
      [](Canvas& c, int x, int y) { drawLava(c, x, y); },
      [](Canvas& c, int x, int y) { drawIce(c, x, y); },
      [](Canvas& c, int x, int y) { drawMossBricks(c, x, y); },
      [](Canvas& c, int x, int y) { drawBricks(c, x, y, {90, 84, 110}, {40, 36, 54}, 5); },
      [](Canvas& c, int x, int y) { drawCrystal(c, x, y); },
      [](Canvas& c, int x, int y) { drawCrate(c, x, y); },
      [](Canvas& c, int x, int y) { drawMetal(c, x, y); },
  });
}

Canvas skyBackground() {
  Canvas c(640, 480);
  // dusk: deep indigo above, violet in the middle, a warm glow on the horizon
  for (int y = 0; y < 480; ++y) {
    const double t = y / 479.0;
    // Both gradients share the middle colour at t = 0.55, between rows 263 and 264, so no edge
    // shows there.
    Rgb col = t < 0.55 ? mix({16, 16, 52}, {66, 40, 104}, t / 0.55) : mix({66, 40, 104}, {212, 112, 100}, (t - 0.55) / 0.45);
    for (int x = 0; x < 640; ++x) c.set(x, y, col);
  }
  Rng rng(20240601u);
  for (int i = 0; i < 170; ++i) {
    const int sx = rng.below(640), sy = rng.below(250);
    // Stars weaken towards the horizon: the top brightness is 1.0 at row 0 but about 0.54 at row
    // 249.
    const double b = 0.45 + 0.55 * rng.unit() * (1.0 - sy / 300.0);
    const Rgb star = mix(c.at(sx, sy).a ? Rgb{c.at(sx, sy).r, c.at(sx, sy).g, c.at(sx, sy).b} : Rgb{0, 0, 0},
                         {255, 250, 230}, b);
    c.set(sx, sy, star);
    if (rng.below(9) == 0) {
      c.set(sx + 1, sy, star);
      c.set(sx - 1, sy, star);
      c.set(sx, sy + 1, star);
      c.set(sx, sy - 1, star);
    }
  }
  // the moon with a soft halo and a few darker seas
  for (int y = 20; y < 200; ++y)
    for (int x = 400; x < 580; ++x) {
      const double dx = x - 490.0, dy = y - 104.0, d = std::sqrt(dx * dx + dy * dy);
      const Pixel& p = c.at(x, y);
      const Rgb here{p.r, p.g, p.b};
      // Inside the disc dx + dy stays within about 54 either way, so the mix factor stays between
      // 0.05 and 0.95. The halo starts at 0.22 on the rim and reaches zero at distance 80, which
      // the loop's box fully contains.
      if (d < 38) c.set(x, y, mix({252, 246, 222}, {232, 222, 196}, (dx + dy + 60) / 120.0));
      else if (d < 80) c.set(x, y, mix(here, {190, 170, 210}, 0.22 * (80 - d) / 42.0));
    }
  c.tintEllipse(478, 92, 9, 7, {214, 204, 182});
  c.tintEllipse(500, 116, 6, 5, {214, 204, 182});
  c.tintEllipse(496, 90, 4, 3, {222, 212, 190});
  // three ridges of mountains, nearer ones darker
  struct Ridge {
    double base, height, f1, f2, p;
    Rgb col;
  };
  const Ridge ridges[] = {{300, 90, 0.011, 0.027, 0.4, {96, 70, 130}},
                          {352, 80, 0.016, 0.041, 2.1, {62, 44, 98}},
                          {404, 60, 0.022, 0.057, 4.0, {36, 26, 64}}};
  for (const auto& r : ridges) {
    for (int x = 0; x < 640; ++x) {
      // The bracket lies between 0.1 and 1.0, so the first ridge peaks somewhere between rows 210
      // and 291.
      const double top = r.base - r.height * (0.55 + 0.3 * std::sin(x * r.f1 + r.p) + 0.15 * std::sin(x * r.f2 + r.p * 2));
      for (int y = static_cast<int>(top); y < 480; ++y) c.set(x, y, r.col);
    }
  }
  // a distant tower on the middle ridge, with one lit window
  c.rect(120, 250, 136, 330, {62, 44, 98});
  // The tower and its roof repeat the middle ridge's colour and have to change along with it.
  c.polygon({{116, 252}, {128, 226}, {140, 252}}, {62, 44, 98});
  c.rect(126, 272, 129, 277, {255, 210, 120});
  // low mist over the nearest hills
  for (int y = 420; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      const Pixel& p = c.at(x, y);
      // The mist starts at zero on row 420 and grows to about 0.34 at the bottom, so it has no
      // visible upper edge.
      c.set(x, y, mix({p.r, p.g, p.b}, {120, 90, 140}, 0.35 * (y - 420) / 60.0));
    }
  return c;
}

}  // namespace gen
