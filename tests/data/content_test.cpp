// Checks on the shipped game data: the character sheet's motions and tuning, the stage
// maps and what the fixed enemy, boss and player positions need from them, the pass
// codes as the game reads them, the stage event, the pictures and the sounds.
#include "content_files.h"

#include "platform/backend.h"
#include "platform/platform.h"
#include "platform/recording/recording_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstring>

using namespace content;

namespace {

constexpr int Tile = 32;
constexpr int GuardCount = 10;
constexpr int GuardWidth = 40, GuardHeight = 100;
constexpr int BossX = 300, BossY = 880, BossWidth = 120, BossHeight = 180;
constexpr int StartX = 55, StartY = 200;
constexpr int EnemyDefence = 20, EnemyLife = 200;
constexpr int Gravity = 3;

std::vector<std::string> shippedLines(const std::string& gamePath, int* loneLf = nullptr) {
  std::string bytes;
  EXPECT_TRUE(readBytes(dataPath(gamePath), bytes)) << gamePath;
  return crlfLines(bytes, loneLf);
}

// The map as the game's grid: rows of tile digits.
struct Map {
  std::vector<std::string> rows;
  char at(int col, int row) const {
    if (row < 0 || row >= static_cast<int>(rows.size()) || col < 0 || col >= static_cast<int>(rows[row].size()))
      return '0';
    return rows[row][col];
  }
  bool solid(int col, int row) const { return at(col, row) == '1' || at(col, row) == '3'; }  // by the pass codes
  bool lava(int col, int row) const { return at(col, row) == '2'; }
  // Is any tile of the pixel box solid?
  bool boxHitsSolid(int left, int top, int right, int bottom) const {
    for (int r = top / Tile; r <= (bottom - 1) / Tile; ++r)
      for (int c = left / Tile; c <= (right - 1) / Tile; ++c)
        if (solid(c, r)) return true;
    return false;
  }
};

Map shippedMap(const char* name) { return Map{shippedLines(std::string("stage\\") + name)}; }

// Where a body of `width` whose left edge is at `left` comes to rest when it drops from
// `bottom`: the first row below that is solid under the two columns its feet test.
int landingRow(const Map& m, int left, int bottom) {
  for (int r = bottom / Tile; r < static_cast<int>(m.rows.size()); ++r)
    if (m.solid(left / Tile, r) || m.solid(left / Tile + 1, r)) return r;
  return -1;
}

}  // namespace

// ---- character sheet -------------------------------------------------------------

class CharaSheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    lines = shippedLines("chara\\chara.dat", &loneLf);
    sheet = parseCharaSheet(lines);
  }
  const Block& motion(int id) { return sheet.motions[id]; }
  std::vector<std::string> lines;
  int loneLf = 0;
  CharaSheet sheet;
};

TEST_F(CharaSheetTest, LinesEndInCrLfAndFitTheReadersBuffer) {
  EXPECT_EQ(loneLf, 0);
  for (const auto& l : lines) EXPECT_LE(l.size(), 59u) << l;
  // Read through the game's own line reader with its 60-byte buffer: no line is cut.
  tess::RecordingBackend fake;
  fake.dataRoot = std::string(TESSERA_SOURCE_DIR) + "/data";
  tess::installBackend(&fake);
  const int h = tess::openFile("chara\\chara.dat");
  ASSERT_NE(h, 0);
  char buf[60];
  std::size_t reads = 0;
  while (tess::readLine(buf, sizeof buf, h) >= 0) ++reads;
  tess::closeFile(h);
  EXPECT_EQ(reads, lines.size());
}

TEST_F(CharaSheetTest, StatusValuesAreSet) {
  EXPECT_GT(intValue(sheet.status, "Maxlife"), 0);
  EXPECT_GT(intValue(sheet.status, "Sp"), 0);
  EXPECT_GT(intValue(sheet.status, "Jump"), 0);
  ASSERT_TRUE(sheet.status.count("Name"));
  EXPECT_FALSE(sheet.status["Name"].empty());
  EXPECT_LE(sheet.status["Name"].size(), 39u);
  // The lava (1000 damage) must be deadly at full life.
  EXPECT_LE(intValue(sheet.status, "Maxlife"), 1000);
}

TEST_F(CharaSheetTest, EverySevenMotionIsDefinedWithItsSheet) {
  for (int id = 0; id <= 6; ++id) {
    SCOPED_TRACE("motion " + std::to_string(id));
    ASSERT_TRUE(sheet.motions.count(id));
    const Block& m = motion(id);
    const int animpat = intValue(m, "animpat"), start = intValue(m, "AnimStart");
    EXPECT_GE(animpat, 1);
    EXPECT_LE(start + animpat, 10);
    ASSERT_TRUE(m.count("gfile"));
    EXPECT_LE(m.at("gfile").size(), 39u);
    const Picture pic = loadPicture(dataPath(m.at("gfile")));
    ASSERT_TRUE(pic.loaded) << m.at("gfile");
    EXPECT_GE(pic.w, animpat * intValue(m, "gWidth"));
    EXPECT_GE(pic.h, intValue(m, "gHeight"));
    // the cell is centred on the position, so the mirrored picture keeps the body in place
    EXPECT_EQ(intValue(m, "gx"), -intValue(m, "gWidth") / 2);
    // the sprite's feet are at the body's bottom
    EXPECT_EQ(intValue(m, "gy") + intValue(m, "gHeight"), intValue(m, "y2"));
  }
  EXPECT_EQ(intValue(motion(0), "MotionTime"), 0);
  EXPECT_GE(intValue(motion(1), "animpat"), 4);
}

TEST_F(CharaSheetTest, BodyBoxesSuitTheTileTests) {
  for (int id = 0; id <= 6; ++id) {
    SCOPED_TRACE("motion " + std::to_string(id));
    const Block& m = motion(id);
    const int w = intValue(m, "x2") - intValue(m, "x1"), h = intValue(m, "y2") - intValue(m, "y1");
    // Wider than a tile (so the feet test covers the columns under the body) and narrower
    // than two; never a whole number of tiles tall (or the side test would see the floor).
    EXPECT_GT(w, Tile);
    EXPECT_LT(w, 2 * Tile);
    EXPECT_NE(h % Tile, 0);
  }
}

TEST_F(CharaSheetTest, AnchorsKeepTheFeetPutWhenTheSizeChanges) {
  const Block& stand = motion(0);
  for (int id = 1; id <= 6; ++id) {
    SCOPED_TRACE("motion " + std::to_string(id));
    const Block& m = motion(id);
    const int shift = intValue(m, "centery") - intValue(stand, "centery");
    EXPECT_EQ(intValue(stand, "y2") + 0, intValue(m, "y2") + shift);
  }
  EXPECT_NE(intValue(motion(3), "centery"), intValue(stand, "centery"));
  EXPECT_LT(intValue(motion(3), "y2") - intValue(motion(3), "y1"), intValue(stand, "y2") - intValue(stand, "y1"));
}

TEST_F(CharaSheetTest, WalkIsQuickToStop) {
  EXPECT_GT(intValue(motion(1), "vx"), 0);
  EXPECT_LE(intValue(motion(1), "MotionTime"), 8);
  EXPECT_EQ(intValue(motion(1), "vd") % 10, 1);
}

TEST_F(CharaSheetTest, JumpRisesAboutFourTilesAndClearsThreeTileGaps) {
  const Block& j = motion(2);
  ASSERT_EQ(j.at("vy"), "Jump");
  EXPECT_EQ(intValue(j, "vd") / 10 % 10, 1);
  // While the motion plays SpeedY stays at -vy; then gravity takes 3 a frame.
  const int vy = intValue(sheet.status, "Jump"), ticks = intValue(j, "MotionTime");
  int rise = vy * ticks, speed = -vy + Gravity, frames = ticks;
  while (speed < 0) {
    rise += -speed;
    speed += Gravity;
    ++frames;
  }
  EXPECT_GE(rise, 3 * Tile + 24);
  EXPECT_LE(rise, 4 * Tile + 16);
  int fall = 0, fallSpeed = 0, fallFrames = 0;
  while (fall < rise) {
    fallSpeed += Gravity;
    fall += fallSpeed;
    ++fallFrames;
  }
  // forward travel: the jump's own speed while it plays, then the walk's
  const int travel = intValue(j, "vx") * ticks + intValue(motion(1), "vx") * (frames - ticks + fallFrames);
  EXPECT_GT(travel, 3 * Tile + 1);
}

TEST_F(CharaSheetTest, AttackReachesAGuardInFrontAndFellsItInAFewHits) {
  const Block& a = motion(4);
  const int damage = intValue(a, "AttackDamage") - EnemyDefence;
  ASSERT_GT(damage, 0);
  const int hits = (EnemyLife + damage - 1) / damage;
  EXPECT_GE(hits, 2);
  EXPECT_LE(hits, 4);
  const auto times = listValue(a, "AttackMotionDivTime");
  ASSERT_GE(times.size(), 2u);
  EXPECT_LT(times[1], intValue(a, "MotionTime"));
  // Row 1: the live blade box, placed from the body's right edge.
  int tipX = 0, tipY = 0, tipW = 0, tipH = 0;
  for (const auto& v : listValues(lines, 4, "AttackAreaTipX")) if (v[0] == 1 && v[1] == 0) tipX = v[2];
  for (const auto& v : listValues(lines, 4, "AttackAreaTipY")) if (v[0] == 1 && v[1] == 0) tipY = v[2];
  for (const auto& v : listValues(lines, 4, "AttackAreaTipWidth")) if (v[0] == 1 && v[1] == 0) tipW = v[2];
  for (const auto& v : listValues(lines, 4, "AttackAreaTipHeight")) if (v[0] == 1 && v[1] == 0) tipH = v[2];
  // A guard pushed against the player: its hit box starts at the player's hit box edge.
  const int guardLeft = intValue(a, "atari_x2"), guardRight = guardLeft + GuardWidth;
  const int tipLeft = intValue(a, "x2") + tipX, tipRight = tipLeft + tipW;
  EXPECT_GT(tipRight, guardLeft);
  EXPECT_LT(tipLeft, guardRight);
  // Standing on the same floor, the guard's body spans the 100 pixels above it.
  const int floorY = intValue(a, "y2");
  const int tipTop = intValue(a, "y1") + tipY, tipBottom = tipTop + tipH;
  EXPECT_GT(tipBottom, floorY - GuardHeight);
  EXPECT_LT(tipTop, floorY);
  // After the live division the box is parked far above the map so it cannot linger.
  if (times.size() >= 3) {
    for (const auto& v : listValues(lines, 4, "AttackAreaTipY"))
      if (v[0] == 2 && v[1] == 0) {
        EXPECT_LT(intValue(a, "y1") + v[2] + 100, -1000);
      }
  }
}

TEST_F(CharaSheetTest, ThrowLaunchesWhileItPlays) {
  const Block& t = motion(5);
  EXPECT_EQ(intValue(t, "FAttackOn"), 1);
  const auto fire = listValue(t, "FAttack");
  ASSERT_EQ(fire.size(), 2u);
  EXPECT_GT(fire[0], 0);
  EXPECT_LT(fire[0], intValue(t, "MotionTime"));
  EXPECT_EQ(fire[1], 0);
  EXPECT_GT(intValue(motion(6), "MotionTime"), 0);
}

// ---- stages ----------------------------------------------------------------------

// Every shipped map and the rows its stage reads.
struct ShippedMap {
  const char* file;
  std::size_t rows;
};
constexpr ShippedMap ShippedMaps[] = {{"stage01.dat", 40}, {"stage0102.dat", 24}, {"stage03.dat", 24},
                                      {"stage04.dat", 24}, {"stage05.dat", 24},   {"stage06.dat", 24},
                                      {"stage07.dat", 24}};

TEST(StageMapTest, RowsColumnsAndCharacters) {
  for (const ShippedMap& c : ShippedMaps) {
    SCOPED_TRACE(c.file);
    int loneLf = 0;
    const auto rows = shippedLines(std::string("stage\\") + c.file, &loneLf);
    EXPECT_EQ(loneLf, 0);
    ASSERT_EQ(rows.size(), c.rows);
    for (const auto& r : rows) {
      // full rows, so no tile of another stage survives beyond a line's end
      EXPECT_EQ(r.size(), 400u);
      EXPECT_EQ(r.find_first_not_of("0123"), std::string::npos);
    }
  }
}

TEST(StageMapTest, BodiesCannotLeaveTheGrid) {
  for (const ShippedMap& shipped : ShippedMaps) {
    SCOPED_TRACE(shipped.file);
    const Map m = shippedMap(shipped.file);
    const int last = static_cast<int>(m.rows.size()) - 1;
    for (int c = 0; c < 400; ++c) EXPECT_EQ(m.at(c, last), '1') << "bottom row, column " << c;
    for (int r = 0; r <= last; ++r) {
      EXPECT_EQ(m.at(0, r), '1') << "left wall, row " << r;
      EXPECT_EQ(m.at(399, r), '1') << "right edge, row " << r;
    }
    // Nothing to stand on near the top: a four-tile jump from row 6 still stays inside; or a
    // roof over the column, which no jump gets past.
    for (int c = 0; c < 400; ++c) {
      if (m.solid(c, 0)) continue;
      bool wall = true;
      for (int r = 0; r < 6; ++r) wall = wall && m.solid(c, r);
      for (int r = 0; r < 6; ++r)
        if (!wall) {
          EXPECT_FALSE(m.solid(c, r)) << "column " << c << " row " << r;
        }
    }
  }
}

// A body's feet test two columns, and the row under its feet deals damage: a lava surface
// level with the ground beside it would hurt a guard standing safely at the rim, where its
// look-ahead (which watches the row its feet stand in) cannot see it coming.
TEST(StageMapTest, LavaLiesBelowTheFloorBesideIt) {
  for (const ShippedMap& shipped : ShippedMaps) {
    SCOPED_TRACE(shipped.file);
    const Map m = shippedMap(shipped.file);
    for (int r = 1; r < static_cast<int>(m.rows.size()); ++r)
      for (int c = 0; c < 400; ++c) {
        if (!m.lava(c, r) || m.lava(c, r - 1)) continue;
        for (int side : {-1, 1}) {
          const bool floorBeside = m.solid(c + side, r) && !m.solid(c + side, r - 1);
          EXPECT_FALSE(floorBeside) << "lava surface at column " << c << " row " << r;
        }
      }
  }
}

TEST(StageMapTest, EachGuardLandsOnGroundOfItsOwnWithRoomToPatrol) {
  const Map m = shippedMap("stage01.dat");
  std::vector<int> groundRows;
  int boundedByLava = 0;
  for (int i = 0; i < GuardCount; ++i) {
    SCOPED_TRACE("guard " + std::to_string(i));
    const int x = 380 + 330 * i, y = 120;
    const int left = x - GuardWidth / 2;
    EXPECT_FALSE(m.boxHitsSolid(left, y - GuardHeight / 2, left + GuardWidth, y + GuardHeight / 2));
    const int row = landingRow(m, left, y + GuardHeight / 2);
    ASSERT_GT(row, 0);
    EXPECT_FALSE(m.lava(left / Tile, row - 1));
    EXPECT_FALSE(m.lava(left / Tile + 1, row - 1));
    // walk both ways along the floor row until a wall or a lava pit
    auto walk = [&](int step, bool& lava) {
      int c = left / Tile + (step > 0 ? 1 : 0);
      int n = 0;
      while (true) {
        const int next = c + step;
        if (m.lava(next, row) || (!m.solid(next, row) && m.lava(next, row + 1))) {
          lava = true;  // a lava pit: the guard's look-ahead turns it back here
          break;
        }
        if (m.solid(next, row - 1) || m.solid(next, row - 2)) break;  // a step it cannot climb
        EXPECT_TRUE(m.solid(next, row)) << "the floor ends in a drop at column " << next;
        if (!m.solid(next, row)) break;
        c = next;
        ++n;
      }
      return n;
    };
    bool lavaLeft = false, lavaRight = false;
    const int room = walk(-1, lavaLeft) + walk(+1, lavaRight);
    EXPECT_GE(room, 4);
    if (lavaLeft || lavaRight) ++boundedByLava;
    groundRows.push_back(row);
  }
  EXPECT_GE(boundedByLava, 3);
}

TEST(StageMapTest, PlayerStartBossHallAndExitFitTheFixedPositions) {
  const Map m = shippedMap("stage01.dat");
  // the player drops in at its start onto ground
  const int pLeft = StartX - 18;
  EXPECT_FALSE(m.boxHitsSolid(pLeft, StartY - 30, pLeft + 36, StartY + 30));
  const int startRow = landingRow(m, pLeft, StartY + 30);
  ASSERT_GT(startRow, 0);
  EXPECT_EQ(m.at(pLeft / Tile, startRow), '1');
  // the boss lands on the hall floor and has room to stand
  const int bLeft = BossX - BossWidth / 2, bTop = BossY - BossHeight / 2;
  EXPECT_FALSE(m.boxHitsSolid(bLeft, bTop, bLeft + BossWidth, BossY + BossHeight / 2));
  int bossRow = -1;
  for (int r = (BossY + BossHeight / 2) / Tile; r < 40 && bossRow < 0; ++r)
    for (int c = bLeft / Tile; c <= bLeft / Tile + BossWidth / Tile; ++c)
      if (m.solid(c, r)) bossRow = r;
  ASSERT_GT(bossRow, 0);
  for (int c = bLeft / Tile; c <= (bLeft + BossWidth - 1) / Tile; ++c) EXPECT_EQ(m.at(c, bossRow), '1');
  EXPECT_LT(bossRow, 39);
}

TEST(PassFileTest, CodesAsTheGameReadsThem) {
  tess::RecordingBackend fake;
  fake.dataRoot = std::string(TESSERA_SOURCE_DIR) + "/data";
  tess::installBackend(&fake);
  const int h = tess::openFile("stage\\stage01pass.dat");
  ASSERT_NE(h, 0);
  char codes[9] = {};
  for (int read = 0; read < 3; ++read) {
    char buf[4] = {};
    ASSERT_GE(tess::readLine(buf, sizeof buf, h), 0);
    for (int j = 0; j < 3; ++j) codes[read * 3 + j] = buf[j];
  }
  tess::closeFile(h);
  EXPECT_NE(codes[0], '1');  // air
  EXPECT_EQ(codes[1], '1');  // ground
  EXPECT_NE(codes[2], '1');  // lava: bodies sink in
  EXPECT_EQ(codes[3], '1');  // ice: a floor you slide on
}

TEST(EventFileTest, TheExitLeadsToStageTwoOntoFreeGround) {
  int loneLf = 0;
  const auto lines = shippedLines("stage\\event.dat", &loneLf);
  EXPECT_EQ(loneLf, 0);
  std::map<std::string, std::string> ev;  // the first block: stage 1's door
  bool in = false, first = true;
  for (const auto& l : lines) {
    EXPECT_LE(l.size(), 39u);
    if (l.find("[Event]") != std::string::npos) in = true;
    if (l.find("[/Event]") != std::string::npos) in = first = false;
    const auto eq = l.find('=');
    if (in && first && eq != std::string::npos) ev[l.substr(0, eq)] = l.substr(eq + 1);
  }
  ASSERT_EQ(ev["StageID"], "1");
  ASSERT_EQ(ev["EventID"], "0");
  EXPECT_EQ(ev["EventType_Move"], "1");
  const Block b{{"ChangeStage", ev["ChangeStage"]}};
  const auto target = listValue(b, "ChangeStage");
  ASSERT_EQ(target.size(), 3u);
  EXPECT_EQ(target[2], 2);
  const int px = std::atoi(ev["PosX"].c_str()), py = std::atoi(ev["PosY"].c_str());
  const Map one = shippedMap("stage01.dat");
  // the door stands on a floor two rows below its top, reachable by a standing player
  EXPECT_FALSE(one.solid(px, py));
  EXPECT_FALSE(one.solid(px, py + 1));
  EXPECT_TRUE(one.solid(px, py + 2));
  EXPECT_LE((py + 2) * Tile - py * Tile, 36 + 30);  // the player's hit box is 66 tall
  // the arrival tile in stage 2 is open with ground just below
  const Map two = shippedMap("stage0102.dat");
  const int col = target[0], row = target[1];
  ASSERT_LT(row, 24);
  EXPECT_FALSE(two.boxHitsSolid(col * Tile, row * Tile, col * Tile + 36, row * Tile + 60));
  const int land = landingRow(two, col * Tile, row * Tile + 60);
  EXPECT_GT(land, row);
  EXPECT_LE(land, row + 3);
}

// The key=value lines of each [Block] ... [/Block] of a shipped text file, in file order.
std::vector<Block> blocksOf(const std::string& gamePath, const std::string& name) {
  std::vector<Block> out;
  bool in = false;
  for (const auto& l : shippedLines(gamePath)) {
    if (l.find("[" + name + "]") != std::string::npos) {
      in = true;
      out.emplace_back();
      continue;
    }
    if (l.find("[/" + name + "]") != std::string::npos) in = false;
    const auto eq = l.find('=');
    if (in && eq != std::string::npos) out.back()[l.substr(0, eq)] = l.substr(eq + 1);
  }
  return out;
}

// The stages lead from one to the next, 1 to 7, each by one door standing on its floor onto
// open ground in the next; the last room has no door. A death restarts at stage 1's start on
// the map of the stage being played, so that spot is open above ground in every stage.
TEST(StageChainTest, EachStagesDoorLeadsIntoTheNextOntoOpenGroundAndTheLastRoomHasNone) {
  constexpr int LastRoom = 7;
  std::map<int, Block> stages, doors;
  for (const Block& b : blocksOf("stage\\stages.dat", "Stage")) stages[intValue(b, "StageNumber", -1)] = b;
  for (const Block& b : blocksOf("stage\\event.dat", "Event"))
    if (intValue(b, "EventID", -1) == 0) doors[intValue(b, "StageID", -1)] = b;
  auto mapOf = [&](int stage) {
    const std::string file = stages[stage]["MapFile"];
    return shippedMap(file.substr(file.find('\\') + 1).c_str());
  };
  for (int stage = 1; stage <= LastRoom; ++stage) {
    SCOPED_TRACE("stage " + std::to_string(stage));
    ASSERT_TRUE(stages.count(stage));
    const Map here = mapOf(stage);
    // the restart spot: the hero's standing body at (55, 200) in the open, ground below it
    const int left = StartX - 18;
    EXPECT_FALSE(here.boxHitsSolid(left, StartY - 30, left + 36, StartY + 30));
    const int ground = landingRow(here, left, StartY + 30);
    ASSERT_GT(ground, 0);
    EXPECT_FALSE(here.lava(left / Tile, ground - 1) || here.lava(left / Tile + 1, ground - 1));
    if (stage == LastRoom) {
      EXPECT_EQ(intValue(stages[stage], "EventCount"), 0);
      continue;
    }
    EXPECT_EQ(intValue(stages[stage], "EventCount"), 1);
    ASSERT_TRUE(doors.count(stage));
    const Block& door = doors[stage];
    EXPECT_EQ(intValue(door, "EventType_Move"), 1);
    const auto target = listValue(door, "ChangeStage");
    ASSERT_EQ(target.size(), 3u);
    EXPECT_EQ(target[2], stage + 1);
    const int px = intValue(door, "PosX"), py = intValue(door, "PosY");
    EXPECT_FALSE(here.solid(px, py));
    EXPECT_FALSE(here.solid(px, py + 1));
    EXPECT_TRUE(here.solid(px, py + 2));
    const Map next = mapOf(stage + 1);
    EXPECT_FALSE(next.boxHitsSolid(target[0] * Tile, target[1] * Tile, target[0] * Tile + 36, target[1] * Tile + 60));
    const int land = landingRow(next, target[0] * Tile, target[1] * Tile + 60);
    EXPECT_GT(land, target[1]);
    EXPECT_LE(land, target[1] + 3);
  }
}

// ---- pictures and sounds -----------------------------------------------------------

TEST(PictureTest, SizesTheGameCutsThemInto) {
  struct Case {
    const char* path;
    int w, h;
    bool exact;
  };
  const Case cases[] = {{"media\\stage01.png", 160, 160, true}, {"media\\bg_image01.jpg", 640, 480, true},
                        {"media\\stage03.png", 160, 160, true}, {"media\\bg_image03.jpg", 640, 480, true},
                        {"media\\stage04.png", 160, 160, true}, {"media\\bg_image04.jpg", 640, 480, true},
                        {"media\\stage05.png", 160, 160, true}, {"media\\bg_image05.jpg", 640, 480, true},
                        {"media\\stage06.png", 160, 160, true}, {"media\\bg_image06.jpg", 640, 480, true},
                        {"media\\bg_image07.jpg", 640, 480, true},
                        {"media\\teki.bmp", 40, 100, true},     {"media\\boss01.bmp", 240, 180, true},
                        {"media\\tobidogu.png", 40, 40, true},  {"media\\tes.bmp", 32, 64, true},
                        {"media\\face.png", 160, 390, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const Picture p = loadPicture(dataPath(c.path));
    ASSERT_TRUE(p.loaded);
    if (c.exact) {
      EXPECT_EQ(p.w, c.w);
      EXPECT_EQ(p.h, c.h);
    } else {
      EXPECT_LE(p.w, c.w);
      EXPECT_LE(p.h, c.h);
      EXPECT_GE(p.w, 100);
    }
  }
}

TEST(PictureTest, TransparentAreasAreExactlyTheKeyColour) {
  const char* sprites[] = {"media\\teki.bmp", "media\\boss01.bmp", "media\\tobidogu.png", "media\\tes.bmp",
                           "media\\hero_stand.png", "media\\hero_walk.png", "media\\hero_jump.png",
                           "media\\hero_down.png", "media\\hero_attack.png", "media\\hero_throw.png",
                           "media\\hero_cast.png", "media\\stage01.png"};
  for (const char* s : sprites) {
    SCOPED_TRACE(s);
    const Picture p = loadPicture(dataPath(s));
    ASSERT_TRUE(p.loaded);
    int keyed = 0, nearKey = 0;
    for (int y = 0; y < p.h; ++y)
      for (int x = 0; x < p.w; ++x) {
        if (p.key(x, y)) { ++keyed; continue; }
        // a blend of the key into an edge would be strongly magenta without being exact
        if (p.r(x, y) > 180 && p.b(x, y) > 180 && p.g(x, y) < 90) ++nearKey;
      }
    EXPECT_GT(keyed, 0);
    EXPECT_EQ(nearKey, 0);
  }
  // in every stage's tile sheet the first cell is empty; cells 1 to 3 are drawn edge to edge
  for (const char* sheet : {"media\\stage01.png", "media\\stage03.png", "media\\stage04.png", "media\\stage05.png",
                            "media\\stage06.png"}) {
    SCOPED_TRACE(sheet);
    const Picture tiles = loadPicture(dataPath(sheet));
    ASSERT_TRUE(tiles.loaded);
    EXPECT_TRUE(tiles.key(0, 0));
    for (int cell = 1; cell <= 3; ++cell)
      for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) ASSERT_FALSE(tiles.key(cell * 32 + x, y)) << "cell " << cell;
  }
}

TEST(PictureTest, EveryAnimationCellHoldsAPicture) {
  const CharaSheet sheet = parseCharaSheet(shippedLines("chara\\chara.dat"));
  for (const auto& [id, m] : sheet.motions) {
    const Picture p = loadPicture(dataPath(m.at("gfile")));
    ASSERT_TRUE(p.loaded);
    const int cw = intValue(m, "gWidth"), ch = intValue(m, "gHeight");
    std::vector<std::vector<unsigned char>> cells;
    for (int k = 0; k < intValue(m, "animpat"); ++k) {
      int drawn = 0;
      std::vector<unsigned char> cell;
      for (int y = 0; y < ch; ++y)
        for (int x = 0; x < cw; ++x) {
          drawn += p.key(k * cw + x, y) ? 0 : 1;
          for (int i = 0; i < 3; ++i) cell.push_back(p.rgb[(y * p.w + k * cw + x) * 3 + i]);
        }
      EXPECT_GT(drawn, cw * ch / 8) << "motion " << id << " cell " << k;
      cells.push_back(cell);
    }
    for (std::size_t k = 1; k < cells.size(); ++k) EXPECT_NE(cells[k], cells[k - 1]) << "motion " << id;
  }
}

TEST(SoundTest, MusicIsLongEnoughAndDoesNotClipAndTheBlipIsShort) {
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
  ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
  Mix_Init(MIX_INIT_MP3);
  Mix_Chunk* music = Mix_LoadWAV(dataPath("sound\\Stage01.mp3").c_str());
  ASSERT_NE(music, nullptr) << Mix_GetError();
  const auto* s = reinterpret_cast<const Sint16*>(music->abuf);
  const std::size_t n = music->alen / 2;
  EXPECT_GE(n / 2, 30u * 44100u);
  int peak = 0;
  for (std::size_t i = 0; i < n; ++i) peak = std::max(peak, std::abs(static_cast<int>(s[i])));
  EXPECT_LT(peak, 32767);
  EXPECT_GT(peak, 8000);  // and it is not near silence
  Mix_FreeChunk(music);
  Mix_Chunk* blip = Mix_LoadWAV(dataPath("sound\\effect_sounds\\menu_cursor.wav").c_str());
  ASSERT_NE(blip, nullptr) << Mix_GetError();
  EXPECT_GT(blip->alen, 0u);
  EXPECT_LT(blip->alen / 4, 44100u / 4);  // under a quarter second
  Mix_FreeChunk(blip);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_Quit();
}
