// Stage 5's pictures: the forge's tile sheet (riveted iron plates, molten metal, cooled slag
// glass) and the foundry hall drawn behind the stage, its furnaces glowing and its chains
// hanging. Every tile wraps seamlessly in both directions.
#include "art.h"

#include <cmath>

namespace gen {

namespace {

constexpr double Pi = 3.14159265358979323846;

// Four plates a tile, each with a rivet in every corner and a little rust.
void drawIronPlate(Canvas& c, int ox, int oy, Rgb base, int seed) {
  Rng rng(0x2545f491u + static_cast<std::uint32_t>(seed));
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const int xIn = x % 16, yIn = y % 16, plate = (x / 16) + 2 * (y / 16);
      Rgb col = shade(base, 0.9 + 0.08 * ((plate * 5 + seed) % 3));
      if (xIn == 0 || yIn == 0) col = shade(col, 1.3);
      if (xIn == 15 || yIn == 15) col = shade(col, 0.55);
      const bool rivet = (xIn == 3 || xIn == 12) && (yIn == 3 || yIn == 12);
      if (rivet) col = {196, 190, 186};
      if ((xIn == 4 || xIn == 13) && (yIn == 4 || yIn == 13)) col = shade(base, 0.5);
      if (!rivet && rng.below(29) == 0) col = mix(col, {140, 70, 36}, 0.6);
      c.set(ox + x, oy + y, col);
    }
}

// Molten metal: bright runnels over an orange pool, a dark crust drifting on it.
void drawMolten(Canvas& c, int ox, int oy) {
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const double u = 2 * Pi * x / 32.0, v = 2 * Pi * y / 32.0;
      const double w = std::sin(u * 2 + std::sin(v) * 1.7) * 0.8 + std::sin(v + std::cos(u * 2) * 1.2);
      Rgb col;
      if (w > 1.25) col = {255, 252, 210};
      else if (w > 0.6) col = {255, 214, 80};
      else if (w > -0.3) col = {250, 140, 30};
      else if (w > -1.1) col = {196, 70, 20};
      else col = {70, 40, 36};
      c.set(ox + x, oy + y, col);
    }
}

// Cooled slag glass: nearly black, green-grey sheen, a sharp highlight across it.
void drawSlagGlass(Canvas& c, int ox, int oy) {
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      Rgb col = mix({70, 92, 88}, {24, 30, 34}, (y * 0.7 + x * 0.3) / 31.0);
      const int d = (x * 2 + 64 - y) % 32;
      if (d == 7 || d == 8) col = shade(col, 1.7);
      if (x == 0 || y == 0) col = {130, 160, 150};
      if (x == 31 || y == 31) col = {14, 18, 20};
      c.set(ox + x, oy + y, col);
    }
}

void drawGrating(Canvas& c, int ox, int oy) {
  c.rect(ox, oy, ox + 31, oy + 31, {40, 30, 28});
  for (int i = 2; i < 32; i += 6) c.rect(ox + i, oy, ox + i + 2, oy + 31, {120, 104, 96});
  c.rect(ox, oy, ox + 31, oy + 2, {150, 132, 120});
}

}  // namespace

Canvas forgeTileSheet() {
  return tileSheetOf({
      [](Canvas& c, int x, int y) { drawIronPlate(c, x, y, {96, 90, 98}, 1); },
      [](Canvas& c, int x, int y) { drawMolten(c, x, y); },
      [](Canvas& c, int x, int y) { drawSlagGlass(c, x, y); },
      [](Canvas& c, int x, int y) { drawGrating(c, x, y); },
      [](Canvas& c, int x, int y) { drawIronPlate(c, x, y, {120, 82, 64}, 5); },
      [](Canvas& c, int x, int y) { drawIronPlate(c, x, y, {70, 70, 80}, 6); },
      [](Canvas& c, int x, int y) { drawSlagGlass(c, x, y); c.tintRect(x, y, x + 31, y + 4, {90, 140, 120}); },
      [](Canvas& c, int x, int y) { drawIronPlate(c, x, y, {110, 104, 90}, 8); },
  });
}

Canvas forgeBackground() {
  Canvas c(640, 480);
  // smoke-dark above, a furnace glow rising from below
  for (int y = 0; y < 480; ++y) {
    const double t = y / 479.0;
    const Rgb col = t < 0.5 ? mix({18, 14, 16}, {52, 30, 26}, t / 0.5) : mix({52, 30, 26}, {170, 70, 24}, (t - 0.5) / 0.5);
    for (int x = 0; x < 640; ++x) c.set(x, y, col);
  }
  // the hall's far wall: tall brick piers with furnace mouths between them
  for (int pier = 0; pier < 5; ++pier) {
    const int px = 20 + pier * 140;
    c.rect(px, 60, px + 44, 479, {40, 26, 26});
    c.rect(px + 4, 60, px + 8, 479, {58, 38, 34});
    for (int y = 70; y < 480; y += 18) c.rect(px, y, px + 44, y + 1, {28, 18, 18});
  }
  for (int mouth = 0; mouth < 4; ++mouth) {
    const double cx = 112 + mouth * 140, top = 250;
    for (int y = static_cast<int>(top - 60); y < 420; ++y)
      for (int x = static_cast<int>(cx - 70); x < static_cast<int>(cx + 70); ++x) {
        if (!c.inside(x, y)) continue;
        const double dx = (x - cx) / 46.0, dy = (y - top) / 60.0;
        const double d = dx * dx + (dy < 0 ? dy * dy : 0);
        const Pixel& p = c.at(x, y);
        if (d < 1.0 && y > top - 60) c.set(x, y, mix({255, 170, 60}, {210, 70, 20}, std::sqrt(d)));
        else if (d < 2.2) c.set(x, y, mix({p.r, p.g, p.b}, {230, 110, 40}, 0.3 * (2.2 - d) / 1.2));
      }
  }
  // chains hanging from the roof beams, in front of everything else in the hall
  c.rect(0, 0, 639, 26, {24, 18, 20});
  c.rect(0, 26, 639, 30, {60, 44, 40});
  for (int chain = 0; chain < 6; ++chain) {
    const int x = 60 + chain * 104 + (chain % 2) * 20, length = 120 + (chain * 53) % 140;
    for (int y = 30; y < 30 + length; y += 10) {
      c.ellipse(x, y + 4, 3, 5, {34, 30, 34});
      c.ellipse(x, y + 4, 1, 3, {70, 56, 50});
    }
    c.line(x, 30 + length, x + 6, 30 + length + 14, 1.6, {50, 44, 46});
  }
  // sparks drifting up from the furnaces
  Rng rng(20270105u);
  for (int i = 0; i < 120; ++i) {
    const int sx = rng.below(640), sy = 120 + rng.below(350);
    const Rgb s = rng.below(3) == 0 ? Rgb{255, 236, 150} : Rgb{255, 150, 50};
    c.set(sx, sy, s);
    if (rng.below(3) == 0) c.set(sx, sy + 1, shade(s, 0.6));
  }
  return c;
}

}  // namespace gen
