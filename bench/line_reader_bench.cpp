// The line reader over a character-sheet-sized file: straight from a byte buffer, through the
// platform's open/read/close, and with a small buffer that cuts every line.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/recording/recording_backend.h"

namespace {

// About the size and shape of a character sheet: sections, key=value lines, lists, Shift-JIS.
std::string sheetText(int motions) {
  // Five lines here and twelve more for each motion: 10 motions give 125 lines, 1000 give 12,005.
  std::string text = "[Chara]\r\nName=\x83\x65\x83\x58\x83\x67\r\nMaxlife=100\r\nDefence=3\r\nJump=18\r\n";
  for (int m = 0; m < motions; ++m) {
    text += "[Motion]\r\nID=" + std::to_string(m) + "\r\ngfile=media\\player.png\r\n";
    text += "gx=0\r\ngy=" + std::to_string(m * 64) + "\r\ngWidth=64\r\ngHeight=64\r\nanimpat=4\r\n";
    text += "AttackMotionDivTime=2,4,6,8,10,12,14,16\r\n";
    text += "AttackAreaTipX=10,12,14,16\r\nAttackAreaTipY=-4,-4,-2,0\r\n";
    // The space after \x67 is needed: a hex escape takes in every hex digit that follows it, and
    // the c of "comment" is one.
    text += "; \x83\x52\x83\x81\x83\x93\x83\x67 comment line that runs a little longer than the rest of them\r\n";
  }
  return text;
}

void BM_ReadLinesFromBuffer(benchmark::State& state) {
  const std::string text = sheetText(static_cast<int>(state.range(0)));
  const std::vector<unsigned char> bytes(text.begin(), text.end());
  char line[256];
  for (auto _ : state) {
    // Starting again at 0 makes each iteration read the whole text; readLineFrom moves pos on, and
    // a negative result ends the loop.
    std::size_t pos = 0;
    int lines = 0;
    while (tess::readLineFrom(bytes, pos, line, sizeof line) >= 0) ++lines;
    benchmark::DoNotOptimize(lines);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_ReadLinesFromBuffer)->Arg(10)->Arg(1000);

void BM_ReadLinesCutBySmallBuffer(benchmark::State& state) {
  const std::string text = sheetText(100);
  const std::vector<unsigned char> bytes(text.begin(), text.end());
  // A short line such as gx=0 still fits in 16 bytes, but the AttackMotionDivTime line is 39
  // characters long and cannot come back whole.
  char line[16];
  for (auto _ : state) {
    std::size_t pos = 0;
    int lines = 0;
    while (tess::readLineFrom(bytes, pos, line, sizeof line) >= 0) ++lines;
    benchmark::DoNotOptimize(lines);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_ReadLinesCutBySmallBuffer);

void BM_ReadSheetThroughPlatform(benchmark::State& state) {
  tess::RecordingBackend fake;
  fake.recording = false;
  // The name is the map's key, so openFile and the size lookup at the end have to spell it the
  // same way.
  fake.files["chara\\chara.dat"] = sheetText(10);
  tess::installBackend(&fake);
  char line[256];
  for (auto _ : state) {
    // Opening inside the loop counts the open and close in the measured time and starts each
    // iteration at the file's first line.
    const int f = tess::openFile("chara\\chara.dat");
    int lines = 0;
    while (tess::readLine(line, sizeof line, f) >= 0) ++lines;
    tess::closeFile(f);
    benchmark::DoNotOptimize(lines);
  }
  // The backend is a local object, so it is uninstalled before the function returns and destroys
  // it.
  tess::installBackend(nullptr);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(fake.files["chara\\chara.dat"].size()));
}
BENCHMARK(BM_ReadSheetThroughPlatform);

}  // namespace
