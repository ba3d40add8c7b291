// The play frame's update: the world update only while play runs, the order of the player's
// steps as they show in a frame (landing, walking with the camera, the anchor shift), the facings
// settled for the sprites, and no allocation during a frame.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <iterator>
#include <memory>
#include <cstdlib>
#include <new>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/pad_bits.h"
#include "shell/game.h"
#include "../support/play_fixture.h"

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

using PlayFrame = PlayFrameTest;

TEST_F(PlayFrame, WorldStandsStillUnlessBothFlagsAreSet) {
  frame();
  const Chara before = player(world);
  const Camera cam = world.camera;
  const float enemyY = enemy(world, 0).Y;
  struct Flags { bool started, running; };
  for (Flags f : {Flags{true, false}, Flags{false, true}, Flags{false, false}}) {
    world.playStarted = f.started;
    world.playRunning = f.running;
    fake.forget();
    frame(PadRight);
    EXPECT_FLOAT_EQ(player(world).Y, before.Y);
    EXPECT_FLOAT_EQ(player(world).X, before.X);
    EXPECT_EQ(player(world).SpeedY, before.SpeedY);
    EXPECT_EQ(world.camera.X, cam.X);
    EXPECT_FLOAT_EQ(enemy(world, 0).Y, enemyY);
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

// Any facing but 1 is left (-1) after a frame, paused or running, for the player always and for
// the weapon while it flies; a grounded weapon keeps its facing.
TEST_F(PlayFrame, FacingsAreSettledEveryFrame) {
  Chara& p = player(world);
  ThrownWeapon& w = p.Weapons[0];
  struct Case { int running, facing, weaponAlive, want, weaponWant; };
  const Case cases[] = {{0, 1, 1, 1, 1}, {0, 0, 1, -1, -1}, {0, 7, 0, -1, 7}, {0, -1, 1, -1, -1}, {1, 3, 0, -1, 3}};
  for (const Case& k : cases) {
    world.playRunning = k.running;
    p.Facing = k.facing;
    w.Facing = k.facing;
    w.Alive = k.weaponAlive;
    w.Life = 100;
    frame();
    EXPECT_EQ(p.Facing, k.want) << k.facing;
    if (w.Alive != 0 || k.weaponAlive == 0) {
      EXPECT_EQ(w.Facing, k.weaponWant) << k.facing;
    }
  }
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

// A pass without its picture (the runner's --no-render) calls no draw at all, not even the clear
// and the flip, and plays exactly as a drawn pass: two copies of a world, one drawn and one not,
// stay equal byte for byte through play, the pause menu and its status screen.
class PadBackend : public RecordingBackend {
public:
  int pad = 0;
  int readPad() override { return pad; }
};

TEST_F(PlayFrame, APassWithoutItsPictureDrawsNothingAndPlaysTheSame) {
  land();
  world.GameState = StatePlay;
  auto undrawn = std::make_unique<World>();
  std::memcpy(static_cast<void*>(undrawn.get()), static_cast<const void*>(&world), sizeof(World));
  PadBackend drawnFace, undrawnFace;
  const int pads[] = {PadRight, PadRight, PadRight | PadButton1, PadLeft, PadPause, 0, PadButton1, 0, PadPause, 0,
                      PadPause, 0, PadPause, PadLeft | PadUp, 0};
  auto drawOps = [](const RecordingBackend& face) {
    int n = 0;
    for (const RecordedCall& c : face.calls)
      if (c.op == "box" || c.op == "text" || c.op == "image" || c.op == "mirrored" || c.op == "clear" ||
          c.op == "present")
        ++n;
    return n;
  };
  for (int i = 0; i < 60; ++i) {
    const int pad = pads[i % std::size(pads)];
    drawnFace.pad = undrawnFace.pad = pad;
    installBackend(&drawnFace);
    ASSERT_TRUE(runMainLoopPass(world));
    installBackend(&undrawnFace);
    ASSERT_TRUE(runMainLoopPass(*undrawn, PassPicture::NotDrawn));
    ASSERT_EQ(std::memcmp(static_cast<const void*>(undrawn.get()), static_cast<const void*>(&world), sizeof(World)), 0)
        << "pass " << i;
  }
  EXPECT_EQ(drawOps(undrawnFace), 0);
  EXPECT_GT(drawOps(drawnFace), 60);
  installBackend(&fake);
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
