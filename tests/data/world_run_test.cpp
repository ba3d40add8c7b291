// The shipped stages run as a whole, in process: the real start-up and menus into stage 1,
// then where the guards and the warden settle with nobody at the pad, and a long seeded run of
// random play (with pauses) in which no body may leave the tile grid.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "characters/tile_collision.h"
#include "combat/enemy_setup.h"
#include "combat/stage_events.h"
#include "core/pad_bits.h"
#include "core/saturating_math.h"
#include "../support/held_pad.h"
#include "shell/game.h"
#include "shell/test_play.h"
#include "shell/world.h"
#include "../support/world_fixture.h"

namespace tess {
namespace {

constexpr int GuardCount = 10;  // enemy slots 0..9; slot 10 is the warden
constexpr int WardenSlot = 10;
constexpr float WardenX = 300.0f;
constexpr int GuardLife = 200;
constexpr float GridRight = static_cast<float>(MapWidth * TileSize);
constexpr float GridBottom = static_cast<float>(MapRowCount * TileSize);

class WorldRun : public WorldTest {
protected:
  HeldPad pad;

  void SetUp() override {
    pad.dataRoot = std::string(TESSERA_BINARY_DIR) + "/data";
    pad.recording = false;  // thousands of frames: keep no list of calls
    installBackend(&pad);
    resetWorld(world);
  }
  void TearDown() override {
    shutDownGame();
    installBackend(nullptr);
  }

  // One main-loop pass with `word` held.
  void pass(int word) {
    pad.word = word;
    ASSERT_TRUE(runMainLoopPass(world));
  }
  void press(int word) {
    pass(word);
    pass(0);
  }

  // Start-up, then "Start" on the title, three "Heal"s on the magic screen and "OK".
  void startStageOne(unsigned seed) {
    GameOptions options;
    options.fixedSeed = true;
    options.seed = seed;
    ASSERT_EQ(startUpGame(options, world), 0);
    pass(0);
    press(PadButton1);  // Start
    for (int i = 0; i < 3; ++i) press(PadButton1);  // Heal into each slot
    press(PadUp);       // from the top row up to "OK"
    pass(PadButton1);   // OK
    ASSERT_EQ(world.GameState, StatePlay);
    ASSERT_EQ(world.playRunning, 1);
    ASSERT_EQ(world.currentStage.StageNumber, 1);
  }
};

// The first solid row at or below pixel y under any of the columns of [left, right).
int floorRowBelow(float left, float right, float y, World& world) {
  const int first = truncToInt(left) / TileSize, last = (truncToInt(right) - 1) / TileSize;
  for (int r = truncToInt(y) / TileSize; r < MapRowCount; ++r)
    for (int c = first; c <= last; ++c)
      if (tileSolid(c, r, world)) return r;
  return -1;
}

bool insideGrid(const CharaBody& b) {
  return b.Body.left >= 0.0f && b.Body.top >= 0.0f && b.Body.right <= GridRight && b.Body.bottom <= GridBottom;
}

std::string boxText(const char* who, const CharaBody& b) {
  std::ostringstream s;
  s << who << " box (" << b.Body.left << ", " << b.Body.top << ") - (" << b.Body.right << ", " << b.Body.bottom
    << "), position (" << b.X << ", " << b.Y << "), speed (" << b.SpeedX << ", " << b.SpeedY << ")";
  return s.str();
}

TEST_F(WorldRun, GuardsAndTheWardenSettleOnTheirGroundWithNobodyAtThePad) {
  for (unsigned seed : {1u, 2u, 3u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    resetWorld(world);
    ASSERT_NO_FATAL_FAILURE(startStageOne(seed));
    for (int i = 0; i < 400; ++i) ASSERT_NO_FATAL_FAILURE(pass(0));
    ASSERT_EQ(world.GameState, StatePlay);

    for (int i = 0; i < GuardCount; ++i) {
      SCOPED_TRACE("guard " + std::to_string(i));
      const Chara& g = enemy(world, i);
      EXPECT_EQ(g.Alive, 1);
      EXPECT_EQ(g.Life, GuardLife);  // never burnt: the look-ahead turned it back from every pit
      EXPECT_TRUE(insideGrid(g)) << boxText("guard", g);
      // standing: the feet rest on a tile top, and a solid tile lies just below them
      EXPECT_EQ(std::fmod(g.Body.bottom, static_cast<float>(TileSize)), 0.0f) << boxText("guard", g);
      const int feetRow = truncToInt(g.Body.bottom) / TileSize;
      EXPECT_EQ(floorRowBelow(g.Body.left, g.Body.right, g.Body.bottom, world), feetRow) << boxText("guard", g);
      EXPECT_EQ(g.SpeedY, 0);
      // it stays in the valley it dropped into: no farther than it could walk from there
      // without crossing a pit or a step (one valley is under 330 pixels wide)
      const float dropX = 380.0f + 330.0f * static_cast<float>(i);
      EXPECT_LT(std::fabs(g.X - dropX), 330.0f / 2 + 100.0f) << boxText("guard", g);
    }

    const Chara& w = enemy(world, WardenSlot);
    EXPECT_EQ(w.Alive, 1);
    EXPECT_EQ(w.X, WardenX);
    EXPECT_EQ(w.Life, w.Maxlife);
    EXPECT_EQ(std::fmod(w.Body.bottom, static_cast<float>(TileSize)), 0.0f) << boxText("warden", w);
    const int hallFloor = floorRowBelow(w.Body.left, w.Body.right, w.Body.bottom, world);
    EXPECT_EQ(hallFloor, truncToInt(w.Body.bottom) / TileSize) << boxText("warden", w);
    EXPECT_LT(hallFloor, world.currentStage.MapRows);
    shutDownGame();
  }
}

// The same in every later stage, each started as a test play: every guard and warden of the
// stage file comes down onto ground of its own and stays there, unburnt, with nobody at the pad.
TEST_F(WorldRun, InEveryLaterStageTheGuardsAndTheWardenSettleUnburnt) {
  for (int stage = 2; stage <= 7; ++stage) {
    SCOPED_TRACE("stage " + std::to_string(stage));
    resetWorld(world);
    GameOptions options;
    options.fixedSeed = true;
    options.seed = static_cast<unsigned>(stage);
    ASSERT_EQ(startUpGame(options, world), 0);
    ASSERT_TRUE(startTestPlay(stage, false, 0, 0, world));
    std::vector<float> placed;
    for (int i = 0; i < world.currentStage.ActiveCount; ++i) placed.push_back(enemy(world, i).X);
    for (int i = 0; i < 600; ++i) ASSERT_NO_FATAL_FAILURE(pass(0));
    ASSERT_EQ(world.currentStage.StageNumber, stage);
    for (int i = 0; i < world.currentStage.ActiveCount; ++i) {
      SCOPED_TRACE("slot " + std::to_string(i));
      const Chara& g = enemy(world, i);
      EXPECT_EQ(g.Alive, 1);
      EXPECT_EQ(g.Life, g.Maxlife);  // the look-ahead turned it back from every pit
      EXPECT_TRUE(insideGrid(g)) << boxText("enemy", g);
      EXPECT_EQ(std::fmod(g.Body.bottom, static_cast<float>(TileSize)), 0.0f) << boxText("enemy", g);
      EXPECT_EQ(floorRowBelow(g.Body.left, g.Body.right, g.Body.bottom, world), truncToInt(g.Body.bottom) / TileSize)
          << boxText("enemy", g);
      // it stays on the ground it came down on: no patrol here is wider than 14 tiles
      EXPECT_LT(std::fabs(g.X - placed[static_cast<std::size_t>(i)]), 14.0f * TileSize) << boxText("enemy", g);
    }
    shutDownGame();
  }
}

// Pad words a player might hold during play.
constexpr int PlayWords[] = {
    0,
    PadLeft,
    PadRight,
    PadRight,
    PadLeft | PadUp,
    PadRight | PadUp,
    PadUp,
    PadDown,
    PadButton1,
    PadButton2,
    PadLeft | PadButton1,
    PadRight | PadButton2,
    PadMagic | PadButton1,
    PadMagic | PadButton2,
    PadMagic | PadButton3,
    PadDown | PadButton1,
};
constexpr int MenuWords[] = {0, PadUp, PadDown, PadLeft, PadRight, PadButton1, PadPause};

struct Spot {
  float x, y;
};

// Every eighth column, each open, harmless place of the current map where the player stands on
// a floor with room above: the places a player can be, from which the random play below starts.
std::vector<Spot> standingSpots(World& world) {
  std::vector<Spot> out;
  const Motion& m = player(world).MotionTable[0];
  for (int c = 1; c + 1 < MapWidth; c += 8)
    for (int r = 1; r + 2 < world.currentStage.MapRows; ++r) {
      bool open = true;
      for (int dr = 0; dr < 2; ++dr)
        for (int dc = 0; dc < 2; ++dc)
          open = open && !tileSolid(c + dc, r + dr, world) && tileAttrAt(c + dc, r + dr, world).Damage == 0;
      if (!open || !(tileSolid(c, r + 2, world) || tileSolid(c + 1, r + 2, world))) continue;
      out.push_back(Spot{static_cast<float>(c * TileSize - m.BodyOffset.left + 2), static_cast<float>((r + 2) * TileSize - m.BodyOffset.bottom)});
    }
  return out;
}

// The player put down at a spot, with the camera over it, as if it had walked there.
void dropPlayerAt(const Spot& s, World& world) {
  Chara& p = player(world);
  p.X = s.x;
  p.Y = s.y;
  p.SpeedX = 0;
  p.SpeedY = 0;
  p.CurrentMotion = p.MotionTable[0];
  world.camera = Camera{std::max(0, truncToInt(s.x) - 320), std::max(0, truncToInt(s.y) - 240)};
}

// Random play from every standing spot of both stages: spans of held pad words, now and then
// a pause in which the menu is browsed (and "Status" or "Config" opened, never "Title" or "End").
// Whatever happens, every body stays inside the tile grid.
TEST_F(WorldRun, LongRandomPlayKeepsEveryBodyInsideTheGrid) {
  ASSERT_NO_FATAL_FAILURE(startStageOne(11));
  std::vector<Spot> stageOneSpots = standingSpots(world);
  ASSERT_GT(stageOneSpots.size(), 10u);

  std::mt19937 random(20240611u);
  auto below = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  constexpr int Passes = 20000;
  constexpr int StageTwoShare = 4;  // one segment in four plays in stage 2
  int deaths = 0, pauses = 0, weaponFrames = 0, weaponPastEdge = 0, stageTwoPasses = 0;
  bool weaponWasOut = false;
  int passNo = 0;

  auto runSpan = [&](int word, int span) {
    for (int k = 0; k < span && passNo < Passes; ++k, ++passNo) {
      const int lifeBefore = player(world).Life;
      ASSERT_NO_FATAL_FAILURE(pass(word)) << "pass " << passNo;
      if (lifeBefore > 0 && player(world).Life <= 0) ++deaths;
      ASSERT_NE(world.GameState, StateTitle) << "pass " << passNo;
      ASSERT_EQ(world.confirmDialog.open, 0) << "pass " << passNo;
      if (world.currentStage.StageNumber == 2) ++stageTwoPasses;

      const Chara& p = player(world);
      ASSERT_TRUE(insideGrid(p)) << "pass " << passNo << ": " << boxText("player", p);
      for (int i = 0; i < world.currentStage.ActiveCount; ++i)
        ASSERT_TRUE(insideGrid(enemy(world, i))) << "pass " << passNo << ", slot " << i << ": " << boxText("enemy", enemy(world, i));
      // The thrown weapon flies level through rock and reads no tiles, so thrown towards a
      // near edge it may pass it; it leaves the hand inside the grid and stays within its rows.
      const ThrownWeapon& w = p.Weapons[0];
      if (w.Alive != 0) {
        ++weaponFrames;
        if (!weaponWasOut) {
          EXPECT_TRUE(insideGrid(w)) << "pass " << passNo << ": thrown from outside, " << boxText("weapon", w);
        }
        ASSERT_TRUE(w.Body.top >= 0.0f && w.Body.bottom <= GridBottom) << "pass " << passNo << ": " << boxText("weapon", w);
        if (!insideGrid(w)) ++weaponPastEdge;
      }
      weaponWasOut = w.Alive != 0;
    }
  };

  for (int segment = 0; passNo < Passes; ++segment) {
    if (segment % StageTwoShare == StageTwoShare - 1) {
      // into stage 2 the way its door leads there, then from one of its spots
      EventRecord door{};
      door.EventType_Move = 1;
      door.ChangeStageX = 2;
      door.ChangeStageY = 11;
      door.ChangeStageNumber = 2;
      ASSERT_TRUE(changeStage(door, world, world));
      startStage(world, world);
      placeEnemies(world, world);
      const std::vector<Spot> spots = standingSpots(world);
      ASSERT_FALSE(spots.empty());
      dropPlayerAt(spots[static_cast<std::size_t>(below(static_cast<int>(spots.size())))], world);
    } else {
      if (world.currentStage.StageNumber != 1) {
        EventRecord back{};
        back.ChangeStageNumber = 1;
        ASSERT_TRUE(changeStage(back, world, world));
        startStage(world, world);
        placeEnemies(world, world);
      }
      dropPlayerAt(stageOneSpots[static_cast<std::size_t>(segment) % stageOneSpots.size()], world);
    }
    const int segmentEnd = std::min(Passes, passNo + 400 + below(400));
    while (passNo < segmentEnd) {
      int word = 0, span = 1;
      if (world.pauseMenu.open == 0) {
        if (below(25) == 0) {
          word = PadPause;
          ++pauses;
        } else {
          word = PlayWords[below(static_cast<int>(std::size(PlayWords)))];
          span = 1 + below(24);
        }
      } else {
        word = MenuWords[below(static_cast<int>(std::size(MenuWords)))];
        const bool onTitleOrEnd = world.pauseMenu.cursorRow >= 2;
        if (word == PadButton1 && (onTitleOrEnd || world.pauseMenu.childOpen == 1)) word = PadPause;
        span = 1 + below(3);
      }
      ASSERT_NO_FATAL_FAILURE(runSpan(word, span));
    }
    // leave no pause menu open across the drop
    for (int k = 0; k < 8 && world.pauseMenu.open == 1; ++k) {
      ASSERT_NO_FATAL_FAILURE(runSpan(PadPause, 1));
      ASSERT_NO_FATAL_FAILURE(runSpan(0, 1));
    }
  }
  // the run went through what it is meant to cover
  EXPECT_GT(pauses, 20);
  EXPECT_GT(weaponFrames, 0);
  EXPECT_GT(stageTwoPasses, Passes / 10);
  RecordProperty("deaths", deaths);
  RecordProperty("weaponFramesPastAnEdge", weaponPastEdge);
}

}  // namespace
}  // namespace tess
