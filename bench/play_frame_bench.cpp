// One running play frame on stage 1: the player walking, eleven active enemy slots, the
// recording platform with recording switched off, on a small generated stage.
#include <benchmark/benchmark.h>

#include <memory>

#include <string>

#include "combat/enemy_setup.h"
#include "core/pad_bits.h"
#include "datafiles/chara_sheet.h"
#include "platform/recording/recording_backend.h"
#include "shell/play_frame.h"
#include "shell/world.h"
#include "stages/stage_files.h"
#include "view/play_view.h"

namespace {

using namespace tess;

constexpr int FloorRow = 30;
constexpr int FramesPerWalk = 1500;  // turn round before the map's edge

std::string generatedMap() {
  std::string map;
  for (int r = 0; r < 40; ++r) {
    std::string row(MapWidth, '0');
    if (r == FloorRow) row.assign(MapWidth, '1');
    if (r == FloorRow - 1)
      for (int c = 40; c < MapWidth; c += 60) row[c] = '3';  // a few sliding tiles on the way
    map += row + "\r\n";
  }
  return map;
}

std::string motion(int id, int vx, int cells) {
  return "[Motion]\r\nMotionID=" + std::to_string(id) +
         "\r\ngx=-16\r\ngy=-40\r\ngWidth=32\r\ngHeight=80\r\nx1=-10\r\ny1=-40\r\nx2=10\r\ny2=40\r\nanimpat=" +
         std::to_string(cells) + "\r\nvd=1\r\nvx=" + std::to_string(vx) +
         "\r\ngfile=media\\hero.png\r\nMotionTime=0\r\nNextMotionID=0\r\n[/Motion]\r\n";
}

void BM_RunningPlayFrame(benchmark::State& state) {
  RecordingBackend fake;
  fake.files["stage\\stage01.dat"] = generatedMap();
  fake.files["stage\\stage01pass.dat"] = "011\r\n111\r\n";
  fake.files["chara\\chara.dat"] =
      "[Chara]\r\n[Status]\r\nName=Tess\r\nMaxlife=100\r\n[/Status]\r\n" + motion(0, 0, 1) + motion(1, 4, 2) + "[/Chara]\r\n";
  installBackend(&fake);
  const auto own = std::make_unique<World>();
  World& world = *own;
  fillStageDefinitions(world);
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
  fake.recording = false;

  long frame = 0;
  for (auto _ : state) {
    world.padState.current = (frame / FramesPerWalk) % 2 == 0 ? PadRight : PadLeft;
    runPlayFrame(world);
    drawPicture(world);  // its picture, as a drawn pass draws it
    ++frame;
  }
  benchmark::DoNotOptimize(p.X);
}
BENCHMARK(BM_RunningPlayFrame);

}  // namespace
