// The desktop icons: a round badge cut from the hero's portrait (media/face.png), with a gold
// rim and a dark edge, drawn at each size by averaging many samples per pixel, so the rim stays
// smooth, a large icon keeps the portrait's hard pixels and a small one is its even average.
#include "icons.h"

#include "art.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace gen {

const int IconSizes[6] = {16, 32, 48, 64, 128, 256};

namespace {

// The badge in portrait pixels: a circle around the head, shoulders cut off below the scarf.
constexpr double BadgeCentreX = 75.0, BadgeCentreY = 72.0;
// Large icons show the whole head; small ones come closer, so that the eyes still read.
constexpr double WideRadius = 64.0, CloseRadius = 50.0;
constexpr int CloseUpLargestSize = 32;
// The rim and its dark edge, in icon pixels (at least) and as a share of the radius.
constexpr double RimShare = 0.07, EdgeShare = 0.025;
constexpr double RimLeast = 1.4, EdgeLeast = 0.8;
const Rgb Rim{230, 190, 90}, Edge{20, 14, 30};
// Samples across one icon pixel, each way: enough that a 16 px icon averages every portrait
// pixel it covers.
constexpr int LeastSamples = 4;

struct Sample {
  double r, g, b, a;
};

Sample badgeAt(const Canvas& portrait, double radius, double rim, double edge, double u, double v) {
  const double d = std::hypot(u, v);
  if (d > radius) return {0, 0, 0, 0};
  Rgb c;
  if (d > radius - edge) {
    c = Edge;
  } else if (d > radius - edge - rim) {
    c = Rim;
  } else {
    const int x = std::clamp(static_cast<int>(std::floor(BadgeCentreX + u)), 0, portrait.w - 1);
    const int y = std::clamp(static_cast<int>(std::floor(BadgeCentreY + v)), 0, portrait.h - 1);
    const Pixel& p = portrait.at(x, y);
    c = {p.r, p.g, p.b};
  }
  return {double(c.r), double(c.g), double(c.b), 1.0};
}

Canvas badge(const Canvas& portrait, int size) {
  const double radius = size <= CloseUpLargestSize ? CloseRadius : WideRadius;
  const double perPixel = 2.0 * radius / size;  // portrait pixels per icon pixel
  const double rim = std::max(RimLeast * perPixel, RimShare * radius);
  const double edge = std::max(EdgeLeast * perPixel, EdgeShare * radius);
  const int n = std::max(LeastSamples, 2 * static_cast<int>(std::ceil(perPixel)));
  Canvas icon(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      Sample sum{0, 0, 0, 0};
      for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
          const double u = (x + (i + 0.5) / n) * perPixel - radius;
          const double v = (y + (j + 0.5) / n) * perPixel - radius;
          const Sample s = badgeAt(portrait, radius, rim, edge, u, v);
          sum = {sum.r + s.r * s.a, sum.g + s.g * s.a, sum.b + s.b * s.a, sum.a + s.a};
        }
      if (sum.a == 0) continue;
      const auto byte = [](double value) { return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L)); };
      icon.at(x, y) = Pixel{byte(sum.r / sum.a), byte(sum.g / sum.a), byte(sum.b / sum.a), byte(255.0 * sum.a / (n * n))};
    }
  return icon;
}

bool saveRgbaPng(const Canvas& c, const std::string& path) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, c.w, c.h, 32, SDL_PIXELFORMAT_RGBA32);
  if (s == nullptr) return false;
  for (int y = 0; y < c.h; ++y) {
    auto* row = static_cast<std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
    for (int x = 0; x < c.w; ++x) {
      const Pixel& p = c.at(x, y);
      const bool clear = p.a == 0;
      row[x * 4 + 0] = clear ? 0 : p.r;
      row[x * 4 + 1] = clear ? 0 : p.g;
      row[x * 4 + 2] = clear ? 0 : p.b;
      row[x * 4 + 3] = p.a;
    }
  }
  const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace

bool writeIcons(const std::string& dir, std::string& error) {
  const Canvas portrait = heroPortrait();
  for (const int size : IconSizes) {
    const std::string n = std::to_string(size);
    const std::filesystem::path folder = std::filesystem::path(dir) / "hicolor" / (n + "x" + n) / "apps";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::string file = (folder / "tessera.png").string();
    if (!saveRgbaPng(badge(portrait, size), file)) {
      error = "cannot write " + file;
      return false;
    }
  }
  return true;
}

}  // namespace gen
