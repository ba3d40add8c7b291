// tessera-preview: composes still pictures of the stages from the generated data the way
// the play frame layers them (background, tiles, door, guards, hero, star), for the docs.
//   tessera-preview --data data --out /tmp/stills
#include "layout.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Composes four 640 by 480 pictures from the generated images and maps and saves each as a PNG.
// main loads the shared surfaces and both maps once, then gives each scene its own Screen.
// Screen::draw overwrites pixels, so a scene paints its background first, then the tiles, then the
// figures. Positions in the world are shifted by camX and camY, which must therefore be set before
// the first tile is drawn. An image that cannot be loaded is reported and left out of the picture,
// because draw skips a null source.
struct Image {
  SDL_Surface* s = nullptr;
};

SDL_Surface* load(const std::string& path) {
  SDL_Surface* raw = IMG_Load(path.c_str());
  if (raw == nullptr) {
    std::fprintf(stderr, "tessera-preview: cannot load %s\n", path.c_str());
    return nullptr;
  }
  // Screen::draw steps through pixels three bytes at a time and depends on this format. Alpha is
  // lost here, so only the key colour marks transparent pixels. The caller owns the returned
  // surface.
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGB24, 0);
  SDL_FreeSurface(raw);
  return s;
}

// There is no destructor, so each scene frees sc.s itself once it has saved the picture.
struct Screen {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 640, 480, 24, SDL_PIXELFORMAT_RGB24);
  int camX = 0, camY = 0;

  // Copies cell (cx, cy, w, h) of `src` to world position (x, y), skipping the key colour.
  void draw(SDL_Surface* src, int cx, int cy, int w, int h, int x, int y, bool mirror = false, bool world = true) {
    if (src == nullptr) return;
    // With camX at 1150, a star at world x 1560 lands on screen column 410. Passing `world` as
    // false ignores the camera.
    const int ox = world ? x - camX : x, oy = world ? y - camY : y;
    for (int j = 0; j < h; ++j)
      for (int i = 0; i < w; ++i) {
        // Mirroring reads the cell's columns from right to left: in a cell 64 wide, column 0 on
        // screen comes from column 63.
        const int sx = cx + (mirror ? w - 1 - i : i), sy = cy + j;
        if (sx < 0 || sy < 0 || sx >= src->w || sy >= src->h) continue;
        // Rows are found through pitch, since SDL may pad them beyond three bytes per pixel.
        const auto* p = static_cast<const Uint8*>(src->pixels) + sy * src->pitch + sx * 3;
        if (p[0] == 255 && p[1] == 0 && p[2] == 255) continue;
        const int dx = ox + i, dy = oy + j;
        if (dx < 0 || dy < 0 || dx >= 640 || dy >= 480) continue;
        auto* d = static_cast<Uint8*>(s->pixels) + dy * s->pitch + dx * 3;
        d[0] = p[0];
        d[1] = p[1];
        d[2] = p[2];
      }
  }
};

// Blank lines stay in the list, so that an index in it is also the tile row in the world.
std::vector<std::string> readMap(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> rows;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    rows.push_back(line);
  }
  return rows;
}

void drawTiles(Screen& sc, const std::vector<std::string>& map, SDL_Surface* tiles) {
  for (int r = 0; r < static_cast<int>(map.size()); ++r)
    for (int c = 0; c < static_cast<int>(map[r].size()); ++c) {
      const int code = map[r][c] - '0';
      // The sheet has five tiles per row, so code 3 is read from x = 96 in the first row. Code 0
      // draws nothing, and tiles off the screen are clipped in draw.
      if (code >= 1 && code <= 3) sc.draw(tiles, (code % 5) * 32, (code / 5) * 32, 32, 32, c * 32, r * 32);
    }
}

// cw and ch give the size of one cell in the sheet, gx and gy the step from the hero's position to
// the cell's top left corner. gx is minus half the width, so wider poses stay centred: 96 gives
// -48.
struct Sprite {
  const char* file;
  int cw, ch, gx, gy;
};
const Sprite Stand{"hero_stand.png", 48, 64, -24, -34}, Walk{"hero_walk.png", 48, 64, -24, -34},
    Attack{"hero_attack.png", 96, 64, -48, -34}, Cast{"hero_cast.png", 64, 64, -32, -34};

void drawHero(Screen& sc, const std::string& media, const Sprite& sp, int cell, int x, int y, int facing) {
  // The sheet is loaded and freed on each call, which is cheap enough with one hero per picture.
  SDL_Surface* s = load(media + sp.file);
  sc.draw(s, cell * sp.cw, 0, sp.cw, sp.ch, x + sp.gx, y + sp.gy, facing < 0);
  SDL_FreeSurface(s);
}

bool save(Screen& sc, const std::string& path) {
  const bool ok = IMG_SavePNG(sc.s, path.c_str()) == 0;
  if (!ok) std::fprintf(stderr, "tessera-preview: cannot write %s\n", path.c_str());
  return ok;
}

}  // namespace

constexpr const char* Usage =
    "usage: tessera-preview --out DIR [--data DIR]\n"
    "  --out DIR    write the composed stills (preview_*.png) into DIR (made when missing)\n"
    "  --data DIR   the data folder to read (default: data)\n"
    "  --help       show this text\n";

int main(int argc, char** argv) {
  std::string data = "data", out;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::fputs(Usage, stdout);
      return 0;
    }
    if (i + 1 < argc && std::strcmp(argv[i], "--data") == 0) {
      data = argv[++i];
    } else if (i + 1 < argc && std::strcmp(argv[i], "--out") == 0) {
      out = argv[++i];
    } else {
      std::fputs(Usage, stderr);
      return 2;
    }
  }
  // No default folder: the stills go only where they are asked for, never into the source tree.
  if (out.empty()) {
    std::fputs(Usage, stderr);
    return 2;
  }
  std::error_code ec;
  std::filesystem::create_directories(out, ec);
  if (ec) {
    std::fprintf(stderr, "tessera-preview: cannot make %s: %s\n", out.c_str(), ec.message().c_str());
    return 1;
  }
  const std::string media = data + "/media/";
  SDL_Surface* bg = load(media + "bg_image01.jpg");
  SDL_Surface* tiles = load(media + "stage01.png");
  SDL_Surface* guard = load(media + "teki.bmp");
  SDL_Surface* boss = load(media + "boss01.bmp");
  SDL_Surface* door = load(media + "tes.bmp");
  SDL_Surface* star = load(media + "tobidogu.png");
  const auto one = readMap(data + "/stage/stage01.dat");
  const auto two = readMap(data + "/stage/stage0102.dat");
  bool ok = true;
  // Guards stand 330 pixels apart, starting at 380, with their feet on the given row: for row 11
  // the 100 pixel cell covers 252 to 352, and 11 * 32 is 352.
  auto guardAt = [&](Screen& sc, int i, int floorRow) {
    const int x = 380 + 330 * i, y = floorRow * 32 - 50;
    sc.draw(guard, 0, 0, 40, 100, x - 20, y - 50);
  };
  {  // the start of stage 1: the hero on the first ledge, the first guard below
    Screen sc;
    sc.draw(bg, 0, 0, 640, 480, 0, 0, false, false);
    drawTiles(sc, one, tiles);
    guardAt(sc, 0, 11);
    // The hero's position lies 30 pixels above the floor. With gy at -34 the 64 pixel cell spans
    // 224 to 288, which ends exactly on row 9.
    drawHero(sc, media, Walk, 2, 100, 9 * 32 - 30, 1);
    ok &= save(sc, out + "/preview_stage1_start.png");
    SDL_FreeSurface(sc.s);
  }
  {  // a fight on the ice ledge: a cut at one guard, a star flying at the next
    Screen sc;
    sc.camX = 1150;
    sc.draw(bg, 0, 0, 640, 480, 0, 0, false, false);
    drawTiles(sc, one, tiles);
    guardAt(sc, 3, 10);
    guardAt(sc, 4, 10);
    // 1370 is where guardAt puts guard 3 (380 + 330 * 3), so a new spacing there must be carried
    // over here.
    drawHero(sc, media, Attack, 1, 1370 - 20 - 16 - 6, 10 * 32 - 30, 1);
    sc.draw(star, 0, 0, 40, 40, 1560, 10 * 32 - 30 - 20);
    ok &= save(sc, out + "/preview_stage1_fight.png");
    SDL_FreeSurface(sc.s);
  }
  {  // the warden's hall with the exit door behind it
    Screen sc;
    // Places the floor at row 31 (y = 992) on screen row 400.
    sc.camY = 31 * 32 - 400;
    sc.draw(bg, 0, 0, 640, 480, 0, 0, false, false);
    drawTiles(sc, one, tiles);
    sc.draw(door, 0, 0, 32, 64, 3 * 32, 29 * 32);
    sc.draw(boss, 0, 0, 120, 180, 300 - 60, 31 * 32 - 180);
    drawHero(sc, media, Cast, 2, 440, 31 * 32 - 30, -1);
    ok &= save(sc, out + "/preview_stage1_boss.png");
    SDL_FreeSurface(sc.s);
  }
  {  // stage 2: no sky, the summit with its ice letters
    Screen sc;
    SDL_FillRect(sc.s, nullptr, 0);
    drawTiles(sc, two, tiles);
    drawHero(sc, media, Stand, 0, 2 * 32 + 18, 13 * 32 - 30, 1);
    ok &= save(sc, out + "/preview_stage2.png");
    SDL_FreeSurface(sc.s);
  }
  // Only the shared surfaces are left to free, and SDL_FreeSurface ignores the null ones from
  // failed loads.
  for (SDL_Surface* s : {bg, tiles, guard, boss, door, star}) SDL_FreeSurface(s);
  SDL_Quit();
  return ok ? 0 : 1;
}
