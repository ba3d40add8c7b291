// The window program's own cost on a real display: passes run through the SDL window face with
// its pacing, as `tessera` runs them, at the title and in play. Counters: the process's CPU share
// and peak memory (from /proc), the present rate and the worst interval's distance from 1/60 s,
// and the time from the process's start to its first frame. Skipped without a display; run it
// under `xvfb-run -a`, and set TESSERA_PRESENT to measure either way (bench/window_cost.sh).
#include <benchmark/benchmark.h>

#include <memory>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/pad_bits.h"
#include "platform/replay/play_session.h"
#include "platform/sdl/sdl_backend.h"
#include "shell/game.h"
#include "shell/world.h"

namespace {

using namespace tess;
using Clock = std::chrono::steady_clock;

constexpr int MeasuredPasses = 600;  // ten seconds
constexpr int SettlePasses = 120;
constexpr double Frame = 1000.0 / 60.0;

// Into play (Start, three Heals, OK), then back and forth over stage 1 with jumps and blows.
int playWord(std::int64_t pass) {
  static const std::vector<int> start = [] {
    const std::pair<int, int> runs[] = {{3, 0}, {1, PadButton1}, {1, 0}, {1, PadButton1}, {1, 0}, {1, PadButton1},
                                        {1, 0}, {1, PadButton1}, {1, 0}, {1, PadUp}, {1, 0}, {1, PadButton1}, {20, 0}};
    std::vector<int> w;
    for (const auto& [n, word] : runs) w.insert(w.end(), n, word);
    return w;
  }();
  if (pass < static_cast<std::int64_t>(start.size())) return start[static_cast<std::size_t>(pass)];
  const std::int64_t t = (pass - static_cast<std::int64_t>(start.size())) % 240;
  if (t < 90) return PadRight | (t % 30 == 0 ? PadUp : 0);
  if (t < 100) return PadLeft | PadButton2;
  if (t < 200) return PadLeft | (t % 25 == 0 ? PadButton1 : 0);
  return 0;
}

// Every thread's processor time, to the nanosecond (/proc counts whole ticks of 10 ms, a tenth
// of a per cent over the ten seconds measured).
double processCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// Seconds since the process started, from its start time in /proc and the uptime.
double secondsSinceStart() {
  std::ifstream in("/proc/self/stat");
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::istringstream rest(all.substr(all.rfind(')') + 2));
  std::string field;
  long long start = 0;
  for (int i = 3; i <= 22 && rest >> field; ++i)
    if (i == 22) start = std::stoll(field);
  double uptime = 0;
  std::ifstream("/proc/uptime") >> uptime;
  return uptime - static_cast<double>(start) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double peakMegabytes() {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return 0;
}

bool firstFrameTaken = false;

void BM_WindowPasses(benchmark::State& state) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    state.SkipWithError("no display: run under xvfb-run -a");
    return;
  }
  const bool play = state.range(0) == 1;
  const auto own = std::make_unique<World>();
  World& world = *own;
  for (auto _ : state) {
    resetWorld(world);
    PlaySession session(1);
    if (play) session.playBack(playWord);
    SdlBackend backend(SdlBackend::Mode::Window, defaultDataRoot(nullptr));
    backend.attachSession(&session);
    installBackend(&backend);
    if (startUpGame(GameOptions{true, 1}, world) != 0) {
      state.SkipWithError("the window could not open");
      installBackend(nullptr);
      return;
    }
    runMainLoopPass(world);
    if (!firstFrameTaken) {
      firstFrameTaken = true;
      state.counters["first_frame_ms"] = secondsSinceStart() * 1000.0;
    }
    for (int i = 0; i < SettlePasses; ++i) runMainLoopPass(world);
    std::vector<double> presents;
    presents.reserve(MeasuredPasses + 1);
    const double cpu0 = processCpuSeconds();
    const auto t0 = Clock::now();
    presents.push_back(0);
    for (int i = 0; i < MeasuredPasses; ++i) {
      runMainLoopPass(world);
      presents.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    const double wall = presents.back() / 1000.0;
    const double cpu = processCpuSeconds() - cpu0;
    double worst = 0;
    for (std::size_t i = 1; i < presents.size(); ++i)
      worst = std::max(worst, std::abs(presents[i] - presents[i - 1] - Frame));
    state.counters["cpu_pct"] = 100.0 * cpu / wall;
    state.counters["hz"] = MeasuredPasses / wall;
    state.counters["worst_off_ms"] = worst;
    state.counters["peak_MB"] = peakMegabytes();
    shutDownGame();
    installBackend(nullptr);
  }
}
BENCHMARK(BM_WindowPasses)->ArgName("play")->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
