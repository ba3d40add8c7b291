// A small RGBA canvas with hard-edged drawing primitives for pixel art, and the
// writers that turn a canvas into PNG, BMP or JPEG files (transparent pixels become
// the key colour 255, 0, 255 in files without an alpha channel).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace gen {

struct Rgb {
  int r, g, b;
};

struct Pixel {
  std::uint8_t r, g, b, a;
};

Rgb mix(Rgb a, Rgb b, double t);
Rgb shade(Rgb c, double factor);  // factor < 1 darkens, > 1 lightens

struct Canvas {
  int w = 0, h = 0;
  std::vector<Pixel> px;

  Canvas(int width, int height);
  bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
  Pixel& at(int x, int y) { return px[static_cast<std::size_t>(y) * w + x]; }
  const Pixel& at(int x, int y) const { return px[static_cast<std::size_t>(y) * w + x]; }
  bool opaque(int x, int y) const { return inside(x, y) && at(x, y).a != 0; }

  void set(int x, int y, Rgb c);
  void clear(Rgb c);  // fills everything opaque
  void rect(int x0, int y0, int x1, int y1, Rgb c);  // inclusive corners
  void ellipse(double cx, double cy, double rx, double ry, Rgb c);
  void circle(double cx, double cy, double r, Rgb c) { ellipse(cx, cy, r, r, c); }
  // A capsule: every pixel within `radius` of the segment.
  void line(double x0, double y0, double x1, double y1, double radius, Rgb c);
  void polygon(const std::vector<std::pair<double, double>>& pts, Rgb c);
  // Recolours already opaque pixels only (for shading inside a shape).
  void tintEllipse(double cx, double cy, double rx, double ry, Rgb c);
  void tintRect(int x0, int y0, int x1, int y1, Rgb c);
  // Marks every transparent pixel that touches an opaque one (4-neighbours) with `c`.
  void outline(Rgb c);
  void blit(const Canvas& src, int dx, int dy, bool mirror = false);
};

// A stage's tile sheet: 5 x 5 cells of 32 x 32, tile N at column N % 5, row N / 5. Each painter
// draws one cell given its top-left corner; painters[i] is tile i + 1 (tile 0, air, stays empty).
using CellPainter = std::function<void(Canvas&, int x, int y)>;
Canvas tileSheetOf(const std::vector<CellPainter>& painters);

// The writers return false when SDL could not write the file.
bool savePng(const Canvas& c, const std::string& path);
bool saveBmp(const Canvas& c, const std::string& path);
bool saveJpg(const Canvas& c, const std::string& path, int quality);

// A deterministic generator for noise and scattering (same sequence on every machine).
struct Rng {
  std::uint32_t state;
  explicit Rng(std::uint32_t seed) : state(seed ? seed : 1u) {}
  std::uint32_t next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
  }
  double unit() { return (next() >> 8) * (1.0 / 16777216.0); }  // [0, 1)
  int below(int n) { return static_cast<int>(next() % static_cast<std::uint32_t>(n)); }
};

}  // namespace gen
