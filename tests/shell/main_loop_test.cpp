// The main loop pass in its fixed order, the death test, the restart after a death, the
// start-up failure and the random numbers.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "characters/tile_collision.h"
#include "platform/recording/recording_backend.h"
#include "shell/game.h"
#include "shell/world.h"
#include "stages/stage.h"
#include "../support/world_fixture.h"

namespace tess {
namespace {

// Runs single passes of the main loop against a recording backend and reads the outcome in two
// places: the ordered record of backend calls and the fields left in the world. The fixture starts
// from a living player, two filled sound slots and a state without a handler, so a test changes
// just what it is about. The value of runMainLoopPass tells whether the loop goes on. Restart,
// life reset and start-up are also called directly, where the other steps of a pass would blur the
// result.
constexpr int MusicHandle = 70;
constexpr int EffectHandle = 90;
// A state with no handler, so a pass runs only the main loop's own steps.
constexpr GameStateCode IdleState = StateNone;

// Keeps the op names alone, so the order of a whole pass compares with one list; arguments are
// checked separately through callsOf.
std::vector<std::string> opsOf(const std::vector<RecordedCall>& calls) {
  std::vector<std::string> ops;
  for (const RecordedCall& c : calls) ops.push_back(c.op);
  return ops;
}

// A stand-in for a menu that acts while the pass is under way: it runs at the pad read.
class ActingBackend : public RecordingBackend {
public:
  // Has to be set before a pass with either flag on, since readPad writes through it; SetUp does
  // so.
  World* world = nullptr;  // the world whose pass is under way
  bool quitDuringPass = false;
  bool requestSounds = false;
  // The flags act before the base class supplies the pad word, so the requests appear in mid-pass,
  // ahead of the sound step that takes them.
  int readPad() override {
    if (quitDuringPass) world->quitRequest = 1;
    if (requestSounds) world->musicRequest = world->cursorSoundRequest = 1;
    return RecordingBackend::readPad();
  }
};

class MainLoop : public WorldTest {
protected:
  // Writes only these fields and leaves the rest of the world and the record as they are. Tests
  // also call it by hand between cases, after resetWorld where the world must start afresh.
  void SetUp() override {
    fake.world = &world;
    installBackend(&fake);
    // Life above 0 keeps the death test quiet; otherwise a pass would end in StateRestart.
    player(world).Maxlife = player(world).Life = 10;
    world.GameState = IdleState;
    world.bgmSound = SoundSlot{MusicHandle, 12};
    world.effectSound = SoundSlot{EffectHandle, 12};
  }
  ActingBackend fake;
};

TEST_F(MainLoop, PassRunsClearPadHandlerSoundsLatchFlipInOrder) {
  fake.padWords = {0x10};
  fake.requestSounds = true;
  ASSERT_TRUE(runMainLoopPass(world));
  // The pad read and the latch leave no entry in this list, so they are checked through padState
  // below.
  EXPECT_EQ(opsOf(fake.calls), (std::vector<std::string>{"clear", "play", "play", "present"}));
  const auto plays = fake.callsOf("play");
  // music before the effect
  EXPECT_EQ(plays[0].handle, MusicHandle);
  EXPECT_EQ(plays[0].flag, PlayLoop);
  EXPECT_EQ(plays[1].handle, EffectHandle);
  EXPECT_EQ(plays[1].flag, PlayOnce);
  EXPECT_EQ(world.musicRequest, 0);
  EXPECT_EQ(world.cursorSoundRequest, 0);
  EXPECT_EQ(world.padState.current, 0x10);
  // nothing tested the press, so the latch was re-armed before the flip
  EXPECT_EQ(world.padState.latched, -1);
}

TEST_F(MainLoop, QuitRequestLetsThePassFinishThenEndsTheLoop) {
  fake.padWords = {0x1000};
  fake.quitDuringPass = true;
  fake.requestSounds = true;
  // The request comes after the loop has decided to run this pass, so the call still returns true
  // and the sounds and the flip follow. Only the next call sees it.
  ASSERT_TRUE(runMainLoopPass(world));
  EXPECT_EQ(world.quitRequest, 1);
  EXPECT_EQ(opsOf(fake.calls), (std::vector<std::string>{"clear", "play", "play", "present"}));
  EXPECT_EQ(world.padState.latched, -1);

  // Empties the record, so the calls checked below can only come from the second pass.
  fake.forget();
  EXPECT_FALSE(runMainLoopPass(world));
  EXPECT_TRUE(fake.calls.empty()) << "the loop ended before the next pass's clear";
}

TEST_F(MainLoop, ClosedWindowEndsTheLoopBeforeAnything) {
  fake.pumpResult = 1;
  // Would leave two plays if the pass got as far as the pad read and the sound step.
  fake.requestSounds = true;
  EXPECT_FALSE(runMainLoopPass(world));
  EXPECT_TRUE(fake.calls.empty());
}

TEST_F(MainLoop, NoRequestNoSound) {
  ASSERT_TRUE(runMainLoopPass(world));
  EXPECT_TRUE(fake.callsOf("play").empty());
}

TEST_F(MainLoop, DeathTestSendsEveryStateToRestart) {
  for (GameStateCode state : {StateTitle, StatePlay, StateMagicScreen, IdleState}) {
    // Has to come before the assignments below, because it sets the state to IdleState and Life to
    // 10.
    SetUp();
    world.GameState = state;
    player(world).Life = 0;
    ASSERT_TRUE(runMainLoopPass(world));
    // The death test only changes the state; the restart itself waits for the following pass.
    EXPECT_EQ(world.GameState, StateRestart) << "from state " << state;
  }
}

TEST_F(MainLoop, NegativeLifeIsDownToo) {
  player(world).Life = -5;
  ASSERT_TRUE(runMainLoopPass(world));
  EXPECT_EQ(world.GameState, StateRestart);
}

TEST_F(MainLoop, RestartPassDrawsNothingAndPlayResumes) {
  world.stageDefinitions[1].StartX = 55;
  world.stageDefinitions[1].StartY = 200;
  world.GameState = StateRestart;
  // The restart acts only on a player without life, so the state alone would not be enough.
  player(world).Life = 0;
  ASSERT_TRUE(runMainLoopPass(world));
  EXPECT_EQ(opsOf(fake.calls), (std::vector<std::string>{"clear", "present"})) << "one black frame";
  EXPECT_EQ(world.GameState, StatePlay);
  EXPECT_EQ(player(world).Life, 10);
}

TEST_F(MainLoop, LifeThatNeverComesBackKeepsRestarting) {
  // Life is refilled from Maxlife, so 0 stays 0 and the state cannot return to play. The loop
  // itself goes on: each pass still returns true.
  player(world).Maxlife = 0;
  player(world).Life = 0;
  world.GameState = StateRestart;
  for (int pass = 0; pass < 3; ++pass) {
    ASSERT_TRUE(runMainLoopPass(world));
    EXPECT_EQ(world.GameState, StateRestart);
  }
}

TEST_F(MainLoop, RestartAfterDeathPutsThePlayerBackOnStageOnesStart) {
  world.stageDefinitions[1].StartX = 55;
  world.stageDefinitions[1].StartY = 200;
  // Stage 2 is current and has another start, so an X of 55 proves that the position comes from
  // stage 1.
  world.stageDefinitions[2].StartX = 999;
  world.currentStage.StageNumber = 2;
  Chara& p = player(world);
  p.X = 1234.5f;
  p.Y = 77.25f;
  p.SpeedX = 6;
  p.SpeedY = -9;
  p.Life = 0;
  p.Alive = 0;
  p.NonDamageMode = 30;
  p.MotionTable[0].MotionTime = 17;
  p.MotionTable[0].NextMotionID = 3;
  std::strcpy(p.MotionTable[0].SheetFile, "media\\player.png");
  // Differs from motion 0 (99 against 17), and Ticks is under way, so a copy of only some fields
  // would fail the memcmp below.
  p.CurrentMotion.MotionTime = 99;
  p.CurrentMotion.Ticks = 5;
  world.camera = Camera{300, 40};
  world.GameState = StateRestart;
  world.playRunning = 1;
  world.playStarted = 1;

  // Called directly, so no later step of a pass can move the player or the camera before the
  // checks.
  restartAfterDeath(world);

  EXPECT_EQ(p.X, 55.0f);
  EXPECT_EQ(p.Y, 200.0f);
  EXPECT_EQ(p.SpeedX, 0);
  EXPECT_EQ(p.SpeedY, 0);
  EXPECT_EQ(p.Life, 10);
  EXPECT_EQ(p.Alive, 1);
  EXPECT_EQ(p.NonDamageMode, 0);
  EXPECT_EQ(world.camera.X, 0);
  EXPECT_EQ(world.camera.Y, 0);
  EXPECT_EQ(std::memcmp(&p.CurrentMotion, &p.MotionTable[0], sizeof(Motion)), 0) << "a whole copy of motion 0";
  EXPECT_EQ(world.GameState, StatePlay);
  EXPECT_EQ(world.currentStage.StageNumber, 2) << "the map stays the current stage's";
  // Both flags must survive, since the play frame leaves the world standing still unless both are
  // set.
  EXPECT_EQ(world.playRunning, 1);
  EXPECT_EQ(world.playStarted, 1);
}

// A death in lava: the pass after it is the one black frame of the restart, and the player,
// back on stage 1's start in the air, plays on with full life. A replay recorded before the
// restart read the tiles of its spot (restartKeepsFeet) still meets the lava a second time at
// once, as it did when it was recorded: two black frames.
TEST_F(MainLoop, ADeathInLavaIsMetOnceAndTheRestartPlaysOn) {
  struct Case {
    int keepsFeet;
    // Indexes, counted from 0, of the passes that record nothing but clear and present.
    std::vector<int> blackPasses;
  };
  // With 0, pass 0 meets the lava, pass 1 restarts and passes 2 to 5 play. With 1, pass 2 still
  // uses the old feet reading and kills again, so pass 3 is black too.
  for (const Case& k : {Case{0, {1}}, Case{1, {1, 3}}}) {
    SCOPED_TRACE("restartKeepsFeet " + std::to_string(k.keepsFeet));
    // Before SetUp, whose values it would otherwise wipe.
    resetWorld(world);
    SetUp();
    constexpr int FloorRow = 11, LavaRow = 10;
    StageInfo& s = world.currentStage;
    for (TileAttr& a : s.TileAttrs) a = TileAttr{'0', 0, 0, -1};
    s.TileAttrs[1].PassCode = '1';
    // Far above the 10 life points, so one contact kills within the pass. The map characters '1'
    // and '2' pick TileAttrs 1 and 2.
    s.TileAttrs[2].Damage = 1000;
    std::memset(world.TileMap, '0', sizeof world.TileMap);
    for (int c = 0; c < MapWidth; ++c) world.TileMap[FloorRow][c] = '1';
    // Spans both sides of the player's column 31 and stays far from the start at X 55, so damage
    // there can only come from an old reading.
    for (int c = 28; c <= 34; ++c) world.TileMap[LavaRow][c] = '2';
    world.stageDefinitions[1].StartX = 55;
    world.stageDefinitions[1].StartY = 200;
    world.playRunning = world.playStarted = 1;
    world.restartKeepsFeet = k.keepsFeet;
    Chara& p = player(world);
    Motion& stand = p.MotionTable[0];
    stand.BodyOffset.left = -20;
    stand.BodyOffset.top = -50;
    stand.BodyOffset.right = 20;
    stand.BodyOffset.bottom = 50;
    updateMotionSize(stand);
    // Copied after the offsets and size are set, so the current motion and the one the restart
    // copies back agree.
    p.CurrentMotion = stand;
    p.X = 1000.0f;  // column 31, the feet in the lava row, on the floor under it
    p.Y = static_cast<float>(FloorRow * TileSize - stand.BodyOffset.bottom);
    // The box derives from X and Y and has to be renewed once both are set.
    updateBodyBox(p);
    world.GameState = StatePlay;

    std::vector<int> black;
    for (int pass = 0; pass < 6; ++pass) {
      // Each pass is judged by its own calls; a play pass draws more than clear and present.
      fake.calls.clear();
      ASSERT_TRUE(runMainLoopPass(world));
      if (opsOf(fake.calls) == std::vector<std::string>{"clear", "present"}) black.push_back(pass);
    }
    EXPECT_EQ(black, k.blackPasses);
    EXPECT_EQ(world.GameState, StatePlay);
    EXPECT_EQ(p.Life, 10);
    EXPECT_LT(p.X, 100.0f) << "back at the start";
    if (k.keepsFeet == 0) {
      EXPECT_EQ(p.TileSummary[1].Damage, 0) << "the feet read at the start, not in the lava";
    }
  }
}

TEST_F(MainLoop, RestartDoesNothingWhileThePlayerLives) {
  world.stageDefinitions[1].StartX = 55;
  player(world).X = 400.0f;
  player(world).Life = 1;
  // Even in StateRestart a single life point is enough to block the restart, and the state stays
  // put.
  world.GameState = StateRestart;
  restartAfterDeath(world);
  EXPECT_EQ(player(world).X, 400.0f);
  EXPECT_EQ(world.GameState, StateRestart);
}

TEST_F(MainLoop, ResetPlayerLife) {
  player(world).Life = 3;
  player(world).Alive = 0;
  player(world).NonDamageMode = 12;
  resetPlayerLife(world);
  EXPECT_EQ(player(world).Life, 10);
  EXPECT_EQ(player(world).Alive, 1);
  EXPECT_EQ(player(world).NonDamageMode, 0);
}

TEST_F(MainLoop, PlatformThatCannotStartEndsTheGameWithMinusOne) {
  fake.startResult = -1;
  EXPECT_EQ(runGame(GameOptions{}, world), -1);
  // The record ends at startUp: after the failure nothing is loaded or drawn.
  EXPECT_EQ(opsOf(fake.calls), (std::vector<std::string>{"windowed", "startUp"}));
}

TEST_F(MainLoop, StartUpSetsTheTransparentColourBeforeAnyImageAndLevelsToTwelve) {
  // The fixture already gives level 12, so another value is needed to show that start-up sets it.
  world.bgmSound.level = 3;
  ASSERT_EQ(startUpGame(GameOptions{true, 1}, world), 0);
  const auto ops = opsOf(fake.calls);
  ASSERT_GE(ops.size(), 3u);
  EXPECT_EQ(ops[0], "windowed");
  EXPECT_EQ(ops[1], "startUp");
  EXPECT_EQ(ops[2], "transparentColour");
  const auto key = fake.callsOf("transparentColour");
  // The record carries the three colour components in x, y and x2.
  EXPECT_EQ(key[0].x, 255);
  EXPECT_EQ(key[0].y, 0);
  EXPECT_EQ(key[0].x2, 255);
  const auto sizes = fake.callsOf("defaultFontSize");
  ASSERT_EQ(sizes.size(), 1u);
  EXPECT_EQ(sizes[0].x, 18);
  EXPECT_EQ(world.bgmSound.level, 12);
  EXPECT_EQ(world.effectSound.level, 12);
  EXPECT_EQ(world.GameState, StateTitle);
}

TEST_F(MainLoop, RandomNumbersReplayTheStandardTwister) {
  seedRandom(world.random, 1);
  std::mt19937 reference(1);
  for (int i = 0; i < 1000; ++i) {
    // Runs from 1 to 97. For n = 1 the result is 0 whatever is drawn, yet a number must still be
    // consumed, or the two sequences would drift apart.
    const int n = 1 + i % 97;
    ASSERT_EQ(randomBelow(world.random, n), static_cast<int>(reference() % static_cast<unsigned>(n))) << "draw " << i;
  }
  // The first output of the 32-bit Mersenne Twister seeded with 1 is 1791095845.
  seedRandom(world.random, 1);
  // 1791095845 % 1000 = 845. Seeding again has to discard the position reached after the 1000
  // draws above.
  EXPECT_EQ(randomBelow(world.random, 1000), 845);
}

}  // namespace
}  // namespace tess
