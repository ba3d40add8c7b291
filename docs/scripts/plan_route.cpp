// Finds a pad script that plays stage 1 from the title to the warden's hall, fells the warden
// and walks through the exit door into stage 2, by a beam search over short held-key moves on
// the real game in process; writes it as a tessera-sim input script. (Build: docs/scripts/remake.sh)
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "characters/tile_collision.h"
#include "core/pad_bits.h"
#include "platform/recording/recording_backend.h"
#include "shell/game.h"
#include "shell/world.h"

namespace {

// The planner's one world, which it saves and puts back as it searches.
const std::unique_ptr<tess::World> ownWorld = std::make_unique<tess::World>();
tess::World& world = *ownWorld;

constexpr int Up = tess::PadUp, Left = tess::PadLeft, Right = tess::PadRight, Z = tess::PadButton1,
              X = tess::PadButton2, Magic = tess::PadMagic;

class HeldPad : public tess::RecordingBackend {
public:
  int word = 0;
  int readPad() override { return word; }
};

HeldPad pad;
std::vector<int> played;  // every pass's pad word from the first pass on

bool step(int word) {
  pad.word = word;
  played.push_back(word);
  return tess::runMainLoopPass(world);
}

// A move: pad words held for so many passes, in order.
struct Move {
  const char* name;
  std::vector<std::pair<int, int>> holds;  // (word, passes)
};

const std::vector<Move>& moves() {
  static const std::vector<Move> all = {
      {"R", {{Right, 12}}},
      {"L", {{Left, 12}}},
      {"r", {{Right, 4}}},
      {"l", {{Left, 4}}},
      {"JR", {{Up | Right, 1}, {Right, 11}}},
      {"JL", {{Up | Left, 1}, {Left, 11}}},
      {"rJR", {{Right, 4}, {Up | Right, 1}, {Right, 7}}},
      {"lJL", {{Left, 4}, {Up | Left, 1}, {Left, 7}}},
      {"J", {{Up, 1}, {0, 11}}},
      {"JRl", {{Up | Right, 1}, {0, 11}}},
      {"JLl", {{Up | Left, 1}, {0, 11}}},
      {"W", {{0, 12}}},
      {"A", {{0, 1}, {Z, 1}, {0, 14}}},
      {"AL", {{Left, 1}, {Z, 1}, {0, 14}}},
      {"AR", {{Right, 1}, {Z, 1}, {0, 14}}},
      {"T", {{0, 1}, {X, 1}, {0, 10}}},
      {"H", {{0, 1}, {Magic | Z, 1}, {0, 24}}},
  };
  return all;
}

constexpr int WardenSlot = 10;

// How far along the route a state is: east along the upper valleys, down the shaft, west
// through the cave to the hall, the warden's life, and the door.
double progress() {
  const tess::Chara& p = tess::player(world);
  if (world.currentStage.StageNumber == 2) return 1e9;
  double x = p.X, y = p.Y;
  double g;
  if (y < 700.0) {
    g = x;
  } else {
    g = 4000.0 + (4000.0 - x);
    const tess::Chara& w = tess::enemy(world, WardenSlot);
    g += 3.0 * (w.Maxlife - std::max(0, w.Life));
    if (w.Life > 0 && x < w.X) g -= 10000.0;  // never behind a standing warden
  }
  return g;
}

double score() { return progress() + 0.6 * tess::player(world).Life; }

// A line is dropped when the hero's body overlaps rock or is shoved much farther than it walks:
// the push-out between bodies can put a body inside rock, and the route must not rely on that.
bool fair(float xBefore) {
  const tess::Chara& p = tess::player(world);
  if (std::abs(p.X - xBefore) > 12.0f) return false;
  const tess::Motion& m = p.CurrentMotion;
  const int left = tess::truncToInt(p.X + static_cast<float>(m.BodyOffset.left)), right = tess::truncToInt(p.X + static_cast<float>(m.BodyOffset.right)) - 1;
  const int top = tess::truncToInt(p.Y + static_cast<float>(m.BodyOffset.top)), bottom = tess::truncToInt(p.Y + static_cast<float>(m.BodyOffset.bottom)) - 1;
  for (int r = top / tess::TileSize; r <= bottom / tess::TileSize; ++r)
    for (int c = left / tess::TileSize; c <= right / tess::TileSize; ++c)
      if (tess::tileSolid(c, r, world)) return false;
  return true;
}

struct Node {
  std::unique_ptr<tess::World> state;
  std::vector<int> words;  // pad words since the search began
  double score;
};

std::string keysOf(int word) {
  if (word == 0) return "-";
  static const std::pair<int, const char*> names[] = {
      {tess::PadDown, "down"}, {Left, "left"}, {Right, "right"}, {Up, "up"}, {Z, "z"}, {X, "x"},
      {tess::PadButton3, "c"}, {tess::PadPause, "esc"}, {Magic, "space"}};
  std::string s;
  for (auto [bit, name] : names)
    if (word & bit) s += (s.empty() ? "" : "+") + std::string(name);
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: plan_route DATA_DIR OUT_SCRIPT [BEAM]\n");
    return 2;
  }
  const int beam = argc > 3 ? std::atoi(argv[3]) : 48;
  pad.dataRoot = argv[1];
  pad.recording = false;
  tess::installBackend(&pad);
  tess::resetWorld(world);
  tess::GameOptions options;
  options.fixedSeed = true;
  options.seed = 1;
  if (tess::startUpGame(options, world) != 0) return 1;
  // into play: Start, three Heals, up to OK, OK
  for (int w : {0, 0, 0, Z, 0, Z, 0, Z, 0, Z, 0, Up, 0, Z}) step(w);
  if (world.GameState != tess::StatePlay) return 1;
  const std::vector<int> prefix = played;

  std::vector<Node> frontier;
  frontier.push_back(Node{std::make_unique<tess::World>(world), {}, score()});
  double best = -1e18;
  for (int depth = 0; depth < 600; ++depth) {
    std::vector<Node> next;
    for (const Node& n : frontier) {
      for (const Move& m : moves()) {
        world = *n.state;
        bool alive = true;
        std::vector<int> words = n.words;
        const int lifeBefore = tess::player(world).Life;
        for (auto [word, count] : m.holds)
          for (int k = 0; k < count && alive; ++k) {
            pad.word = word;
            words.push_back(word);
            const float xBefore = tess::player(world).X;
            if (!tess::runMainLoopPass(world) || world.GameState != tess::StatePlay || tess::player(world).Life <= 0 ||
                (world.currentStage.StageNumber == 1 && !fair(xBefore)))
              alive = false;
          }
        if (!alive) continue;
        // a heal is only worth its time when it heals
        if (m.name[0] == 'H' && tess::player(world).Life <= lifeBefore) continue;
        next.push_back(Node{std::make_unique<tess::World>(world), std::move(words), score()});
      }
    }
    if (next.empty()) {
      std::fprintf(stderr, "every line died at depth %d\n", depth);
      return 1;
    }
    std::sort(next.begin(), next.end(), [](const Node& a, const Node& b) { return a.score > b.score; });
    // keep the best state of each small cell of position, life and warden life
    std::map<std::tuple<int, int, int, int>, bool> seen;
    frontier.clear();
    for (Node& n : next) {
      const tess::Chara& p = n.state->chara[0];
      const auto key = std::make_tuple(tess::truncToInt(p.X) / 8, tess::truncToInt(p.Y) / 8, p.Life / 100,
                                       n.state->chara[WardenSlot + 1].Life / 80);
      if (seen[key]) continue;
      seen[key] = true;
      frontier.push_back(std::move(n));
      if (static_cast<int>(frontier.size()) >= beam) break;
    }
    const Node& top = frontier.front();
    best = top.score;
    const tess::Chara& p = top.state->chara[0];
    std::fprintf(stderr, "depth %d: %zu passes, score %.0f, hero (%.0f, %.0f) life %d, warden %d, stage %d\n", depth,
                 top.words.size(), best, p.X, p.Y, p.Life, top.state->chara[WardenSlot + 1].Life,
                 top.state->currentStage.StageNumber);
    if (top.state->currentStage.StageNumber == 2) break;
  }

  // the winning line, then a short while in stage 2
  std::vector<int> all = prefix;
  all.insert(all.end(), frontier.front().words.begin(), frontier.front().words.end());
  for (int k = 0; k < 60; ++k) all.push_back(0);

  // Replayed from a fresh start: the passes worth a picture, a while into the fight with the
  // warden and a while after the arrival in stage 2.
  tess::shutDownGame();
  tess::resetWorld(world);
  if (tess::startUpGame(options, world) != 0) return 1;
  long firstWardenHit = -1, arrival = -1;
  for (std::size_t i = 0; i < all.size(); ++i) {
    pad.word = all[i];
    tess::runMainLoopPass(world);
    const tess::Chara& w = tess::enemy(world, WardenSlot);
    if (firstWardenHit < 0 && world.currentStage.StageNumber == 1 && w.Life < w.Maxlife) firstWardenHit = static_cast<long>(i);
    if (arrival < 0 && world.currentStage.StageNumber == 2) arrival = static_cast<long>(i);
  }
  if (firstWardenHit < 0 || arrival < 0) {
    std::fprintf(stderr, "the replay did not play the same\n");
    return 1;
  }

  std::FILE* out = std::fopen(argv[2], "w");
  if (!out) return 1;
  std::fprintf(out, "# Stage 1 from the title to the exit door and into stage 2, found by plan_route (seed 1).\n");
  std::fprintf(out, "# shot warden %ld\n# shot stage2 %ld\n", firstWardenHit + 40, arrival + 50);
  for (std::size_t i = 0; i < all.size();) {
    std::size_t j = i;
    while (j < all.size() && all[j] == all[i]) ++j;
    std::fprintf(out, "%zu %s\n", j - i, keysOf(all[i]).c_str());
    i = j;
  }
  std::fclose(out);
  std::fprintf(stderr, "%zu passes written to %s\n", all.size(), argv[2]);
  tess::shutDownGame();
  tess::installBackend(nullptr);
  return 0;
}
