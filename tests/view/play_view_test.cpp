// The play picture: its draw order, the clean view, the stage as the frame began (the camera
// before it moved, the overlay before the bookkeeping, the stage a door left) under the sprites
// as the frame left them, and a world left byte for byte as it was by the drawing.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "characters/motion_playback.h"
#include "core/pad_bits.h"
#include "view/play_view.h"
#include "../support/play_fixture.h"

namespace tess {
namespace {

using PlayView = PlayFrameTest;

TEST_F(PlayView, DrawOrderIsBackgroundTilesOverlayEnemiesPlayerWeaponBoxes) {
  Chara& p = player(world);
  ThrownWeapon& w = p.Weapons[0];
  w.MotionTable[0].CellCount = 1;
  loadMotionSheet(w.MotionTable[0]);
  w.Alive = 1;
  w.Facing = 1;
  w.Body.left = 100.0f;
  world.playRunning = 0;  // the picture is drawn also while paused
  fake.forget();
  drawnFrame();

  const int background = world.currentStage.BackgroundImage;
  std::set<int> tiles;
  for (int code = 1; code <= 3; ++code) tiles.insert(world.currentStage.TileAttrs[code].Image);
  const std::set<int> enemies = handlesOf("media\\teki.bmp");
  const std::set<int> boss = handlesOf("media\\boss01.bmp");
  const std::set<int> hero = handlesOf("media\\hero0.png");
  const int weapon = w.MotionTable[0].Images[0];

  // the sequence of kinds, with runs of one kind folded into one
  std::string order;
  for (const RecordedCall& c : fake.calls) {
    char kind = 0;
    if (c.op == "image" && c.handle == background) kind = 'B';
    else if (c.op == "image" && tiles.count(c.handle)) kind = 'T';
    else if (c.op == "text") kind = 'o';
    else if (c.op == "image" && (enemies.count(c.handle) || boss.count(c.handle))) kind = 'E';
    else if ((c.op == "image" || c.op == "mirrored") && hero.count(c.handle)) kind = 'P';
    else if (c.op == "image" && c.handle == weapon) kind = 'W';
    else if (c.op == "box") kind = 'b';
    else continue;
    if (order.empty() || order.back() != kind) order += kind;
  }
  // the overlay's text and the attack boxes belong to other parts of the frame; where they
  // draw, it is between the tiles and the enemies, and last
  std::string withoutOptional;
  for (char k : order)
    if (k != 'o' && k != 'b') withoutOptional += k;
  EXPECT_EQ(withoutOptional, "BTEPW");
  const auto firstEnemy = order.find('E');
  const auto lastTile = order.rfind('T');
  for (std::size_t i = 0; i < order.size(); ++i) {
    if (order[i] == 'o') {
      EXPECT_TRUE(i > lastTile && i < firstEnemy) << order;
    }
    if (order[i] == 'b') {
      EXPECT_GT(i, order.find('W')) << order;
    }
  }
}

TEST_F(PlayView, StageWithoutBackgroundOrEnemiesDrawsTheTilesAndThePlayer) {
  world.currentStage.BackgroundImage = 0;
  world.currentStage.ActiveCount = 0;
  fake.forget();
  drawnFrame();
  const auto draws = fake.callsOf("image");
  ASSERT_FALSE(draws.empty());
  EXPECT_EQ(draws[0].handle, world.currentStage.TileAttrs[1].Image);
  EXPECT_EQ(draws.back().handle, player(world).MotionTable[0].Images[0]);
}

// The clean view leaves out the overlay's six lines and the red attack boxes, and nothing else:
// the same frames, played again from the same start in the clean view, draw every other call
// the same, in the same order, and play the same.
TEST_F(PlayView, TheCleanViewLeavesOutOnlyTheOverlayAndTheAttackBoxes) {
  const Colour red = makeColour(255, 0, 0);
  const int pads[] = {0, PadRight, PadRight, PadRight | PadButton1, PadRight, 0, PadLeft, PadLeft | PadUp, PadLeft, 0};
  auto play = [&](bool clean) {
    const auto files = fake.files;
    fake = RecordingBackend{};
    fake.files = files;
    fake.clean = clean;
    SetUp();
    std::vector<std::vector<RecordedCall>> frames;
    for (int i = 0; i < 40; ++i) {
      fake.forget();
      drawnFrame(pads[i / 4]);
      frames.push_back(fake.calls);
    }
    return std::pair{frames, std::pair{player(world).X, player(world).Y}};
  };
  const auto [full, fullAt] = play(false);
  const auto [clean, cleanAt] = play(true);
  EXPECT_EQ(cleanAt, fullAt) << "the view changes no play";
  auto same = [](const RecordedCall& a, const RecordedCall& b) {
    return a.op == b.op && a.x == b.x && a.y == b.y && a.x2 == b.x2 && a.y2 == b.y2 && a.handle == b.handle &&
           a.flag == b.flag && a.colour == b.colour && a.text == b.text;
  };
  for (std::size_t f = 0; f < full.size(); ++f) {
    std::vector<RecordedCall> kept;
    int texts = 0, boxes = 0;
    for (const RecordedCall& c : full[f]) {
      if (c.op == "text") ++texts;
      else if (c.op == "box" && c.colour == red) ++boxes;
      else kept.push_back(c);
    }
    EXPECT_EQ(texts, 6) << "frame " << f << ": the overlay's lines";
    EXPECT_GE(boxes, 1) << "frame " << f << ": the attack boxes";
    ASSERT_EQ(clean[f].size(), kept.size()) << "frame " << f;
    for (std::size_t i = 0; i < kept.size(); ++i)
      ASSERT_TRUE(same(clean[f][i], kept[i])) << "frame " << f << ", call " << i << ": " << clean[f][i].op << " against " << kept[i].op;
  }
}

// The drawing reads the world and changes none of it, in every state of play it draws: the
// world after the picture is the world before, byte for byte.
TEST_F(PlayView, DrawingLeavesTheWorldByteForByteAsItWas) {
  auto copy = std::make_unique<World>();
  auto same = [&] {
    std::memcpy(static_cast<void*>(copy.get()), static_cast<const void*>(&world), sizeof(World));
    drawPicture(world);
    return std::memcmp(static_cast<const void*>(copy.get()), static_cast<const void*>(&world), sizeof(World)) == 0;
  };
  Chara& p = player(world);
  EXPECT_TRUE(same()) << "before any frame";
  land();
  for (int pad : {int{PadRight}, PadRight | PadButton1, int{PadLeft}, 0}) {
    frame(pad);
    EXPECT_TRUE(same()) << pad;
  }
  p.Facing = 0;  // a facing not yet settled
  p.Weapons[0].Alive = 1;
  p.Weapons[0].Facing = 5;
  EXPECT_TRUE(same()) << "unsettled facings";
  frame(PadPause);
  ASSERT_EQ(world.shown.pause, 1);
  EXPECT_TRUE(same()) << "the pause menu";
  frame();
  frame(PadButton1);
  ASSERT_EQ(world.shown.pauseChild, ShownStatus);
  EXPECT_TRUE(same()) << "the status screen over it";
}

// A scrolling frame: the tiles stand where the camera was as the frame began, the markers where
// it is after the update, the player where the camera's update put it.
TEST_F(PlayView, TheTilesUseTheCameraTheFrameBeganWithAndTheSpritesTheMovedOne) {
  world.currentStage.ActiveCount = 0;
  world.currentStage.EventCount = 1;
  world.currentStage.Events[0] = EventRecord{.Left = 600, .Top = 100, .Right = 632, .Bottom = 132, .Image = 99};
  land();
  for (int i = 0; i < 150 && world.camera.X == world.frame.stage.camera.X; ++i) frame(PadRight);
  const int before = world.frame.stage.camera.X;
  const int after = world.camera.X;
  ASSERT_NE(before, after) << "the camera never moved";
  fake.forget();
  drawPlay(world);
  const Chara& p = player(world);
  int tiles = 0, markers = 0, sprites = 0;
  for (const RecordedCall& c : fake.calls) {
    if (c.op == "image" && c.handle == world.currentStage.TileAttrs[1].Image && c.y == FloorRow * TileSize) {
      EXPECT_EQ(c.x % TileSize, -(before % TileSize)) << c.x;
      ++tiles;
    } else if (c.op == "image" && c.handle == 99) {
      EXPECT_EQ(c.x, 600 - after);
      ++markers;
    } else if (c.handle == animationImage(p)) {
      EXPECT_EQ(c.x, p.ScreenX);  // placed by the camera's update
      ++sprites;
    }
  }
  EXPECT_EQ(tiles, WindowColumns);
  EXPECT_EQ(markers, 1);
  EXPECT_EQ(sprites, 1);
}

// The overlay shows the player as the frame began: a life above the maximum before the
// bookkeeping cuts it, then the cut life the next frame.
TEST_F(PlayView, TheOverlayShowsThePlayerAsTheFrameBegan) {
  player(world).Life = 150;
  auto lifeLine = [&] {
    fake.forget();
    drawPlay(world);
    const auto texts = fake.callsOf("text");
    return texts.empty() ? std::string() : texts[0].text;
  };
  frame();
  EXPECT_EQ(player(world).Life, 100);
  EXPECT_EQ(lifeLine(), "Life:150");
  frame();
  EXPECT_EQ(lifeLine(), "Life:100");
}

// The frame a door is taken in shows the stage left (its background, its tiles under the camera
// as the frame began) under the player already in the new stage; the next frame the new stage.
TEST_F(PlayView, TheDoorsFrameShowsTheStageLeftAndTheNextFrameTheNewOne) {
  std::string map2;
  for (int r = 0; r < 17; ++r) map2 += std::string(30, r == 5 ? '2' : '0') + "\r\n";
  fake.files["stage\\stage0102.dat"] = map2;
  world.stageDefinitions[2].BackgroundImage = loadImage("media\\bg_image02.jpg");
  land();
  const int oldBackground = world.currentStage.BackgroundImage;
  const int oldFloor = world.currentStage.TileAttrs[1].Image;
  EventRecord& door = world.currentStage.Events[0];
  world.currentStage.EventCount = 1;
  door = EventRecord{};
  door.Left = door.Top = -10000;
  door.Right = door.Bottom = 10000;
  door.EventType_Move = 1;
  door.ChangeStageX = 3;
  door.ChangeStageY = 2;
  door.ChangeStageNumber = 2;
  frame();
  ASSERT_EQ(world.currentStage.StageNumber, 2);
  auto drawn = [&] {
    fake.forget();
    drawPlay(world);
    std::vector<std::pair<int, int>> out;  // handle, y of each image
    for (const RecordedCall& c : fake.callsOf("image")) out.emplace_back(c.handle, c.y);
    return out;
  };
  const auto doorFrame = drawn();
  ASSERT_FALSE(doorFrame.empty());
  EXPECT_EQ(doorFrame[0].first, oldBackground);
  int oldTiles = 0;
  for (const auto& [handle, y] : doorFrame)
    if (handle == oldFloor) {
      EXPECT_EQ(y, FloorRow * TileSize);
      ++oldTiles;
    }
  EXPECT_EQ(oldTiles, WindowColumns);
  frame();
  const auto next = drawn();
  ASSERT_FALSE(next.empty());
  EXPECT_EQ(next[0].first, world.stageDefinitions[2].BackgroundImage);
  int newTiles = 0;
  for (const auto& [handle, y] : next)
    if (handle == world.currentStage.TileAttrs[2].Image && y == 5 * TileSize) ++newTiles;
  EXPECT_EQ(newTiles, WindowColumns);
}

}  // namespace
}  // namespace tess
