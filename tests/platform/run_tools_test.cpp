// The runner's tools without a window: the timer counts the passes played and splits at the pass
// the dump shows each stage change (the route through every stage), starts and stops where a run
// does, and says times as --verify does; slow motion gives 15, 30 and 45 passes a second of wall
// time on a fake clock, in the window's slots and in the page's frames; pause and frame advance
// let exactly the passes through that they should.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/shared_state.h"
#include "platform/recording/recording_backend.h"
#include "platform/replay/run_pacing.h"
#include "platform/replay/run_timer.h"
#include "platform/web/pass_clock.h"
#include "shell/game.h"
#include "session/run_timer_feed.h"
#include "session/session.h"
#include "session/input_script.h"
#include "session/pass_dump.h"
#include "sim/replay_checks_verify.h"
#include "../support/world_fixture.h"

namespace tess {
namespace {

std::filesystem::path builtData() { return std::filesystem::path(TESSERA_BINARY_DIR) / "data"; }
bool haveData() { return std::filesystem::exists(builtData() / "chara" / "chara.dat"); }

std::vector<int> wordsOfFile(const std::string& path) {
  InputScript script;
  ScriptError error;
  EXPECT_TRUE(readInputScriptFile(path, script, error)) << path << ": " << error.what;
  std::vector<int> words;
  for (std::int64_t p = 0; p < script.totalPasses; ++p) words.push_back(script.wordAt(p));
  return words;
}

// The route from the title through every door: the timer, fed as the window and the page feed
// it, beside the dump, pass by pass.
TEST(RunTimer, CountsThePassesPlayedAndSplitsWhereTheDumpChangesStage) {
  if (!haveData()) GTEST_SKIP() << "no built data folder";
  RecordingBackend face;
  face.dataRoot = builtData().string();
  face.recording = false;
  face.padWords = wordsOfFile(TESSERA_SOURCE_DIR "/tests/data/route_all_stages_seed1.txt");
  installBackend(&face);
  OwnWorld held;
  World& world = held.world;
  ASSERT_EQ(startUpGame(GameOptions{true, 1}, world), 0);
  RunTimer timer;
  RunTimerFeed feed;
  beginRunTimer(timer, feed, world);
  EXPECT_FALSE(timer.running()) << "the title is not timed";

  struct Change {
    std::int64_t pass;
    int from, to;
  };
  std::vector<Change> changes;  // read from the dump alone
  std::int64_t startPass = -1;
  int lastStage = -1, lastState = StateTitle;
  const auto passes = static_cast<std::int64_t>(face.padWords.size());
  for (std::int64_t p = 0; p < passes; ++p) {
    ASSERT_TRUE(runMainLoopPass(world));
    feedRunTimer(timer, feed, world, p);
    const nlohmann::json line = dumpPass(world, p, {});
    const int state = line["GameState"], stage = line["stage"]["StageNumber"];
    if (lastState == StateTitle && state != StateTitle) startPass = p;  // the title's Start
    else if (startPass >= 0 && stage != lastStage) changes.push_back({p, lastStage, stage});
    lastState = state;
    lastStage = stage;
    if (startPass >= 0) {
      ASSERT_EQ(timer.ticks(), p - startPass) << "pass " << p;
    }
  }
  shutDownGame();
  installBackend(nullptr);

  ASSERT_GE(startPass, 0);
  ASSERT_GE(changes.size(), 6u) << "the route takes every stage's door";
  ASSERT_EQ(timer.splitCount(), static_cast<int>(changes.size()));
  std::int64_t stageTicks = 0;
  for (std::size_t i = 0; i < changes.size(); ++i) {
    const RunSplit& s = timer.split(static_cast<int>(i));
    EXPECT_EQ(s.pass, changes[i].pass) << "door " << i;
    EXPECT_EQ(s.from, changes[i].from) << "door " << i;
    EXPECT_EQ(s.to, changes[i].to) << "door " << i;
    EXPECT_EQ(s.tick, changes[i].pass - startPass) << "door " << i;
    stageTicks += s.stageTicks;
    EXPECT_EQ(stageTicks, s.tick) << "the stages' times add up to the door's tick";
  }
  EXPECT_EQ(timer.ticks(), passes - 1 - startPass);
  const std::vector<std::string> lines = timerLines(timer, 3);
  ASSERT_EQ(lines.size(), 5u) << "the time, the latest three doors and the stage being played";
  EXPECT_EQ(lines[0], "Time " + clockText(timer.ticks()) + "  " + std::to_string(timer.ticks()) + " ticks");
  const RunSplit& last = timer.split(timer.splitCount() - 1);
  EXPECT_EQ(lines[3], std::to_string(last.from) + " \u2192 " + std::to_string(last.to) + "  at " +
                          std::to_string(last.tick) + "  " + clockText(last.tick) + "  stage " + clockText(last.stageTicks));
  EXPECT_EQ(lines[4], "Stage " + std::to_string(last.to) + "  " + clockText(timer.ticks() - last.tick));
}

// Short runs of (state, stage, door) after each pass, and what the timer makes of them.
TEST(RunTimer, StartsWithARunStopsAtTheTitleAndStartsAfreshAtTheNextStart) {
  struct After {
    int state, stage;
    bool door = false;
  };
  struct Case {
    const char* name;
    int startState, startStage;
    std::vector<After> after;  // each pass's end
    bool running;
    std::int64_t ticks;
    int splits;
  };
  const Case cases[] = {
      {"the title alone", StateTitle, 1, {{StateTitle, 1}, {StateTitle, 1}}, false, 0, 0},
      {"Start, the magic screen and play", StateTitle, 1,
       {{StateTitle, 1}, {StateMagicScreen, 1}, {StateMagicScreen, 1}, {StatePlay, 1}}, true, 2, 0},
      {"a test play is timed from its first pass", StatePlay, 3, {{StatePlay, 3}, {StatePlay, 3}}, true, 2, 0},
      {"a death and its restart stay in the stage", StatePlay, 2,
       {{StatePlay, 2}, {StateRestart, 2}, {StatePlay, 2}}, true, 3, 0},
      {"a door, then another", StatePlay, 1,
       {{StatePlay, 1}, {StatePlay, 2, true}, {StatePlay, 2}, {StatePlay, 3, true}}, true, 4, 2},
      {"a stage change that is no door (the title's new game) splits nothing", StatePlay, 2,
       {{StatePlay, 2}, {StateTitle, 2}, {StateMagicScreen, 1}, {StatePlay, 1}}, true, 1, 0},
      {"back at the title the time stands", StatePlay, 1, {{StatePlay, 1}, {StatePlay, 1}, {StateTitle, 1}, {StateTitle, 1}},
       false, 2, 0},
  };
  for (const Case& c : cases) {
    RunTimer timer;
    timer.begin(c.startState, c.startStage);
    for (std::size_t p = 0; p < c.after.size(); ++p)
      timer.passEnded(static_cast<std::int64_t>(p), c.after[p].state, c.after[p].stage, c.after[p].door);
    EXPECT_EQ(timer.running(), c.running) << c.name;
    EXPECT_EQ(timer.ticks(), c.ticks) << c.name;
    EXPECT_EQ(timer.splitCount(), c.splits) << c.name;
  }
  RunTimer doors;
  doors.begin(StatePlay, 1);
  doors.passEnded(0, StatePlay, 2, true);
  doors.passEnded(1, StatePlay, 2, false);
  doors.passEnded(2, StatePlay, 3, true);
  ASSERT_EQ(doors.splitCount(), 2);
  EXPECT_EQ(doors.split(1).from, 2);
  EXPECT_EQ(doors.split(1).to, 3);
  EXPECT_EQ(doors.split(1).tick, 3);
  EXPECT_EQ(doors.split(1).pass, 2);
  EXPECT_EQ(doors.split(1).stageTicks, 2);
}

TEST(RunTimer, KeepsTheLatestDoorsWhenMoreAreTaken) {
  RunTimer timer;
  timer.begin(StatePlay, 0);
  const int doors = RunTimer::MostSplits + 5;
  for (int p = 0; p < doors; ++p) timer.passEnded(p, StatePlay, (p + 1) % 2, true);
  ASSERT_EQ(timer.splitCount(), RunTimer::MostSplits);
  EXPECT_EQ(timer.split(0).pass, 5);
  EXPECT_EQ(timer.split(RunTimer::MostSplits - 1).pass, doors - 1);
  EXPECT_EQ(timer.split(RunTimer::MostSplits - 1).tick, doors);
}

TEST(RunTimer, SaysTimesAsVerifyDoes) {
  const std::pair<std::int64_t, const char*> cases[] = {
      {0, "0:00.00"},    {1, "0:00.01"},       {59, "0:00.98"},     {60, "0:01.00"},   {2550, "0:42.50"},
      {3599, "0:59.98"}, {3600, "1:00.00"},    {216000, "60:00.00"}, {-5, "0:00.00"},
  };
  for (const auto& [ticks, text] : cases) {
    EXPECT_EQ(clockText(ticks), text) << ticks;
    EXPECT_EQ(runTime(ticks), clockText(ticks)) << ticks;
  }
}

constexpr std::int64_t Second = 1'000'000'000;

// The window's loop on a fake clock: each pass works `work`, then waits for its slot and shows.
// Counted over a second that starts half a period after the first pass is shown.
int windowPassesInASecond(int speed, std::int64_t work) {
  PassSlots slots;
  const std::int64_t period = passPeriodNs(speed);
  std::int64_t now = 0, from = -1;
  int shown = 0;
  for (;;) {
    now += work;
    const std::int64_t at = slots.slotFor(now, period);
    if (at < now) return -1;  // a pass is never shown before it asks
    now = at;
    if (from < 0) from = now + period / 2;
    if (now >= from + Second) return shown;
    if (now >= from) ++shown;
  }
}

// The page on a fake clock: animation frames at `hertz`, their time scaled into game time by the
// session's pacing hook.
int pagePassesInASecond(int speed, int hertz) {
  RunPacing pacing;
  pacing.speed = speed;
  FramePacing frames;
  int passes = 0;
  for (int frame = 0; frame < hertz; ++frame) passes += passesForFrame(frames, pacing, 1000.0 * frame / hertz);
  return passes;
}

TEST(RunPacing, SlowMotionGivesItsShareOfSixtyPassesASecondOfWallTime) {
  const std::pair<int, int> cases[] = {{25, 15}, {50, 30}, {75, 45}, {100, 60}};
  for (const auto& [speed, passes] : cases) {
    for (const std::int64_t work : {std::int64_t{0}, Second / 500, Second / 100})
      EXPECT_EQ(windowPassesInASecond(speed, work), passes) << speed << " %, a pass working " << work << " ns";
    for (const int hertz : {60, 75, 120, 144})
      EXPECT_NEAR(pagePassesInASecond(speed, hertz), passes, 1) << speed << " % on a " << hertz << " Hz page";
  }
}

// The page's frames at 60 Hz through the session's pacing hook: paused, a frame runs a pass only
// for a step waiting, and on going on the time spent paused is never made up in a burst.
TEST(RunPacing, APausedPageRunsItsStepsAloneAndMakesNoPassesUpAfterwards) {
  RunPacing pacing;
  FramePacing frames;
  double now = 0;
  auto framesRun = [&](int count) {
    std::vector<int> passes;
    for (int i = 0; i < count; ++i, now += 1000.0 / 60) passes.push_back(passesForFrame(frames, pacing, now));
    return passes;
  };
  EXPECT_EQ(framesRun(3), (std::vector<int>{1, 1, 1}));
  pacing.togglePause();
  EXPECT_EQ(framesRun(30), std::vector<int>(30, 0));
  pacing.step();
  EXPECT_EQ(framesRun(3), (std::vector<int>{1, 0, 0})) << "one step, one pass";
  pacing.step();
  pacing.step();
  EXPECT_EQ(framesRun(2), (std::vector<int>{1, 0})) << "steps asked within one frame are one pass";
  pacing.togglePause();
  EXPECT_EQ(framesRun(3), (std::vector<int>{1, 1, 1})) << "half a second paused is not made up";
}

TEST(RunPacing, ALatePassStartsTheSlotsAfreshInsteadOfCatchingUp) {
  PassSlots slots;
  const std::int64_t period = passPeriodNs(50);
  EXPECT_EQ(slots.slotFor(0, period), 0);
  EXPECT_EQ(slots.slotFor(1000, period), period);
  // three periods late: shown at once, and the next a whole period after it
  const std::int64_t late = 5 * period;
  EXPECT_EQ(slots.slotFor(late, period), late);
  EXPECT_EQ(slots.slotFor(late + 10, period), late + period);
}

TEST(RunPacing, TheKeysCycleTheSpeedAndAStepLetsExactlyOnePassThrough) {
  RunPacing pacing;
  std::vector<int> seen;
  for (int i = 0; i < 5; ++i) {
    seen.push_back(pacing.speed);
    pacing.cycleSpeed();
  }
  EXPECT_EQ(seen, (std::vector<int>{100, 75, 50, 25, 100}));
  EXPECT_EQ(pacing.statusText(), "Slow motion 75 %");

  pacing = RunPacing{};
  EXPECT_TRUE(pacing.takePass());
  pacing.togglePause();
  EXPECT_FALSE(pacing.takePass());
  EXPECT_FALSE(pacing.takePass());
  pacing.step();
  EXPECT_TRUE(pacing.takePass());
  EXPECT_FALSE(pacing.takePass()) << "one step, one pass";
  pacing.step();
  pacing.togglePause();
  EXPECT_TRUE(pacing.takePass());
  EXPECT_TRUE(pacing.takePass()) << "going on drops the step and runs";
  pacing.step();
  EXPECT_TRUE(pacing.paused) << "a step while running pauses after its pass";
  EXPECT_TRUE(pacing.takePass());
  EXPECT_FALSE(pacing.takePass());

  // The page runs no passes of game time while paused.
  PageGameTime game;
  RunPacing paused;
  paused.paused = true;
  game.advance(0, paused);
  EXPECT_EQ(game.advance(5000, paused), 0.0);

  int percent = 0;
  for (const char* good : {"25", "50", "75", "100"}) EXPECT_TRUE(runSpeedNamed(good, percent)) << good;
  EXPECT_EQ(percent, 100);
  for (const char* bad : {"", "0", "30", "200", "50%", " 50"}) EXPECT_FALSE(runSpeedNamed(bad, percent)) << bad;
}

}  // namespace
}  // namespace tess
