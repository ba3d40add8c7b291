// The play frame: its draw order, the world update only while play runs, the order of the
// player's steps as they show in a frame (landing, walking with the camera, the anchor shift),
// the sprite drawing, and no allocation during a frame.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "combat/enemy_setup.h"
#include "core/pad_bits.h"
#include "datafiles/chara_sheet.h"
#include "platform/recording/recording_backend.h"
#include "shell/play_frame.h"
#include "shell/world.h"
#include "stages/stage_files.h"
#include "../support/world_fixture.h"

namespace {
std::atomic<long> allocations{0};
}  // namespace

// The counting allocator hands malloc's memory to new and back to free in delete; GCC's
// optimiser cannot see that the pair matches once the calls are inlined.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace tess {
namespace {

constexpr int FloorRow = 10;  // floor top at y 320

const char* const SheetFile =
    "[Chara]\r\n[Status]\r\nName=Tess\r\nMaxlife=100\r\nJump=20\r\n[/Status]\r\n"
    "[Motion]\r\nMotionID=0\r\ngx=-16\r\ngy=-40\r\ngWidth=32\r\ngHeight=80\r\nx1=-10\r\ny1=-40\r\nx2=10\r\n"
    "y2=40\r\nanimpat=1\r\nvd=1\r\nvx=0\r\ngfile=media\\hero0.png\r\nMotionTime=0\r\nNextMotionID=0\r\n[/Motion]\r\n"
    "[Motion]\r\nMotionID=1\r\ngx=-16\r\ngy=-40\r\ngWidth=32\r\ngHeight=80\r\nx1=-10\r\ny1=-40\r\nx2=10\r\n"
    "y2=40\r\nanimpat=2\r\nvd=1\r\nvx=4\r\ngfile=media\\hero1.png\r\nMotionTime=0\r\nNextMotionID=0\r\n[/Motion]\r\n"
    "[Motion]\r\nMotionID=3\r\ngx=-16\r\ngy=-40\r\ngWidth=32\r\ngHeight=80\r\nx1=-10\r\ny1=-40\r\nx2=10\r\n"
    "y2=46\r\ncenterx=4\r\ncentery=-6\r\nanimpat=1\r\nvd=1\r\nvx=0\r\ngfile=media\\hero3.png\r\nMotionTime=0\r\n"
    "NextMotionID=0\r\n[/Motion]\r\n[/Chara]\r\n";

class PlayFrame : public WorldTest {
protected:
  RecordingBackend fake;

  void SetUp() override {
    installBackend(&fake);
    resetWorld(world);
    std::string map;
    for (int r = 0; r < 40; ++r) map += std::string(120, r == FloorRow ? '1' : '0') + "\r\n";
    fake.files["stage\\stage01.dat"] = map;
    fake.files["stage\\stage01pass.dat"] = "011\r\n111\r\n";
    fake.files["chara\\chara.dat"] = SheetFile;
    fillStageDefinitions(world);
    world.stageDefinitions[1].BackgroundImage = loadImage("media\\bg_image01.jpg");
    readCharaSheet(world, world);
    loadMotionSheets(world);
    Chara& p = player(world);
    p.Life = p.Maxlife;
    p.Alive = 1;
    p.Facing = 1;
    world.currentStage = world.stageDefinitions[1];
    placePlayerAtStart(world, world);
    startStage(world, world);
    world.playStarted = 1;
    world.playRunning = 1;
  }

  void frame(int pad = 0) {
    world.padState.current = pad;
    runPlayFrame(world);
  }
  // Runs frames until the player stands on the floor.
  void land() {
    for (int i = 0; i < 60 && !(player(world).SpeedY == 0 && player(world).Body.bottom == 320.0f); ++i) frame();
    ASSERT_FLOAT_EQ(player(world).Body.bottom, 320.0f);
  }
  std::set<int> handlesOf(const std::string& path) {
    std::set<int> out;
    for (const auto& [h, p] : fake.imagePaths)
      if (p.rfind(path + "#", 0) == 0 || p == path) out.insert(h);
    return out;
  }
};

TEST_F(PlayFrame, DrawOrderIsBackgroundTilesOverlayEnemiesPlayerWeaponBoxes) {
  Chara& p = player(world);
  ThrownWeapon& w = p.Weapons[0];
  w.MotionTable[0].CellCount = 1;
  loadMotionSheet(w.MotionTable[0]);
  w.Alive = 1;
  w.Facing = 1;
  w.Body.left = 100.0f;
  world.playRunning = 0;  // the picture is drawn also while paused
  fake.forget();
  frame();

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

TEST_F(PlayFrame, WorldStandsStillUnlessBothFlagsAreExactlyOne) {
  frame();
  const Chara before = player(world);
  const Camera cam = world.camera;
  const float enemyY = enemy(world, 0).Y;
  struct Flags { int started, running; };
  for (Flags f : {Flags{1, 0}, Flags{0, 1}, Flags{2, 1}, Flags{1, 2}}) {
    world.playStarted = f.started;
    world.playRunning = f.running;
    fake.forget();
    frame(PadRight);
    EXPECT_FLOAT_EQ(player(world).Y, before.Y);
    EXPECT_FLOAT_EQ(player(world).X, before.X);
    EXPECT_EQ(player(world).SpeedY, before.SpeedY);
    EXPECT_EQ(world.camera.X, cam.X);
    EXPECT_FLOAT_EQ(enemy(world, 0).Y, enemyY);
    EXPECT_FALSE(fake.callsOf("image").empty());  // still drawn
  }
}

TEST_F(PlayFrame, LandingFrameEndsWithGravityAndTheNextFrameZeroesIt) {
  Chara& p = player(world);
  p.Y = 275.0f;  // box bottom 315, falling 10: lands on the floor at 320 within this frame
  p.SpeedY = 10;
  frame();
  EXPECT_FLOAT_EQ(p.Body.bottom, 320.0f);
  EXPECT_FLOAT_EQ(p.Y, 280.0f);
  EXPECT_EQ(p.SnapDistance, 5);
  EXPECT_EQ(p.SpeedY, Gravity);
  frame();
  EXPECT_EQ(p.SpeedY, 0);
  EXPECT_FLOAT_EQ(p.Y, 280.0f);
}

TEST_F(PlayFrame, WalkingRightTheCameraFollowsPastItsThreshold) {
  // nobody in the way
  world.currentStage.ActiveCount = 0;
  for (int i = 0; i < EnemySlotCount; ++i) {
    enemy(world, i).Life = 0;
    enemy(world, i).Alive = 0;
  }
  land();
  Chara& p = player(world);
  frame(PadRight);  // the default motion is done: control takes the walk now
  ASSERT_EQ(p.PrevMotionID, 1);
  ASSERT_EQ(p.SpeedX, 4);
  float x = p.X;
  int scrolled = 0;
  for (int i = 0; i < 150; ++i) {
    const int screenBefore = p.ScreenX;
    const int camBefore = world.camera.X;
    frame(PadRight);
    EXPECT_FLOAT_EQ(p.X, x + 4.0f) << i;
    x = p.X;
    // the camera uses the speed set by this frame's control and the screen x of the last step
    const bool scrolls = p.Body.left - 4.0f >= 256.0f && screenBefore + 4 > 384;
    EXPECT_EQ(world.camera.X - camBefore, scrolls ? 4 : 0) << i;
    scrolled += scrolls;
    EXPECT_LE(p.ScreenX, 389);
  }
  EXPECT_GT(scrolled, 10);
  EXPECT_EQ(world.camera.Y, 0);
}

TEST_F(PlayFrame, AnchorShiftHappensInTheFrameOfTheChangeOnly) {
  land();
  Chara& p = player(world);
  frame();  // default motion now done
  const float x = p.X;
  frame(PadDown);
  EXPECT_EQ(p.PrevMotionID, 3);
  EXPECT_FLOAT_EQ(p.X, x + 4.0f);
  frame(PadDown);
  EXPECT_FLOAT_EQ(p.X, x + 4.0f);
}

TEST_F(PlayFrame, EnemiesAreDrawnWhileAliveAndOnlyForActiveSlots) {
  world.camera = Camera{100, 10};
  enemy(world, 0).DrawX = 300;
  enemy(world, 0).DrawY = 50;
  enemy(world, 1).Life = 0;
  fake.forget();
  drawEnemies(world);
  const auto draws = fake.callsOf("image");
  ASSERT_EQ(draws.size(), 10u);  // slots 0 and 2..10
  EXPECT_EQ(draws[0].x, 200);
  EXPECT_EQ(draws[0].y, 40);
  EXPECT_EQ(draws[0].handle, enemy(world, 0).MotionTable[0].Images[0]);
  EXPECT_EQ(draws.back().handle, enemy(world, 10).MotionTable[0].Images[0]);

  world.currentStage.ActiveCount = 0;
  fake.forget();
  drawEnemies(world);
  EXPECT_TRUE(fake.callsOf("image").empty());
}

TEST_F(PlayFrame, PlayerSpriteCellAndFacing) {
  Chara& p = player(world);
  p.CurrentMotion = p.MotionTable[1];  // two cells
  p.ScreenX = 70;
  p.ScreenY = 80;
  struct Case { int counter; int facing; const char* op; int cell; int facingAfter; };
  const Case cases[] = {{4, 1, "image", 0, 1}, {5, 1, "image", 1, 1}, {9, -1, "mirrored", 1, -1},
                        {10, 0, "mirrored", 0, -1}, {3, 7, "mirrored", 0, -1}};
  for (const Case& k : cases) {
    p.CurrentMotion.AnimCounter = k.counter;
    p.Facing = k.facing;
    fake.forget();
    drawPlayerSprite(world);
    ASSERT_EQ(fake.calls.size(), 1u);
    EXPECT_EQ(fake.calls[0].op, k.op);
    EXPECT_EQ(fake.calls[0].x, 70);
    EXPECT_EQ(fake.calls[0].y, 80);
    EXPECT_EQ(fake.calls[0].handle, p.MotionTable[1].Images[k.cell]);
    EXPECT_EQ(p.Facing, k.facingAfter);
  }
}

TEST_F(PlayFrame, WeaponSpriteAtItsBoxMinusTheCamera) {
  ThrownWeapon& w = player(world).Weapons[0];
  w.MotionTable[0].CellCount = 2;
  loadMotionSheet(w.MotionTable[0]);
  w.CurrentMotion = w.MotionTable[0];
  w.CurrentMotion.AnimCounter = 7;  // always the first cell all the same
  w.Body.left = 120.9f;
  w.Body.top = 30.5f;
  world.camera = Camera{100, 40};
  fake.forget();
  drawWeaponSprite(world);
  EXPECT_TRUE(fake.calls.empty());  // not flying
  w.Alive = 1;
  w.Facing = 3;
  drawWeaponSprite(world);
  ASSERT_EQ(fake.calls.size(), 1u);
  EXPECT_EQ(fake.calls[0].op, "mirrored");
  EXPECT_EQ(fake.calls[0].x, 20);
  EXPECT_EQ(fake.calls[0].y, -9);
  EXPECT_EQ(fake.calls[0].handle, w.MotionTable[0].Images[0]);
  EXPECT_EQ(w.Facing, -1);
}

TEST_F(PlayFrame, StageWithoutBackgroundOrEnemiesDrawsTheTilesAndThePlayer) {
  world.currentStage.BackgroundImage = 0;
  world.currentStage.ActiveCount = 0;
  fake.forget();
  frame();
  const auto draws = fake.callsOf("image");
  ASSERT_FALSE(draws.empty());
  EXPECT_EQ(draws[0].handle, world.currentStage.TileAttrs[1].Image);
  EXPECT_EQ(draws.back().handle, player(world).MotionTable[0].Images[0]);
}

// The clean view leaves out the overlay's six lines and the red attack boxes, and nothing else:
// the same frames, played again from the same start in the clean view, draw every other call
// the same, in the same order, and play the same.
TEST_F(PlayFrame, TheCleanViewLeavesOutOnlyTheOverlayAndTheAttackBoxes) {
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
      frame(pads[i / 4]);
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

// Draws nothing: the recording face builds a record (and its text) for every call even with
// recording off, and that is not the game's own doing.
class SilentBackend : public RecordingBackend {
public:
  void drawImage(int, int, int, int, bool) override {}
  void drawBox(int, int, int, int, Colour) override {}
  void drawText(int, int, const char*, Colour, int) override {}
};

TEST_F(PlayFrame, NoAllocationDuringARunningFrame) {
  land();
  frame(PadRight);
  SilentBackend silent;
  installBackend(&silent);
  const long before = allocations.load();
  for (int i = 0; i < 30; ++i) frame(PadRight);
  EXPECT_EQ(allocations.load(), before);
}

}  // namespace
}  // namespace tess
