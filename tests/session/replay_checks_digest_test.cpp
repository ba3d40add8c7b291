// The state digest replays check: every value the dump shows moves it (a field left out would
// let a replay drift unseen), the same state gives the same digest, and its value for one fixed
// state stays as recorded (a change of the order or the encoding is a new check format).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/recording/recording_backend.h"
#include "shell/world.h"
#include "session/replay_checks_digest.h"
#include "../support/world_fixture.h"

namespace tess {
namespace {

class StateDigest : public WorldTest {
protected:
  void SetUp() override {
    installBackend(&fake);
    resetWorld(world);
  }
  void TearDown() override { installBackend(nullptr); }
  std::uint64_t digest(std::int64_t pass = 7, const std::vector<const char*>& sounds = {}) const {
    return stateDigest(world, pass, sounds);
  }
};

TEST_F(StateDigest, EveryDumpedValueMovesIt) {
  struct Case {
    const char* what;
    std::function<void(World&)> change;
  };
  const std::vector<Case> cases = {
      {"GameState", [](World& world) { world.GameState = StatePlay; }},
      {"quitRequest", [](World& world) { world.quitRequest = 1; }},
      {"pad latched", [](World& world) { world.padState.latched = -1; }},
      {"camera Y", [](World& world) { world.camera.Y = 1; }},
      {"stage EventCount", [](World& world) { world.currentStage.EventCount = 1; }},
      {"stage MapFile", [](World& world) { std::strcpy(world.currentStage.MapFile, "stage\\x.dat"); }},
      {"player X", [](World& world) { world.chara[0].X = 0.5f; }},
      {"player -0 for 0", [](World& world) { world.chara[0].Y = -0.0f; }},
      {"player DrawY", [](World& world) { world.chara[0].DrawY = 3; }},
      {"player HitBottom", [](World& world) { world.chara[0].Hit.bottom = 1.0f; }},
      {"player TipBottom", [](World& world) { world.chara[0].Tip.bottom = 1; }},
      {"player motion FireNow", [](World& world) { world.chara[0].CurrentMotion.FireNow = 1; }},
      {"player Name", [](World& world) { world.chara[0].Name[0] = 'a'; }},
      {"magic slot 2 name", [](World& world) { world.chara[0].MagicSlots[2].name = ""; }},
      {"magic slot 2 castRequest", [](World& world) { world.chara[0].MagicSlots[2].castRequest = 1; }},
      {"the last enemy's AIEnabled", [](World& world) { world.chara[EnemySlotCount].AIEnabled = 1; }},
      {"the first enemy's X", [](World& world) { world.chara[1].X = 1.0f; }},
      {"weapon SpeedX", [](World& world) { world.chara[0].Weapons[0].SpeedX = 1; }},
      {"title choice", [](World& world) { world.titleMenu.choice = 1; }},
      {"magic description", [](World& world) { world.magicDescription = ""; }},
      {"pause childOpen", [](World& world) { world.pauseMenu.childOpen = 1; }},
      {"confirm choice", [](World& world) { world.confirmDialog.choice = 1; }},
      {"config cursorColumn", [](World& world) { world.configMenu.cursorColumn = 1; }},
      {"status open", [](World& world) { world.statusPanel.open = 1; }},
      {"effect level", [](World& world) { world.effectSound.level = 3; }},
      {"a console line", [](World&) { consolePrint("x"); }},
  };
  const std::uint64_t base = digest();
  for (const Case& c : cases) {
    resetWorld(world);
    clearConsole();
    c.change(world);
    EXPECT_NE(digest(), base) << c.what;
  }
  resetWorld(world);
  clearConsole();
  EXPECT_EQ(digest(), base) << "the same state, the same digest";
  EXPECT_NE(digest(8), base) << "the pass";
  EXPECT_NE(digest(7, {"effect"}), base) << "a sound started";
  EXPECT_NE(digest(7, {"bgm", "effect"}), digest(7, {"effect", "bgm"})) << "the sounds' order";
}

// Texts are counted, so that moving a byte from one text into the next changes the digest.
TEST_F(StateDigest, TextsAreCountedNotJoined) {
  world.chara[0].MagicSlots[0].name = "ab";
  world.chara[0].MagicSlots[1].name = "c";
  const std::uint64_t a = digest();
  world.chara[0].MagicSlots[0].name = "a";
  world.chara[0].MagicSlots[1].name = "bc";
  EXPECT_NE(digest(), a);
  world.chara[0].MagicSlots[0].name = nullptr;
  const std::uint64_t none = digest();
  world.chara[0].MagicSlots[0].name = "";
  EXPECT_NE(digest(), none) << "no text is not the empty text";
}

// Every NaN is one value: a NaN's payload is not the same on every platform.
TEST_F(StateDigest, EveryNaNIsOne) {
  world.chara[0].X = std::numeric_limits<float>::quiet_NaN();
  const std::uint64_t a = digest();
  world.chara[0].X = -std::nanf("123");
  EXPECT_EQ(digest(), a);
}

// The digest of one state, as state-digest-1 defines it: a replay saved with this format holds
// such values, so a change here breaks every one of them.
TEST_F(StateDigest, OneStatesDigestIsAsRecorded) {
  clearConsole();
  world.GameState = StatePlay;
  world.chara[0].X = 1.5f;
  world.chara[0].SpeedX = -3;
  world.chara[0].MagicSlots[0].name = "Heal";
  world.chara[3].Life = -2;
  std::strcpy(world.currentStage.MapFile, "stage\\stage01.dat");
  consolePrint("line");
  EXPECT_EQ(digest(59, {"bgm"}), 0x89f63595930955f2ull);
}

}  // namespace
}  // namespace tess
