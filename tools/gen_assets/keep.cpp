// Stage 6's and the last room's pictures: the keep's tile sheet (pale granite blocks, the
// braziers' live coals, polished marble), the warden's great hall drawn behind stage 6, and
// the dawn over the hills behind the last room. Every tile wraps seamlessly in both directions.
#include "art.h"

#include <cmath>

namespace gen {

namespace {

constexpr double Pi = 3.14159265358979323846;

double cellNoise(int a, int b) {
  std::uint32_t h = (static_cast<std::uint32_t>(a) * 2246822519u) ^ (static_cast<std::uint32_t>(b) * 3266489917u);
  h = (h ^ (h >> 15)) * 668265263u;
  return ((h ^ (h >> 13)) & 0xffff) / 65536.0;
}

// Dressed granite: one long block over two short ones, fine speckles.
void drawGranite(Canvas& c, int ox, int oy, Rgb base, int seed) {
  Rng rng(0x1b873593u + static_cast<std::uint32_t>(seed));
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const bool top = y < 16;
      const int block = top ? 0 : 1 + x / 16, xIn = top ? x : x % 16, yIn = y % 16;
      Rgb col;
      if (yIn == 15 || (!top && xIn == 15) || (top && x == 31)) {
        col = shade(base, 0.58);
      } else {
        col = shade(base, 0.9 + 0.14 * cellNoise(block + seed * 4, seed));
        if (yIn == 0) col = shade(col, 1.15);
        if (yIn == 14) col = shade(col, 0.84);
        const int r = rng.below(11);
        if (r == 0) col = shade(col, 0.82);
        else if (r == 1) col = shade(col, 1.08);
      }
      c.set(ox + x, oy + y, col);
    }
}

// Live coals heaped in a brazier's bowl: black lumps with glowing red and orange between them.
void drawCoals(Canvas& c, int ox, int oy) {
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const double u = 2 * Pi * x / 32.0, v = 2 * Pi * y / 32.0;
      const double lumps = std::sin(u * 3 + std::sin(v * 2)) * std::sin(v * 3 + std::cos(u * 2));
      Rgb col;
      if (lumps > 0.45) col = {40, 26, 26};
      else if (lumps > 0.2) col = {90, 30, 22};
      else if (lumps > -0.2) col = {220, 64, 24};
      else if (lumps > -0.55) col = {255, 140, 40};
      else col = {255, 220, 120};
      c.set(ox + x, oy + y, col);
    }
}

// Polished white marble, grey veins, so smooth the hero slides on it.
void drawMarble(Canvas& c, int ox, int oy) {
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const double vein = std::sin(2 * Pi * (x + 6 * std::sin(2 * Pi * y / 32.0)) / 32.0 * 2);
      Rgb col = mix({240, 236, 230}, {206, 200, 196}, y / 31.0);
      if (std::fabs(vein) < 0.08) col = {150, 146, 150};
      if (x == 0 || y == 0) col = {255, 252, 248};
      if (x == 31 || y == 31) col = {164, 158, 160};
      c.set(ox + x, oy + y, col);
    }
}

void drawBannerStone(Canvas& c, int ox, int oy) {
  drawGranite(c, ox, oy, {150, 140, 130}, 4);
  c.rect(ox + 10, oy, ox + 21, oy + 31, {130, 24, 36});
  c.rect(ox + 12, oy, ox + 19, oy + 31, {166, 34, 46});
  c.rect(ox + 14, oy + 10, ox + 17, oy + 21, {226, 184, 70});
}

// A tall arched window of coloured glass between two pillars, for the hall.
void drawWindow(Canvas& c, int cx, int top, int w, int h) {
  for (int y = top; y < top + h; ++y)
    for (int x = cx - w / 2; x <= cx + w / 2; ++x) {
      const double dx = (x - cx) / (w / 2.0), dy = (y - top - w / 2.0) / (w / 2.0);
      if (y < top + w / 2 && dx * dx + dy * dy > 1.0) continue;
      const int pane = ((x - cx + 64) / 8 + (y - top) / 12) % 4;
      const Rgb panes[] = {{70, 110, 200}, {200, 60, 70}, {230, 190, 80}, {80, 160, 120}};
      Rgb col = panes[pane];
      if ((x - cx + 64) % 8 == 0 || (y - top) % 12 == 0) col = {30, 26, 34};
      c.set(x, y, col);
    }
}

}  // namespace

Canvas keepTileSheet() {
  return tileSheetOf({
      [](Canvas& c, int x, int y) { drawGranite(c, x, y, {168, 160, 150}, 1); },
      [](Canvas& c, int x, int y) { drawCoals(c, x, y); },
      [](Canvas& c, int x, int y) { drawMarble(c, x, y); },
      [](Canvas& c, int x, int y) { drawBannerStone(c, x, y); },
      [](Canvas& c, int x, int y) { drawGranite(c, x, y, {130, 120, 112}, 5); },
      [](Canvas& c, int x, int y) { drawGranite(c, x, y, {190, 176, 150}, 6); },
      [](Canvas& c, int x, int y) { drawMarble(c, x, y); c.tintRect(x, y, x + 31, y + 31, {220, 200, 200}); },
      [](Canvas& c, int x, int y) { drawGranite(c, x, y, {110, 104, 100}, 8); },
  });
}

Canvas keepBackground() {
  Canvas c(640, 480);
  // the hall's dim air, warmer near the floor where the braziers burn
  for (int y = 0; y < 480; ++y) {
    const Rgb col = mix({20, 16, 26}, {70, 40, 36}, y / 479.0);
    for (int x = 0; x < 640; ++x) c.set(x, y, col);
  }
  for (int i = 0; i < 4; ++i) drawWindow(c, 90 + i * 160, 70, 56, 190);
  // pillars with capitals and bases, and a red banner hanging between each pair
  for (int i = 0; i < 5; ++i) {
    const int px = 10 + i * 160;
    c.rect(px, 40, px + 28, 479, {58, 50, 60});
    c.rect(px + 4, 40, px + 9, 479, {78, 70, 80});
    c.rect(px - 6, 40, px + 34, 52, {72, 64, 74});
    c.rect(px - 6, 420, px + 34, 432, {72, 64, 74});
  }
  for (int i = 0; i < 4; ++i) {
    const int bx = 168 + i * 160 - 80;
    c.polygon({{bx - 20.0, 290}, {bx + 20.0, 290}, {bx + 20.0, 400}, {bx + 0.0, 384}, {bx - 20.0, 400}}, {110, 20, 32});
    c.rect(bx - 20, 290, bx + 20, 294, {200, 160, 60});
    c.circle(bx, 330, 7, {210, 170, 64});
  }
  c.rect(0, 0, 639, 36, {14, 10, 18});
  return c;
}

Canvas dawnBackground() {
  Canvas c(640, 480);
  // the sky going from the last blue of night to gold at the horizon
  for (int y = 0; y < 480; ++y) {
    const double t = y / 479.0;
    const Rgb col = t < 0.5 ? mix({40, 60, 120}, {230, 140, 120}, t / 0.5) : mix({230, 140, 120}, {255, 214, 130}, (t - 0.5) / 0.5);
    for (int x = 0; x < 640; ++x) c.set(x, y, col);
  }
  // the sun half risen, with its glow
  for (int y = 200; y < 480; ++y)
    for (int x = 180; x < 460; ++x) {
      const double dx = x - 320.0, dy = y - 350.0, d = std::sqrt(dx * dx + dy * dy);
      const Pixel& p = c.at(x, y);
      if (d < 52) c.set(x, y, {255, 246, 200});
      else if (d < 130) c.set(x, y, mix({p.r, p.g, p.b}, {255, 236, 170}, 0.45 * (130 - d) / 78.0));
    }
  // a few long clouds lit from below
  const int clouds[][3] = {{90, 120, 160}, {400, 90, 200}, {250, 170, 140}};
  for (const auto& cl : clouds) {
    c.ellipse(cl[0], cl[1], cl[2] / 2.0, 9, {250, 200, 170});
    c.ellipse(cl[0] + 10, cl[1] + 4, cl[2] / 2.4, 6, {220, 150, 150});
  }
  // green hills in front of the sun, the nearer ones darker
  const double hills[][4] = {{360, 50, 0.011, 0.5}, {400, 40, 0.017, 2.2}, {440, 30, 0.023, 4.0}};
  const Rgb colours[] = {{110, 150, 110}, {70, 116, 80}, {44, 82, 58}};
  for (int h = 0; h < 3; ++h)
    for (int x = 0; x < 640; ++x) {
      const double top = hills[h][0] - hills[h][1] * (0.6 + 0.4 * std::sin(x * hills[h][2] + hills[h][3]));
      for (int y = std::max(0, static_cast<int>(top)); y < 480; ++y) c.set(x, y, colours[h]);
    }
  return c;
}

}  // namespace gen
