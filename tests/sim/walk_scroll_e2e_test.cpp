// A walk to the right through the headless runner, from the title into stage 1: the camera
// stands still while the hero is near the left edge or inside the middle of the screen, then
// follows by the hero's own speed so the sprite keeps its place on the screen.
#include "sim_run_support.h"

namespace {

using namespace simtest;

constexpr int ScrollGate = 8 * 32;      // world x the body's left edge must reach: eight tiles
constexpr int DeadZoneRight = 12 * 32;  // screen x the sprite may not pass: twelve tiles

// Into play, land on the start ledge, walk to its end, jump the guard below it and walk on
// through the first valley (stopping short of its lava pit).
std::string walkScript() {
  return std::string(IntoPlayScript) +
         "30 -\n"
         "36 right\n"
         "1 up+right\n"
         "64 right\n";
}

TEST(WalkScrollE2e, CameraKeepsStillInTheDeadZoneThenFollowsTheHero) {
  if (!fs::exists(builtData() / "chara" / "chara.dat")) GTEST_SKIP() << "no game data in " << builtData();
  ScratchDir dir("walk_scroll");
  const SimRun run = runSim(dir, walkScript(), builtData());
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  ASSERT_GT(run.passes.size(), static_cast<std::size_t>(IntoPlayPasses + 100));

  const Json& first = run.at(IntoPlayPasses - 1);
  ASSERT_EQ(first["GameState"], 2);
  ASSERT_EQ(first["playRunning"], 1);

  int stillInsideGate = 0, stillInDeadZone = 0, following = 0;
  int firstScroll = -1, heldScreenX = 0, walkSpeed = 0, scrolledBy = 0;
  for (std::size_t i = IntoPlayPasses; i < run.passes.size(); ++i) {
    SCOPED_TRACE("pass " + std::to_string(i));
    const Json& before = run.at(i - 1);
    const Json& now = run.at(i);
    ASSERT_EQ(now["GameState"], 2);
    ASSERT_EQ(now["stage"]["StageNumber"], 1);
    const Json& pb = before["player"];
    const Json& p = now["player"];
    const int speed = p["SpeedX"];
    const float bodyLeftBefore = pb["BodyLeft"];
    const int screenXBefore = pb["ScreenX"];
    const int step = now["camera"]["X"].get<int>() - before["camera"]["X"].get<int>();
    EXPECT_EQ(now["camera"]["Y"], 0);

    // The camera looks at where the body stood and where its sprite was drawn before this
    // frame's move, and at the speed this frame's control chose.
    const bool pastGate = bodyLeftBefore >= static_cast<float>(ScrollGate);
    const bool leavingDeadZone = screenXBefore + speed > DeadZoneRight;
    if (!pastGate) {
      EXPECT_EQ(now["camera"]["X"], 0);
      ++stillInsideGate;
    } else if (!leavingDeadZone) {
      EXPECT_EQ(step, 0);
      if (firstScroll < 0) ++stillInDeadZone;
    }
    EXPECT_EQ(step, pastGate && leavingDeadZone && speed > 0 ? speed : 0);

    if (step > 0) {
      if (firstScroll < 0) {
        firstScroll = static_cast<int>(i);
        heldScreenX = p["ScreenX"];
        walkSpeed = speed;
        EXPECT_EQ(before["camera"]["X"], 0);
        EXPECT_GT(heldScreenX, DeadZoneRight - speed);
        EXPECT_LE(heldScreenX, DeadZoneRight + speed);
      }
      ++following;
      scrolledBy += step;
    }
    if (firstScroll >= 0) {
      // from the first scroll on the hero keeps walking right, the camera keeps up with it,
      // and the sprite stays where it is on the screen
      EXPECT_GT(speed, 0);
      EXPECT_EQ(speed, walkSpeed);
      EXPECT_EQ(step, speed);
      EXPECT_EQ(p["ScreenX"], heldScreenX);
      EXPECT_FLOAT_EQ(p["X"].get<float>() - pb["X"].get<float>(), static_cast<float>(speed));
    }
  }
  ASSERT_GE(firstScroll, 0) << "the camera never scrolled";
  // every phase lasted: near the left edge, inside the dead zone past the gate, following
  EXPECT_GT(stillInsideGate, 30);
  EXPECT_GT(stillInDeadZone, 10);
  EXPECT_GT(following, 20);
  EXPECT_EQ(run.passes.back()["camera"]["X"], scrolledBy);
  EXPECT_EQ(scrolledBy, following * walkSpeed);
}

}  // namespace
