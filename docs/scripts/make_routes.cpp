// Plays the shipped stages with the practised player of tests/data/newcomer.h (the newcomer test's
// player, answering at once) on the real game in process, and writes what it pressed as
// tessera-sim input scripts:
//   make_routes DATA route FILE           from the title through every stage to the last room
//   make_routes DATA stage N FILE         a test play of stage N (--stage N) to its door (in the
//                                         last room, which has none, a walk under its letters)
// (Build and run: docs/scripts/remake.sh --routes.)
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "../../tests/data/newcomer.h"
#include "core/pad_bits.h"
#include "platform/recording/recording_backend.h"
#include "shell/game.h"
#include "shell/test_play.h"
#include "shell/world.h"

namespace {

class HeldPad : public tess::RecordingBackend {
 public:
  int word = 0;
  int readPad() override { return word; }
};

std::string keysOf(int word) {
  if (word == 0) return "-";
  static const std::pair<int, const char*> names[] = {
      {tess::PadDown, "down"}, {tess::PadLeft, "left"},   {tess::PadRight, "right"},   {tess::PadUp, "up"},
      {tess::PadButton1, "z"}, {tess::PadButton2, "x"},   {tess::PadButton3, "c"},     {tess::PadPause, "esc"},
      {tess::PadMagic, "space"}};
  std::string s;
  for (auto [bit, name] : names)
    if (word & bit) s += (s.empty() ? "" : "+") + std::string(name);
  return s;
}

bool writeScript(const char* path, const std::string& header, const std::vector<int>& words) {
  std::FILE* out = std::fopen(path, "w");
  if (!out) return false;
  std::fputs(header.c_str(), out);
  for (std::size_t i = 0; i < words.size();) {
    std::size_t j = i;
    while (j < words.size() && words[j] == words[i]) ++j;
    std::fprintf(out, "%zu %s\n", j - i, keysOf(words[i]).c_str());
    i = j;
  }
  return std::fclose(out) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4 || (std::strcmp(argv[2], "stage") == 0 && argc < 5)) {
    std::fprintf(stderr, "usage: make_routes DATA route FILE | make_routes DATA stage N FILE\n");
    return 2;
  }
  const bool whole = std::strcmp(argv[2], "route") == 0;
  const int stage = whole ? 1 : std::atoi(argv[3]);
  const char* file = whole ? argv[3] : argv[4];
  HeldPad pad;
  pad.dataRoot = argv[1];
  pad.recording = false;
  tess::installBackend(&pad);
  const auto own = std::make_unique<tess::World>();
  tess::World& world = *own;
  tess::GameOptions options;
  options.fixedSeed = true;
  options.seed = 1;
  if (tess::startUpGame(options, world) != 0) return 1;
  if (!whole && !tess::startTestPlay(stage, false, 0, 0, world)) {
    std::fprintf(stderr, "make_routes: stage %d has no map\n", stage);
    return 1;
  }
  // the last room has no door: the route ends a while after the hero arrives there
  int last = 1;
  for (int n = 1; n < 10; ++n)
    if (world.stageDefinitions[n].MapFile[0] != 0) last = n;
  std::vector<int> words;
  const newcomer::Goal goal = whole ? newcomer::Goal([last](const tess::World& w) { return w.currentStage.StageNumber == last; })
                                    : newcomer::Goal([stage](const tess::World& w) { return w.currentStage.StageNumber != stage; });
  newcomer::Outcome o;
  if (whole || stage != last)
    o = newcomer::play(world, 1, newcomer::practised(), newcomer::everyStageHeading(), goal, pad.word, 60 * 60 * 20, whole,
                       &words);
  else
    o.cleared = true;  // the last room has no door
  // in the last room, a walk east to below its letters
  if (o.cleared && world.currentStage.StageNumber == last)
    newcomer::play(world, 1, newcomer::practised(), [](const tess::World&) { return 1; }, [](const tess::World& w) { return tess::player(w).X > 720.0f; },
                   pad.word, 600, false, &words);
  // a stage's test play must be clean; the whole route may lose a life or two late on (the
  // hero starts that stage again with full life)
  if (!o.cleared || (!whole && o.deaths != 0)) {
    std::fprintf(stderr, "make_routes: stuck in stage %d at (%.0f, %.0f) after %ld passes, %d deaths (what it pressed: %s.failed)\n",
                 world.currentStage.StageNumber, o.lastX, o.lastY, o.passes, o.deaths, file);
    writeScript((std::string(file) + ".failed").c_str(), "", words);
    return 1;
  }
  for (int k = 0; k < 90; ++k) words.push_back(0);
  std::string header = whole ? "# Every stage from the title to the last room, played by docs/scripts/make_routes (seed 1).\n"
                             : "# Stage " + std::to_string(stage) + " from its start to its door, played by docs/scripts/make_routes.\n";
  if (!writeScript(file, header, words)) return 1;
  std::fprintf(stderr, "%zu passes written to %s (%d deaths on the way)\n", words.size(), file, o.deaths);
  tess::shutDownGame();
  tess::installBackend(nullptr);
  return 0;
}
