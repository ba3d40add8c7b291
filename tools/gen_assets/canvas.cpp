// Drawing primitives and image writers for the asset generator. Everything is drawn
// with hard edges so that sprites keep exact key-colour transparency.
#include "canvas.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

namespace gen {

namespace {

// Builds pictures in memory as pixels whose alpha is 0 where nothing has been painted and 255
// where something has, then writes them out as image files. The curved and slanted shapes decide
// coverage at each pixel's centre and paint through one clipping setter, so edges are never
// blended. Tinting and outlining read the opacity left by earlier drawing, so the order of calls
// matters. On saving, unpainted pixels become the key colour 255, 0, 255, which painted pixels are
// kept from using.
int clampByte(int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }

// The key colour must never appear in an opaque pixel.
Pixel opaquePixel(Rgb c) {
  Pixel p{static_cast<std::uint8_t>(clampByte(c.r)), static_cast<std::uint8_t>(clampByte(c.g)),
          static_cast<std::uint8_t>(clampByte(c.b)), 255};
  // Tested after clamping, because 300, -5, 260 only turns into the key colour once clamped; it is
  // stored as 255, 1, 255.
  if (p.r == 255 && p.g == 0 && p.b == 255) p.g = 1;
  return p;
}

// Gives null on failure; otherwise the caller owns the surface and must free it. The format has no
// alpha, so transparency survives only as the key colour.
SDL_Surface* toSurface(const Canvas& c) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, c.w, c.h, 24, SDL_PIXELFORMAT_RGB24);
  if (s == nullptr) return nullptr;
  for (int y = 0; y < c.h; ++y) {
    // Rows are stepped by pitch, since a surface row may be padded beyond its w * 3 bytes.
    auto* row = static_cast<std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
    for (int x = 0; x < c.w; ++x) {
      const Pixel& p = c.at(x, y);
      const bool clear = p.a == 0;
      row[x * 3 + 0] = clear ? 255 : p.r;
      row[x * 3 + 1] = clear ? 0 : p.g;
      row[x * 3 + 2] = clear ? 255 : p.b;
    }
  }
  return s;
}

}  // namespace

// t runs from 0 for a to 1 for b and is not limited here; channels out of range are clamped when
// painted.
Rgb mix(Rgb a, Rgb b, double t) {
  return {static_cast<int>(std::lround(a.r + (b.r - a.r) * t)),
          static_cast<int>(std::lround(a.g + (b.g - a.g) * t)),
          static_cast<int>(std::lround(a.b + (b.b - a.b) * t))};
}

// Up to 1 the factor scales towards black; above 1 the excess mixes towards white, reaching it at
// 2. For example 100, 50, 0 at 1.2 gives 131, 91, 51.
Rgb shade(Rgb c, double f) {
  if (f <= 1.0) {
    return {static_cast<int>(std::lround(c.r * f)), static_cast<int>(std::lround(c.g * f)),
            static_cast<int>(std::lround(c.b * f))};
  }
  const double t = std::min(1.0, f - 1.0);
  return mix(c, {255, 255, 255}, t);
}

Canvas::Canvas(int width, int height) : w(width), h(height), px(static_cast<std::size_t>(width) * height) {
  for (auto& p : px) p = Pixel{0, 0, 0, 0};
}

void Canvas::set(int x, int y, Rgb c) {
  if (inside(x, y)) at(x, y) = opaquePixel(c);
}

// Afterwards every pixel counts as painted, unlike on a new canvas, so tints then apply
// everywhere.
void Canvas::clear(Rgb c) {
  for (auto& p : px) p = opaquePixel(c);
}

// Both corners are included, so 0, 0 to 3, 3 covers 16 pixels; reversed corners paint nothing.
void Canvas::rect(int x0, int y0, int x1, int y1, Rgb c) {
  for (int y = std::max(0, y0); y <= std::min(h - 1, y1); ++y)
    for (int x = std::max(0, x0); x <= std::min(w - 1, x1); ++x) at(x, y) = opaquePixel(c);
}

void Canvas::ellipse(double cx, double cy, double rx, double ry, Rgb c) {
  if (rx <= 0 || ry <= 0) return;
  const int x0 = static_cast<int>(std::floor(cx - rx)), x1 = static_cast<int>(std::ceil(cx + rx));
  const int y0 = static_cast<int>(std::floor(cy - ry)), y1 = static_cast<int>(std::ceil(cy + ry));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      // With cx 2 and rx 2, column 0 has its centre at 0.5 and dx -0.75, while column 4 gives 1.25
      // and stays out.
      const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
      if (dx * dx + dy * dy <= 1.0) set(x, y, c);
    }
}

// Repaints only pixels already painted, so shading cannot spill past the sprite's silhouette.
void Canvas::tintEllipse(double cx, double cy, double rx, double ry, Rgb c) {
  if (rx <= 0 || ry <= 0) return;
  const int x0 = static_cast<int>(std::floor(cx - rx)), x1 = static_cast<int>(std::ceil(cx + rx));
  const int y0 = static_cast<int>(std::floor(cy - ry)), y1 = static_cast<int>(std::ceil(cy + ry));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
      if (dx * dx + dy * dy <= 1.0 && opaque(x, y)) set(x, y, c);
    }
}

void Canvas::tintRect(int x0, int y0, int x1, int y1, Rgb c) {
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x)
      if (opaque(x, y)) set(x, y, c);
}

void Canvas::line(double x0, double y0, double x1, double y1, double radius, Rgb c) {
  const int bx0 = static_cast<int>(std::floor(std::min(x0, x1) - radius));
  const int bx1 = static_cast<int>(std::ceil(std::max(x0, x1) + radius));
  const int by0 = static_cast<int>(std::floor(std::min(y0, y1) - radius));
  const int by1 = static_cast<int>(std::ceil(std::max(y0, y1) + radius));
  const double vx = x1 - x0, vy = y1 - y0, len2 = vx * vx + vy * vy;
  for (int y = by0; y <= by1; ++y)
    for (int x = bx0; x <= bx1; ++x) {
      const double px0 = x + 0.5 - x0, py0 = y + 0.5 - y0;
      double t = len2 > 0 ? (px0 * vx + py0 * vy) / len2 : 0.0;
      // Clamping t to the segment measures distance from the nearest end beyond it, which rounds
      // the caps; a zero-length line becomes a disc.
      t = std::clamp(t, 0.0, 1.0);
      const double dx = px0 - t * vx, dy = py0 - t * vy;
      if (dx * dx + dy * dy <= radius * radius) set(x, y, c);
    }
}

void Canvas::polygon(const std::vector<std::pair<double, double>>& pts, Rgb c) {
  if (pts.size() < 3) return;
  double miny = pts[0].second, maxy = pts[0].second;
  for (const auto& p : pts) {
    miny = std::min(miny, p.second);
    maxy = std::max(maxy, p.second);
  }
  for (int y = static_cast<int>(std::floor(miny)); y <= static_cast<int>(std::ceil(maxy)); ++y) {
    const double sy = y + 0.5;
    std::vector<double> xs;
    for (std::size_t i = 0; i < pts.size(); ++i) {
      const auto& a = pts[i];
      const auto& b = pts[(i + 1) % pts.size()];
      // The half-open test counts a vertex shared by two edges once where the outline passes
      // through it, keeping crossings paired, and skips horizontal edges, which would divide by
      // zero.
      if ((a.second <= sy && b.second > sy) || (b.second <= sy && a.second > sy)) {
        xs.push_back(a.first + (sy - a.second) * (b.first - a.first) / (b.second - a.second));
      }
    }
    std::sort(xs.begin(), xs.end());
    for (std::size_t i = 0; i + 1 < xs.size(); i += 2) {
      // Crossings at 2.3 and 5.6 fill columns 2 to 5, whose centres lie between them.
      for (int x = static_cast<int>(std::ceil(xs[i] - 0.5)); x + 0.5 <= xs[i + 1]; ++x) set(x, y, c);
    }
  }
}

void Canvas::outline(Rgb c) {
  // Marks are gathered before painting; otherwise each new outline pixel would count as opaque and
  // the outline would spread across the canvas.
  std::vector<int> marks;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (opaque(x, y)) continue;
      if (opaque(x - 1, y) || opaque(x + 1, y) || opaque(x, y - 1) || opaque(x, y + 1)) marks.push_back(y * w + x);
    }
  for (int m : marks) set(m % w, m / w, c);
}

void Canvas::blit(const Canvas& src, int dx, int dy, bool mirror) {
  for (int y = 0; y < src.h; ++y)
    for (int x = 0; x < src.w; ++x) {
      // Mirroring reads the source row backwards: in a width of 4, x 0 takes column 3. Empty
      // source pixels leave the target as it was.
      const Pixel& p = src.at(mirror ? src.w - 1 - x : x, y);
      if (p.a != 0 && inside(dx + x, dy + y)) at(dx + x, dy + y) = p;
    }
}

bool savePng(const Canvas& c, const std::string& path) {
  SDL_Surface* s = toSurface(c);
  if (s == nullptr) return false;
  const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

bool saveBmp(const Canvas& c, const std::string& path) {
  SDL_Surface* s = toSurface(c);
  if (s == nullptr) return false;
  const bool ok = SDL_SaveBMP(s, path.c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

// JPEG is lossy, so key-coloured pixels may not come back exact; this suits fully opaque pictures.
bool saveJpg(const Canvas& c, const std::string& path, int quality) {
  SDL_Surface* s = toSurface(c);
  if (s == nullptr) return false;
  const bool ok = IMG_SaveJPG(s, path.c_str(), quality) == 0;
  SDL_FreeSurface(s);
  return ok;
}

Canvas tileSheetOf(const std::vector<CellPainter>& painters) {
  constexpr int Cell = 32, Columns = 5;
  Canvas c(Columns * Cell, Columns * Cell);
  for (std::size_t i = 0; i < painters.size(); ++i) {
    // Cell 0 stays empty and painter 0 draws tile 1; painter 6 draws tile 7 at 64, 32. The sheet
    // has room for 24 painters, and each receives the whole canvas, so it must keep to its own
    // cell.
    const int tile = static_cast<int>(i) + 1;
    painters[i](c, (tile % Columns) * Cell, (tile / Columns) * Cell);
  }
  return c;
}

}  // namespace gen
