// The enemies' look-ahead: eleven walking enemy slots deciding their motion every frame, each
// running up to twelve probe frames over the tiles.
#include <benchmark/benchmark.h>

#include <memory>

#include <cstring>

#include "characters/enemy_behaviour.h"
#include "characters/tile_collision.h"
#include "platform/recording/recording_backend.h"
#include "shell/game.h"
#include "shell/world.h"

namespace {

// Times the look-ahead at two scales: a whole updateEnemies call over all the slots, and a single
// probeDiesAhead call for slot 0. Both benchmarks install a recording backend with recording off,
// then build the same world through setUpWalkers before the timed loop starts. The random seed is
// fixed, so each benchmark begins from the same state.
constexpr int WalkingSlots = 11;
constexpr int FloorRow = 10;

void setUpWalkers(tess::World& world) {
  using namespace tess;
  resetWorld(world);
  seedRandom(world.random, 1);
  StageInfo& s = world.currentStage;
  s.ActiveCount = WalkingSlots;
  for (TileAttr& a : s.TileAttrs) a = TileAttr{'0', 0, 0, -1};
  s.TileAttrs[1].PassCode = '1';
  s.TileAttrs[2].Damage = 1000;
  std::memset(world.TileMap, '0', sizeof world.TileMap);
  for (int c = 0; c < MapWidth; ++c) world.TileMap[FloorRow][c] = '1';
  // Columns 0, 9, 18 and so on, in the row just above the floor; the tile's 1000 damage is five
  // times a walker's Life of 200.
  for (int c = 0; c < MapWidth; c += 9) world.TileMap[FloorRow - 1][c] = '2';  // lava now and then
  for (int i = 0; i < WalkingSlots; ++i) {
    Chara& e = enemy(world, i);
    Motion walk{};
    walk.BodyOffset.left = -20;
    walk.BodyOffset.top = -50;
    walk.BodyOffset.right = 20;
    walk.BodyOffset.bottom = 50;
    walk.SpeedRule = 1;
    walk.SpeedForward = 3;
    walk.Replaceable = 1;
    // Must come after the offsets are set and before the copies below, so that the whole table and
    // CurrentMotion carry its result.
    updateMotionSize(walk);
    for (Motion& m : e.MotionTable) m = walk;
    e.CurrentMotion = walk;
    e.MotionID = e.PrevMotionID = 1;
    e.AIEnabled = 1;
    e.Alive = 1;
    e.Life = 200;
    e.Facing = -1;
    e.X = static_cast<float>(i * 330 + 380);
    // The bottom offset of 50 puts the feet on the floor row's top edge; X runs from 380 for slot
    // 0 to 3680 for slot 10.
    e.Y = static_cast<float>(FloorRow * TileSize - 50);
    updateBodyBox(e);
  }
}

void BM_ElevenEnemiesDecide(benchmark::State& state) {
  tess::RecordingBackend fake;
  fake.recording = false;
  tess::installBackend(&fake);
  const auto own = std::make_unique<tess::World>();
  tess::World& world = *own;
  setUpWalkers(world);
  // The world is not reset between iterations, so each update goes on from where the last one left
  // the enemies.
  for (auto _ : state) {
    tess::updateEnemies(world, world, world);
    benchmark::DoNotOptimize(world.probe.Life);
  }
}
BENCHMARK(BM_ElevenEnemiesDecide);

void BM_OneLookAhead(benchmark::State& state) {
  tess::RecordingBackend fake;
  fake.recording = false;
  tess::installBackend(&fake);
  const auto own = std::make_unique<tess::World>();
  tess::World& world = *own;
  setUpWalkers(world);
  const tess::Chara& e = tess::enemy(world, 0);
  for (auto _ : state) benchmark::DoNotOptimize(tess::probeDiesAhead(e, 11, world, world));
}
BENCHMARK(BM_OneLookAhead);

}  // namespace
