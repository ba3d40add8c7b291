// One running play frame on stage 1: the player walking, eleven active enemy slots, the
// recording platform with recording switched off, on a small generated stage.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "../tests/support/play_start.h"
#include "core/pad_bits.h"
#include "platform/recording/recording_backend.h"
#include "shell/play_frame.h"
#include "shell/world.h"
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

void BM_RunningPlayFrame(benchmark::State& state) {
  RecordingBackend fake;
  fake.files["stage\\stage01.dat"] = generatedMap();
  fake.files["stage\\stage01pass.dat"] = "011\r\n111\r\n";
  fake.files["chara\\chara.dat"] = SheetFile;
  installBackend(&fake);
  const auto own = std::make_unique<World>();
  World& world = *own;
  beginStageOne(world);
  fake.recording = false;

  long frame = 0;
  for (auto _ : state) {
    world.padState.current = (frame / FramesPerWalk) % 2 == 0 ? PadRight : PadLeft;
    runPlayFrame(world);
    drawPicture(world);  // its picture, as a drawn pass draws it
    ++frame;
  }
  benchmark::DoNotOptimize(player(world).X);
}
BENCHMARK(BM_RunningPlayFrame);

}  // namespace
