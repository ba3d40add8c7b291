// The drawing of the tiles the camera sees.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "shell/world.h"
#include "stages/camera.h"
#include "stages/stage_files.h"
#include "tile_map_fixture.h"

namespace tess {
namespace {

using CameraTest = TileMapTest;

// Tile code 0 draws nothing, and the '0', the '7' and the zero byte all count as code 0, so at
// most three images come out, with handles 501 to 503 from the fixture. A tile's place on the
// screen is its column or row times 32 minus the camera: column 1 under camera X 40 lands at 32 -
// 40 = -8.
TEST_F(CameraTest, TilesAreDrawnAtWorldPositionMinusTheCamera) {
  world.TileMap[0][0] = '1';
  world.TileMap[0][1] = '2';
  world.TileMap[1][0] = '3';
  world.TileMap[0][2] = '0';
  world.TileMap[0][3] = '7';
  world.TileMap[0][4] = 0;
  struct Expect { int x, y, handle; };
  struct Case { Camera cam; std::vector<Expect> draws; };
  const Case cases[] = {
      {{-10, 0}, {{10, 0, 501}, {42, 0, 502}, {10, 32, 503}}},
      {{40, 0}, {{-8, 0, 502}}},            // column 0 is not drawn
      {{-40, -40}, {{40, 40, 501}, {72, 40, 502}, {40, 72, 503}}},
      {{0, 20}, {{0, -20, 501}, {32, -20, 502}, {0, 12, 503}}},
      {{-700, 0}, {}},                       // the whole map is right of the window
  };
  for (const Case& k : cases) {
    fake.forget();
    world.camera = k.cam;
    drawTileMap(world);
    const auto draws = fake.callsOf("image");
    ASSERT_EQ(draws.size(), k.draws.size()) << k.cam.X << "," << k.cam.Y;
    for (std::size_t i = 0; i < draws.size(); ++i) {
      EXPECT_EQ(draws[i].x, k.draws[i].x);
      EXPECT_EQ(draws[i].y, k.draws[i].y);
      EXPECT_EQ(draws[i].handle, k.draws[i].handle);
      EXPECT_EQ(draws[i].flag, 1);
    }
  }
}

TEST_F(CameraTest, WindowIsTwentyOneByFifteenTilesAndStopsAtTheMapEdges) {
  // All MapStride bytes are filled, also the one after the 400 tiles of a row, so drawing one
  // column too many would raise the counts below.
  for (int r = 0; r < MapRowCount; ++r) std::memset(world.TileMap[r], '1', MapStride);
  world.camera = Camera{0, 0};
  drawTileMap(world);
  EXPECT_EQ(fake.callsOf("image").size(), 21u * 16u);
  fake.forget();
  // The camera's corner is 10 columns and 5 rows before the map's end, so the images start within
  // 10 * 32 = 320 by 5 * 32 = 160 pixels.
  world.camera = Camera{390 * 32, 95 * 32};  // columns 390..399 and rows 95..99 are left
  drawTileMap(world);
  const auto draws = fake.callsOf("image");
  EXPECT_EQ(draws.size(), 10u * 5u);
  for (const auto& d : draws) {
    EXPECT_LT(d.x, 320);
    EXPECT_LT(d.y, 160);
  }
}

}  // namespace
}  // namespace tess
