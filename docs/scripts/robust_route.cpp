// A route through every stage that does not depend on the seed. Many seeds of the game are
// played in lockstep on one script, each step decided from the first seed still alive and played
// at all: the guards are killed from where they cannot reach the hero (across a pit, crevasse or
// brazier, through a wall, with thrown weapons), stage 2's warden and stage 6's first bay guard by
// the sword with the hero's back to a wall, and the hero is brought back against a wall after each
// fight and at each stage's start, so that it stands on the same spot at every seed before the
// next jump. The stretches with no guard left to answer (stage 5's stones, the walks to the doors)
// are played by the practised player of tests/data/newcomer.h at the first seed.
//   robust_route DATA OUT FIRST_SEED LAST_SEED       makes the route
//   robust_route DATA --sweep SCRIPT FIRST LAST       plays SCRIPT at each seed: the furthest stage
// Built and run by remake.sh --routes.
#include <cctype>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>
#include "core/pad_bits.h"
#include "core/random_source.h"
#include "platform/recording/recording_backend.h"
#include "shell/game.h"
#include "shell/world.h"

struct Pad : tess::RecordingBackend { int word = 0; int readPad() override { return word; } };
inline Pad gPad;

inline int wordOf(const std::string& keys) {
  if (keys == "-") return 0;
  if (!keys.empty() && std::isdigit((unsigned char)keys[0])) return std::stoi(keys, nullptr, 0);
  static const std::pair<const char*, int> names[] = {
      {"down", tess::PadDown}, {"left", tess::PadLeft}, {"right", tess::PadRight}, {"up", tess::PadUp},
      {"z", tess::PadButton1}, {"x", tess::PadButton2}, {"c", tess::PadButton3}, {"esc", tess::PadPause},
      {"space", tess::PadMagic}};
  int w = 0; std::stringstream in(keys); std::string n;
  while (std::getline(in, n, '+')) { bool k = false; for (auto& [a, b] : names) if (n == a) { w |= b; k = true; }
    if (!k) { std::fprintf(stderr, "bad key %s\n", n.c_str()); std::exit(2);} }
  return w;
}
inline std::vector<int> readWords(const char* file) {
  std::vector<int> v; std::ifstream in(file); std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::stringstream f(line); long c = 0; std::string k; f >> c >> k;
    v.insert(v.end(), (size_t)c, wordOf(k));
  }
  return v;
}
inline std::string keysOf(int word) {
  if (word == 0) return "-";
  static const std::pair<int, const char*> names[] = {
      {tess::PadDown, "down"}, {tess::PadLeft, "left"}, {tess::PadRight, "right"}, {tess::PadUp, "up"},
      {tess::PadButton1, "z"}, {tess::PadButton2, "x"}, {tess::PadButton3, "c"}, {tess::PadPause, "esc"},
      {tess::PadMagic, "space"}};
  std::string s; for (auto [b, n] : names) if (word & b) s += (s.empty() ? "" : "+") + std::string(n);
  return s;
}
inline void writeWords(const char* path, const std::string& header, const std::vector<int>& w) {
  FILE* o = std::fopen(path, "w"); std::fputs(header.c_str(), o);
  for (size_t i = 0; i < w.size();) { size_t j = i; while (j < w.size() && w[j] == w[i]) ++j;
    std::fprintf(o, "%zu %s\n", j - i, keysOf(w[i]).c_str()); i = j; }
  std::fclose(o);
}
// one started world, copied per seed
inline std::unique_ptr<tess::World> gBase;
inline void startBase(const char* data) {
  gPad.dataRoot = data; gPad.recording = false; tess::installBackend(&gPad);
  gBase = std::make_unique<tess::World>();
  tess::GameOptions o; o.fixedSeed = true; o.seed = 1;
  if (tess::startUpGame(o, *gBase) != 0) { std::fprintf(stderr, "no start\n"); std::exit(1); }
}
inline std::unique_ptr<tess::World> worldAt(unsigned seed) {
  auto w = std::make_unique<tess::World>(*gBase);
  tess::seedRandom(w->random, seed);
  return w;
}
inline bool step(tess::World& w, int word) { gPad.word = word; return tess::runMainLoopPass(w, tess::PassPicture::NotDrawn); }
#include <algorithm>
#include <cmath>
#include <functional>
#include "characters/tile_collision.h"
#include "core/saturating_math.h"
#include "../../tests/data/newcomer.h"
using namespace tess;
constexpr int Tile = 32;
bool solidAt(float x, float y, const World& w) { return tileSolid(truncToInt(x) / Tile, truncToInt(y) / Tile, w); }
bool hurtsAt(float x, float y, const World& w) { return tileAttrAt(truncToInt(x) / Tile, truncToInt(y) / Tile, w).Damage > 0; }
bool standing(const Chara& p, const World& w) {
  if (p.SpeedY != 0) return false;
  return solidAt(p.Body.left + 1, p.Body.bottom + 1, w) || solidAt(p.Body.right - 1, p.Body.bottom + 1, w);
}
bool wallAhead(const Chara& p, int dir, int look, const World& w) {
  const float front = dir > 0 ? p.Body.right + (float)look : p.Body.left - (float)look;
  for (float y = p.Body.top + 2; y < p.Body.bottom - 1; y += 16) if (solidAt(front, y, w)) return true;
  return solidAt(front, p.Body.bottom - 2, w);
}
bool gapAhead(const Chara& p, int dir, int look, const World& w) {
  for (int d = look; d >= std::min(look, 0); d -= 8) {
    const float x = dir > 0 ? p.Body.right + (float)d : p.Body.left - (float)d;
    const float under = p.Body.bottom + 1;
    if (!solidAt(x, under, w) || hurtsAt(x, under, w) || hurtsAt(x, under - Tile, w)) return true;
  }
  return false;
}
struct Seat { std::unique_ptr<World> w; unsigned seed; bool dead = false; long diedAt = -1; };
std::vector<Seat> seats;
std::vector<int> script;
int lostNow = 0;
void commit(int word) {
  script.push_back(word);
  for (auto& st : seats) if (!st.dead) { step(*st.w, word);
      if (player(*st.w).Life <= 0) { st.dead = true; st.diedAt = (long)script.size(); ++lostNow;
        std::fprintf(stderr, "  seed %u died at pass %zu stage %d x %.0f\n", st.seed, script.size(), st.w->currentStage.StageNumber, player(*st.w).X); } }
}
const World& ref() { for (auto& s : seats) if (!s.dead) return *s.w; return *seats[0].w; }
const Chara& hero() { return player(ref()); }
void spread(const char* what) {
  float lo = 1e9, hi = -1e9, ylo = 1e9, yhi = -1e9; int alive = 0;
  for (auto& s : seats) if (!s.dead) { ++alive; const Chara& p = player(*s.w); lo = std::min(lo, p.X); hi = std::max(hi, p.X); ylo = std::min(ylo, p.Y); yhi = std::max(yhi, p.Y); }
  std::fprintf(stderr, "%-28s pass %6zu stage %d x %7.1f..%-7.1f y %6.1f..%-6.1f alive %d\n", what, script.size(), ref().currentStage.StageNumber, lo, hi, ylo, yhi, alive);
}
void wait(int n) { for (int i = 0; i < n; ++i) commit(0); }
bool calm(const World& w) { const Chara& p = player(w); return standing(p, w) && p.SpeedX == 0 && p.KnockBackOn == 0 && p.CurrentMotion.Replaceable; }
void settle() { int n = 0; auto all = [] { for (auto& s : seats) if (!s.dead && !calm(*s.w)) return false; return true; };
  while (n < 240 && !all()) { commit(0); ++n; } }
// walk into the wall in `dir` until every seat stands against it
void toWall(int dir, std::initializer_list<int> strikeAt = {}) {
  (void)strikeAt;
  const int word = dir > 0 ? PadRight : PadLeft;
  auto against = [dir](const World& w) { return wallAhead(player(w), dir, 1, w); };
  auto all = [&] { for (auto& s : seats) if (!s.dead && !against(*s.w)) return false; return true; };
  int n = 0; while (n < 3000 && !all()) { commit(word); ++n; }
  settle();
}
// walk until the hero's X passes x
void walkTo(float x) {
  const int dir = x > hero().X ? 1 : -1; const int word = dir > 0 ? PadRight : PadLeft; int n = 0;
  while (n < 2000 && (dir > 0 ? hero().X < x : hero().X > x)) { commit(word); ++n; }
  settle();
}
// walk until a gap is `look` pixels ahead, and stop
void walkToEdge(int dir, int look) {
  const int word = dir > 0 ? PadRight : PadLeft; int n = 0;
  while (n < 2000 && !(standing(hero(), ref()) && gapAhead(hero(), dir, look, ref()))) { commit(word); ++n; }
  settle();
}
// a running jump at the next gap or wall, held until it lands
void hop(int dir) {
  const int word = dir > 0 ? PadRight : PadLeft; int n = 0;
  while (n < 2000 && !(standing(hero(), ref()) && (gapAhead(hero(), dir, 3, ref()) || wallAhead(hero(), dir, 3, ref())))) { commit(word); ++n; }
  n = 0; while (n < 8 && hero().MotionID != 2) { commit(word | PadUp); ++n; }
  n = 0; while (n < 200 && !(n > 4 && standing(hero(), ref()))) { commit(word); ++n; }
  settle();
}
// a jump from where it stands, the direction held for `hold` passes
void jump(int dir, int hold) {
  const int word = dir > 0 ? PadRight : dir < 0 ? PadLeft : 0;
  commit(word | PadUp); for (int i = 0; i < hold; ++i) commit(word);
  int n = 0; while (n < 200 && !standing(hero(), ref())) { commit(0); ++n; }
  settle();
}
void face(int dir) { if (hero().Facing != dir) { commit(dir > 0 ? PadRight : PadLeft); settle(); } }
// walk off the edge in `dir` until every seat stands below `y`
void downTo(int dir, float y) {
  const int word = dir > 0 ? PadRight : PadLeft;
  auto all = [&] { return hero().Y >= y && standing(hero(), ref()); };
  int n = 0; while (n < 3000 && !all()) { commit(word); ++n; }
  settle();
}
bool allDead(std::initializer_list<int> slots) {
  for (auto& s : seats) if (!s.dead) for (int k : slots) { const Chara& e = enemy(*s.w, k); if (e.Alive != 0 && e.Life > 0) return false; }
  return true;
}
int worstSeed(std::initializer_list<int> slots) {
  for (auto& s : seats) if (!s.dead) for (int k : slots) { const Chara& e = enemy(*s.w, k); if (e.Alive != 0 && e.Life > 0) return (int)s.seed; }
  return 0;
}
// throws (x) or strikes (z) in a rhythm until the guards are down at every seed, then `margin` passes more
// the practised player of the newcomer test, played on a copy of the first living seat, until
// `goal`; what it pressed is then played at every seat
void follow(const newcomer::Goal& goal, long most, const char* what) {
  auto copy = std::make_unique<World>(ref());
  std::vector<int> words;
  newcomer::play(*copy, 1, newcomer::practised(), newcomer::everyStageHeading(), goal, gPad.word, most, false, &words);
  for (int w : words) commit(w);
  settle(); spread(what);
}
int driftWay = 0;  // 0: east and west by turns, -1: always west
void attackUntil(int button, std::initializer_list<int> slots, int maxPasses, double margin, const char* what) {
  int n = 0;
  auto beat = [&](int i) {
    if (button == PadButton2) return i % 2 == 0 ? button : 0;
    const int k = i % 60;  // two taps one way and one back, each with a strike: a slow drift, east then west by turns
    const bool east = driftWay == 0 && (i / 360) % 2 == 0;
    const int two = east ? PadRight : PadLeft, one = east ? PadLeft : PadRight;
    if (k == 0 || k == 20) return two;
    if (k == 40) return one;
    if (k == 6 || k == 26 || k == 46) return button;
    return 0; };
  while (n < maxPasses && !allDead(slots)) { commit(beat(n)); ++n; }
  int extra = (int)(n * margin); extra += 720 - (n + extra) % 720;
  for (int i = 0; i < extra; ++i) commit(beat(n + i));
  settle();
  char buf[80]; std::snprintf(buf, sizeof buf, "%s (%d+%d)%s", what, n, extra, allDead(slots) ? "" : " LEFT ALIVE");
  if (!allDead(slots)) std::fprintf(stderr, "  e.g. seed %d\n", worstSeed(slots));
  spread(buf);
}

// each seed's furthest stage on a script, and how many seeds reached each
int sweep(const char* file, unsigned first, unsigned last) {
  const std::vector<int> words = readWords(file);
  int count[10] = {};
  for (unsigned s = first; s <= last; ++s) {
    auto w = worldAt(s);
    int furthest = 0;
    for (int word : words) { step(*w, word); furthest = std::max(furthest, w->currentStage.StageNumber); }
    std::printf("seed %u furthest stage %d\n", s, furthest);
    ++count[std::clamp(furthest, 0, 9)];
  }
  for (int k = 0; k < 10; ++k) if (count[k]) std::printf("furthest stage %d: %d of %u seeds\n", k, count[k], last - first + 1);
  return 0;
}

int main(int argc, char** argv) {
  if (argc < 5) { std::fprintf(stderr, "robust_route DATA OUT FROM TO | robust_route DATA --sweep SCRIPT FROM TO\n"); return 2; }
  startBase(argv[1]);
  if (std::string(argv[2]) == "--sweep") return argc < 6 ? 2 : sweep(argv[3], (unsigned)std::atoi(argv[4]), (unsigned)std::atoi(argv[5]));
  for (int s = std::atoi(argv[3]); s <= std::atoi(argv[4]); ++s) seats.push_back({worldAt(s), (unsigned)s});
  for (int word : {0, 0, (int)PadButton1, 0, (int)PadRight, 0, (int)PadRight, 0, (int)PadButton1, 0, (int)PadButton1, 0,
                   (int)PadButton1, 0, (int)PadUp, 0, (int)PadLeft, 0, (int)PadButton1, 0}) commit(word);
  while (ref().GameState != StatePlay) commit(0);
  settle();
  for (int b : {(int)PadButton1, (int)PadButton2, (int)PadButton3}) { commit(PadMagic | b); commit(0); settle(); }
  spread("cast");
  const double M = 0.5;
  // stage 1
  hop(1); spread("over into valley 0");
  driftWay = -1;
  {  // west to the ledge's foot, striking west on the way, before any tap east
    auto at = [](const World& w) { return wallAhead(player(w), -1, 1, w) && standing(player(w), w); };
    auto all = [&] { for (auto& s : seats) if (!s.dead && !at(*s.w)) return false; return true; };
    int n = 0; while (n < 4000 && !all()) { const int k = n % 20; commit(k == 0 ? (int)PadLeft : k == 6 ? (int)PadButton1 : 0); ++n; }
    spread("west to the ledge's foot");
  }
  attackUntil(PadButton1, {0}, 8000, M, "guard 0 in valley 0");
  toWall(-1); jump(-1, 24); toWall(-1); spread("resync at the start");
  walkToEdge(1, 8); downTo(1, 300); spread("down in valley 0");
  walkToEdge(1, 8); spread("pit 17");
  attackUntil(PadButton2, {1}, 8000, M, "guard 1 across pit 17");
  hop(1); toWall(1); spread("against the pillar");
  attackUntil(PadButton2, {2}, 8000, M, "guard 2 through the pillar");
  hop(1); spread("on the pillar");
  downTo(1, 290); walkToEdge(1, 8); spread("pit 38");
  attackUntil(PadButton2, {3}, 8000, M, "guard 3 across pit 38");
  hop(1); walkToEdge(1, 8); spread("pit 48");
  attackUntil(PadButton2, {4}, 8000, M, "guard 4 across pit 48");
  hop(1); toWall(1); spread("against wall 59");
  attackUntil(PadButton2, {5}, 8000, M, "guard 5 through wall 59");
  hop(1); downTo(1, 258); walkToEdge(1, 8); spread("pit 69");
  attackUntil(PadButton2, {6}, 8000, M, "guard 6 across pit 69");
  hop(1); toWall(1); spread("against wall 80");
  attackUntil(PadButton2, {7}, 8000, M, "guard 7 through wall 80");
  hop(1); downTo(1, 290); walkToEdge(1, 8); spread("pit 89");
  attackUntil(PadButton2, {8}, 8000, M, "guard 8 across pit 89");
  hop(1); toWall(1); spread("against wall 100");
  attackUntil(PadButton2, {9}, 8000, M, "guard 9 through wall 100");
  hop(1); downTo(1, 322); toWall(1); spread("against wall 110");
  hop(1); spread("on wall 110");
  follow([](const World& w) { return w.currentStage.StageNumber != 1; }, 20000, "stage 1's door");
  // stage 2: three terraces, each guard killed from across the pit in front of it
  walkToEdge(1, 8); spread("stage 2: pit 13");
  attackUntil(PadButton2, {0}, 8000, M, "terrace guard 0 across pit 13");
  hop(1); toWall(1); hop(1); walkToEdge(1, 8); spread("pit 34");
  attackUntil(PadButton2, {1}, 8000, M, "terrace guard 1 across pit 34");
  hop(1); toWall(1); hop(1); walkToEdge(1, 8); spread("pit 55");
  attackUntil(PadButton2, {2}, 8000, M, "terrace guard 2 across pit 55");
  hop(1); spread("on terrace 3");
  toWall(1); spread("against the summit stone");
  hop(1); spread("over the stone onto the ice");
  toWall(-1); face(1); settle(); spread("back to the summit's foot");
  {  // the sword every 24 passes, facing east with the back to the wall; where the warden keeps
     // to its ledge this strikes the air, and the taps below meet it by the door
    int n = 0;
    while (n < 12000 && !allDead({3})) { const int k = n % 24; commit(k == 0 ? (int)PadButton1 : 0); ++n; }
    spread("the warden at the summit's foot");
  }
  {  // short taps east: on the ice they carry the hero to the door, on stage 3's floor they barely move it
    auto in3 = [] { for (auto& s : seats) if (!s.dead && s.w->currentStage.StageNumber != 3) return false; return true; };
    int n = 0;
    // no more than 22 taps: those knocked through the door during the fight stand at stage 3's
    // start and are carried some 19 pixels a tap towards its first pit; a seat the warden still
    // holds from the door after that is given up
    while (n < 22 * 21 && !in3()) { commit(n % 21 == 0 ? (int)PadRight : 0); ++n; }
    for (auto& st : seats) if (!st.dead && st.w->currentStage.StageNumber != 3) {
      st.dead = true; ++lostNow; std::fprintf(stderr, "  seed %u given up, held from stage 2's door\n", st.seed); }
    spread(in3() ? "taps east through stage 2's door" : "taps east: SOME LEFT IN STAGE 2");
    toWall(-1); spread("stage 3: back at the start");
  }
  // stage 3: each valley's guard killed from across the pit in front of it or through the block
  // that keeps it in its valley, the hall's guards and the warden from across the last pit
  walkToEdge(1, 8); spread("stage 3: pit 15");
  attackUntil(PadButton2, {0}, 8000, M, "cavern guard 0 across pit 15");
  hop(1); toWall(1); spread("against block 26");
  hop(1); downTo(1, 380); walkToEdge(1, 8); spread("pit 36");
  hop(1); toWall(1); spread("against block 44");
  attackUntil(PadButton2, {1}, 8000, M, "cavern guard 1 through block 44");
  hop(1); downTo(1, 380); walkToEdge(1, 8); spread("pit 57");
  hop(1); toWall(1); spread("against block 66");
  attackUntil(PadButton2, {2}, 8000, M, "cavern guard 2 through block 66");
  hop(1); downTo(1, 380); walkToEdge(1, 8); spread("pit 78");
  attackUntil(PadButton2, {3, 4, 5}, 20000, M, "the hall across pit 78");
  follow([](const World& w) { return w.currentStage.StageNumber != 3; }, 20000, "stage 3's door");
  // stage 4: every island's guard killed from across the crevasse in front of it
  walkToEdge(1, 8); spread("stage 4: crevasse 11");
  attackUntil(PadButton2, {0}, 8000, M, "island guard 0 across crevasse 11");
  hop(1); walkToEdge(1, 8); spread("crevasse 22");
  attackUntil(PadButton2, {1}, 8000, M, "island guard 1 across crevasse 22");
  hop(1); walkToEdge(1, 8); spread("crevasse 33");
  attackUntil(PadButton2, {2}, 8000, M, "island guard 2 across crevasse 33");
  hop(1); walkToEdge(1, 8); spread("crevasse 44");
  attackUntil(PadButton2, {3}, 8000, M, "island guard 3 across crevasse 44");
  hop(1); toWall(1); spread("against the first step");
  hop(1); toWall(1); spread("against the second step");
  hop(1); walkToEdge(1, 8); spread("shelf crevasse 63");
  attackUntil(PadButton2, {4}, 8000, M, "shelf guard 4 across crevasse 63");
  hop(1); walkToEdge(1, 8); spread("shelf crevasse 76");
  attackUntil(PadButton2, {5}, 8000, M, "shelf guard 5 across crevasse 76");
  hop(1); walkToEdge(1, 8); spread("shelf crevasse 87");
  hop(1); downTo(1, 310); walkToEdge(1, 8); spread("crevasse 105");
  attackUntil(PadButton2, {6}, 8000, M, "island guard 6 across crevasse 105");
  hop(1); walkToEdge(1, 8); spread("crevasse 116");
  attackUntil(PadButton2, {7}, 20000, M, "the warden across crevasse 116");
  hop(1); spread("over crevasse 116");
  follow([](const World& w) { return w.currentStage.StageNumber != 4; }, 20000, "stage 4's door");
  // stage 5: the practised player over the stones (no guard can reach them), each island's guard
  // and the warden killed from the stone before it
  auto onStone = [](float x) { return [x](const World& w) { const Chara& p = player(w); return w.currentStage.StageNumber == 5 && p.X >= x && standing(p, w); }; };
  toWall(-1); wait(200); spread("stage 5: at the start wall");
  follow(onStone(34 * Tile), 20000, "stage 5: on stone 34");
  attackUntil(PadButton2, {0}, 8000, M, "forge guard 0 from stone 34");
  follow(onStone(86 * Tile), 20000, "on stone 86");
  attackUntil(PadButton2, {1}, 8000, M, "forge guard 1 from stone 86");
  follow(onStone(106 * Tile), 20000, "on stone 106");
  attackUntil(PadButton2, {2}, 20000, M, "the warden from stone 106");
  follow([](const World& w) { return w.currentStage.StageNumber != 5; }, 20000, "stage 5's door");
  // stage 6: the gallery's guard killed from the upper step across the coals, the first bay's by
  // the sword with the hero's back to the gallery, the second bay's and the warden across the braziers
  toWall(-1); wait(200); spread("stage 6: at the start wall");
  toWall(1); spread("against the lower step");
  hop(1); toWall(1); spread("against the upper step");
  hop(1); walkToEdge(1, 8); spread("the coals at the gallery");
  attackUntil(PadButton2, {0}, 8000, M, "gallery guard 0 across the coals");
  hop(1); toWall(1); spread("against the pillar");
  hop(1); toWall(-1); face(1); settle(); spread("back to the gallery in the first bay");
  {
    int n = 0;
    while (n < 12000 && !allDead({1})) { commit(n % 24 == 0 ? (int)PadButton1 : 0); ++n; }
    const int extra = n / 2 + 240;
    for (int i = 0; i < extra; ++i) commit((n + i) % 24 == 0 ? (int)PadButton1 : 0);
    toWall(-1); face(1); settle();
    spread(allDead({1}) ? "bay guard 1 by the sword" : "bay guard 1 by the sword LEFT ALIVE");
  }
  walkToEdge(1, 8); spread("brazier 61");
  attackUntil(PadButton2, {2}, 8000, M, "bay guard 2 across brazier 61");
  hop(1); walkToEdge(1, 8); spread("brazier 81");
  attackUntil(PadButton2, {3}, 20000, M, "the warden across brazier 81");
  hop(1); spread("over brazier 81");
  follow([](const World& w) { return w.currentStage.StageNumber != 6; }, 20000, "stage 6's door");
  char head[160];
  std::snprintf(head, sizeof head, "# Every stage from the title to the last room, made by docs/scripts/robust_route.cpp at seeds %s to %s.\n", argv[3], argv[4]);
  writeWords(argv[2], head, script);
}
