// The stage under the sprites: the tiles of the camera's window at their world position minus
// the camera the frame began with, or after a door the window of the stage left; the debug
// overlay's six lines from the frame's start.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "shell/world.h"
#include "stages/stage_files.h"
#include "view/play_view.h"
#include "../stages/tile_map_fixture.h"

namespace tess {
namespace {

using StageView = TileMapTest;

TEST_F(StageView, TilesAreDrawnAtWorldPositionMinusTheFramesCamera) {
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
    world.camera = Camera{9999, 9999};  // where the update left it: not the picture's camera
    StageFrame frame{};
    frame.camera = k.cam;
    drawTileWindow(world, frame);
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

TEST_F(StageView, WindowIsTwentyOneBySixteenTilesAndStopsAtTheMapEdges) {
  for (int r = 0; r < MapRowCount; ++r) std::memset(world.TileMap[r], '1', MapStride);
  StageFrame frame{};
  drawTileWindow(world, frame);
  EXPECT_EQ(fake.callsOf("image").size(), 21u * 16u);
  fake.forget();
  frame.camera = Camera{390 * 32, 95 * 32};  // columns 390..399 and rows 95..99 are left
  drawTileWindow(world, frame);
  const auto draws = fake.callsOf("image");
  EXPECT_EQ(draws.size(), 10u * 5u);
  for (const auto& d : draws) {
    EXPECT_LT(d.x, 320);
    EXPECT_LT(d.y, 160);
  }
}

// After a door the picture is the stage left: its window and its tile pictures as kept before
// the move, whatever the grid and the tile set hold since.
TEST_F(StageView, AfterADoorTheWindowKeptIsDrawnWithTheTilesOfTheStageLeft) {
  world.TileMap[2][3] = '2';
  world.camera = Camera{32, 33};
  StageFrame frame{};
  keepStageFrame(frame, world, world);  // the camera the frame began with
  keepLeftStage(frame, world);
  world.camera = Camera{0, 0};
  clearTileMap(world);
  world.TileMap[0][0] = '1';
  for (int code = 0; code < TileCodeCount; ++code) world.currentStage.TileAttrs[code].Image = 900 + code;
  world.currentStage.BackgroundImage = 77;
  keepLeftStage(frame, world);  // a second door in the frame keeps the first stage
  drawTileWindow(world, frame);
  const auto draws = fake.callsOf("image");
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].x, 64);  // column 3 is the window's third, the camera's offset 0
  EXPECT_EQ(draws[0].y, 31);  // row 2 the window's second, offset 1
  EXPECT_EQ(draws[0].handle, 502);
}

TEST_F(StageView, OverlayShowsTheFramesValuesInSixLines) {
  Chara& p = player(world);
  p.Life = -5;
  p.NonDamageMode = 3;
  p.CurrentMotion.Replaceable = 1;
  p.MotionID = 6;
  p.PrevMotionID = 4;
  p.WallLeft = -1;
  p.WallRight = 2;
  std::strcpy(world.stageDefinitions[2].MapFile, "stage\\stage0102.dat");
  std::strcpy(world.currentStage.MapFile, "stage\\stage01.dat");
  StageFrame frame{};
  keepStageFrame(frame, world, world);
  p = Chara{};  // the update changes the player after the frame's start
  drawDebugOverlay(frame, world);

  const Colour green = makeColour(0, 255, 0);
  const Colour cyan = makeColour(0, 255, 255);
  const Colour red = makeColour(255, 0, 0);
  struct Line { int x, y; const char* text; Colour colour; };
  const Line expected[] = {
      {0, 0, "Life:-5", green},
      {0, 20, "NonDamageMode:3,Input_Motion:1", cyan},
      {0, 40, "MotionID:4", red},
      {400, 0, "test:-1", red},
      {400, 20, "test:2", red},
      {400, 40, "test:stage\\stage0102.dat", red},
  };
  const auto texts = fake.callsOf("text");
  ASSERT_EQ(texts.size(), 6u);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(texts[i].x, expected[i].x) << i;
    EXPECT_EQ(texts[i].y, expected[i].y) << i;
    EXPECT_EQ(texts[i].text, expected[i].text) << i;
    EXPECT_EQ(texts[i].colour, expected[i].colour) << i;
    EXPECT_EQ(texts[i].font, -1) << i;  // the default font
  }
}

TEST_F(StageView, EmptyMapNameStillDrawsItsLabel) {
  StageFrame frame{};
  keepStageFrame(frame, world, world);
  drawDebugOverlay(frame, world);
  const auto texts = fake.callsOf("text");
  ASSERT_EQ(texts.size(), 6u);
  EXPECT_EQ(texts[0].text, "Life:0");
  EXPECT_EQ(texts[5].text, "test:");
}

}  // namespace
}  // namespace tess
