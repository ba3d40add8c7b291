// Press detection over frames: one press per change of the whole pad word, with the
// end-of-frame latch that re-arms presses after a change nobody took.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/pad_bits.h"
#include "core/shared_state.h"
#include "platform/recording/recording_backend.h"
#include "shell/world.h"
#include "../support/world_fixture.h"

namespace tess {
namespace {

// Feeds pad words straight to the press functions, without a main loop. PadState pairs the current
// word with the latched one: a test of a set bit fires when the two differ, then latches the whole
// word. The end-of-frame latch runs after a frame's tests and turns a latch that differs from the
// word into -1, so the next set bit tested can fire.
constexpr int Z = PadButton1;
constexpr int X = PadButton2;
constexpr int Up = PadUp;
// No test in the table asks for this bit, yet it is part of the word that is compared and latched.
constexpr int KeyA = 0x80;

struct Frame {
  int word;                  // the pad word read this frame
  // Runs parallel to fired, so both need the same length.
  std::vector<int> tests;    // press tests run in this order
  std::vector<bool> fired;   // what each of them returns
  int latchedAfter;          // PadState.latched after the end-of-frame latch
};

struct PressCase {
  const char* name;
  // Played in order on one PadState, each frame inheriting the latch of the one before.
  std::vector<Frame> frames;
};

class PadPress : public WorldTest {
protected:
  void SetUp() override {
    resetWorld(world);
    installBackend(&fake);
  }
  RecordingBackend fake;
};

TEST_F(PadPress, FramesTable) {
  // With Z held, X going down changes the word from Z to Z | X, so Z fires again; X going up
  // changes it back, and Z fires once more.
  const std::vector<PressCase> cases = {
      {"held Z fires in its first frame only",
       {{Z, {Z}, {true}, Z}, {Z, {Z}, {false}, Z}, {Z, {Z}, {false}, Z}, {Z, {Z}, {false}, Z}}},
      {"released and pressed again in the next frame fires again",
       {{Z, {Z}, {true}, Z}, {0, {Z}, {false}, -1}, {Z, {Z}, {true}, Z}}},
      {"two tests of set bits in one frame: only the first fires",
       {{Z | Up, {Z, Up}, {true, false}, Z | Up}, {Z | Up, {Up, Z}, {false, false}, Z | Up}}},
      {"another key going down and up under a held Z fires Z again",
       {{Z, {Z}, {true}, Z}, {Z | X, {Z}, {true}, Z | X}, {Z | X, {Z}, {false}, Z | X}, {Z, {Z}, {true}, Z}}},
      {"a key of no interest does not fire and does not block a later Z",
       {{KeyA, {Z}, {false}, -1}, {KeyA, {Z}, {false}, -1}, {KeyA | Z, {Z}, {true}, KeyA | Z}}},
      {"a press nobody tests re-arms the latch for the next test",
       {{Z, {}, {}, -1}, {Z, {Z}, {true}, Z}, {Z, {Z}, {false}, Z}}},
      {"nothing pressed at program start fires nothing and keeps the latch",
       {{0, {Z, X}, {false, false}, 0}, {0, {Z}, {false}, 0}}},
  };
  for (const PressCase& c : cases) {
    // Gives each case a latch of 0, so a first word of 0 matches it and the latch stays 0 instead
    // of becoming -1.
    resetWorld(world);
    for (std::size_t f = 0; f < c.frames.size(); ++f) {
      const Frame& frame = c.frames[f];
      world.padState.current = frame.word;
      for (std::size_t t = 0; t < frame.tests.size(); ++t)
        EXPECT_EQ(pressTest(world.padState, frame.tests[t]) == 1, frame.fired[t]) << c.name << ", frame " << f << ", test " << t;
      endFramePadLatch(world.padState);
      EXPECT_EQ(world.padState.latched, frame.latchedAfter) << c.name << ", frame " << f;
    }
  }
}

TEST_F(PadPress, TestOfAnUnsetBitLeavesTheLatchAlone) {
  world.padState = PadState{Z, 0};
  // The words differ, but X is not set: no press, and the latch stays 0 so that Z can still fire.
  EXPECT_EQ(pressTest(world.padState, X), 0);
  EXPECT_EQ(world.padState.latched, 0);
  EXPECT_EQ(pressTest(world.padState, Z), 1);
  EXPECT_EQ(world.padState.latched, Z);
}

TEST_F(PadPress, LatchPadWordFiresOncePerWord) {
  PadState pad{0, -1};
  EXPECT_EQ(latchPadWord(pad, 0x10), 1);
  EXPECT_EQ(pad.latched, 0x10);
  EXPECT_EQ(latchPadWord(pad, 0x10), 0);
  EXPECT_EQ(pad.latched, 0x10);
  // A release counts as a change here, unlike in pressTest, which needs a set bit.
  EXPECT_EQ(latchPadWord(pad, 0), 1);
  EXPECT_EQ(pad.latched, 0);
}

TEST_F(PadPress, EndOfFrameKeepsALatchThatMatches) {
  PadState pad{0x30, 0x30};
  endFramePadLatch(pad);
  EXPECT_EQ(pad.latched, 0x30);
  // One of two held bits goes up; the words no longer match as a whole, so the latch is dropped.
  pad.current = 0x20;
  endFramePadLatch(pad);
  EXPECT_EQ(pad.latched, -1);
}

}  // namespace
}  // namespace tess
