// A missing, empty, unreadable or garbage character sheet leaves the hero with no positive
// Maxlife. The game must still reach the title and end through "End"; a hero with life that
// runs out is restarted as before.
#include <gtest/gtest.h>

#include <string>

#include "core/pad_bits.h"
#include "platform/recording/recording_backend.h"
#include "shell/game.h"
#include "shell/world.h"
#include "../support/world_fixture.h"

namespace tess {
namespace {

constexpr int PassesToWatch = 120;

struct BrokenSheet {
  const char* what;
  bool present;
  std::string bytes;
};

TEST(BrokenSheet, TheGameReachesTheTitleAndEndQuits) {
  OwnWorld held;
  World& world = held.world;
  const BrokenSheet sheets[] = {
      {"missing", false, ""},
      {"empty", true, ""},
      {"LF line ends", true, "[Chara]\n[Status]\nMaxlife=100\n[/Status]\n[/Chara]\n"},
      {"garbage", true, std::string("\x00\xFF\x81\r\n=====\r\n[Chara\r\n", 20)},
      {"Maxlife 0", true, "[Chara]\r\n[Status]\r\nMaxlife=0\r\n[/Status]\r\n[/Chara]\r\n"},
      {"Maxlife negative", true, "[Chara]\r\n[Status]\r\nMaxlife=-5\r\n[/Status]\r\n[/Chara]\r\n"},
  };
  for (const BrokenSheet& s : sheets) {
    SCOPED_TRACE(s.what);
    RecordingBackend fake;
    if (s.present) fake.files["chara\\chara.dat"] = s.bytes;
    // ten idle passes at the title, down to "End", a pass to let go, then confirm
    for (int i = 0; i < 10; ++i) fake.padWords.push_back(0);
    fake.padWords.insert(fake.padWords.end(), {PadDown, 0, PadButton1, 0});
    installBackend(&fake);
    resetWorld(world);
    ASSERT_EQ(startUpGame(GameOptions{.fixedSeed = true, .seed = 1}, world), 0);
    EXPECT_LE(player(world).Maxlife, 0);
    int passes = 0;
    bool sawTitle = false;
    while (passes < PassesToWatch && runMainLoopPass(world)) {
      ++passes;
      sawTitle |= world.GameState == StateTitle;
      EXPECT_NE(world.GameState, StateRestart) << "pass " << passes;
    }
    EXPECT_TRUE(sawTitle);
    EXPECT_EQ(world.quitRequest, 1) << "End on the title menu ends the game";
    EXPECT_LT(passes, PassesToWatch);
    installBackend(nullptr);
  }
}

TEST(BrokenSheet, AHeroWithLifeIsStillRestartedWhenItRunsOut) {
  OwnWorld held;
  World& world = held.world;
  RecordingBackend fake;
  installBackend(&fake);
  resetWorld(world);
  player(world).Maxlife = 100;
  player(world).Life = 0;
  world.GameState = StatePlay;
  ASSERT_TRUE(runMainLoopPass(world));
  EXPECT_EQ(world.GameState, StateRestart);
  ASSERT_TRUE(runMainLoopPass(world));
  EXPECT_EQ(world.GameState, StatePlay);
  EXPECT_EQ(player(world).Life, 100);
  installBackend(nullptr);
}

TEST(BrokenSheet, AHeroWithNoMaxlifeIsNeverCountedDown) {
  OwnWorld held;
  World& world = held.world;
  RecordingBackend fake;
  installBackend(&fake);
  resetWorld(world);
  for (int maxlife : {0, -5}) {
    player(world).Maxlife = maxlife;
    for (int life : {0, -1000}) {
      player(world).Life = life;
      EXPECT_EQ(isPlayerDown(world), 0) << "Maxlife " << maxlife << ", Life " << life;
    }
  }
  player(world).Maxlife = 1;
  player(world).Life = 0;
  EXPECT_EQ(isPlayerDown(world), 1);
  installBackend(nullptr);
}

}  // namespace
}  // namespace tess
