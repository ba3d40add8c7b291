// The debug overlay: six lines with their texts, positions and colours, in drawing order.
#include <gtest/gtest.h>

#include <cstring>

#include "characters/debug_overlay.h"
#include "platform/recording/recording_backend.h"
#include "shell/world.h"
#include "../support/world_fixture.h"

namespace tess {
namespace {

class DebugOverlay : public WorldTest {
protected:
  // The recording backend takes the drawing calls, so the tests can read back what was drawn.
  void SetUp() override {
    installBackend(&fake);
    resetWorld(world);
  }
  RecordingBackend fake;
};

TEST_F(DebugOverlay, SixLinesInOrder) {
  Chara& p = player(world);
  p.Life = -5;
  p.NonDamageMode = 3;
  p.CurrentMotion.Replaceable = 1;
  // The two motion numbers differ on purpose: the expected "MotionID:4" proves that the overlay
  // shows PrevMotionID and not MotionID.
  p.MotionID = 6;
  p.PrevMotionID = 4;
  p.WallLeft = -1;
  p.WallRight = 2;
  // Definition 2 and the current stage get different names, so the last line can only match if it
  // is read from definition 2.
  std::strcpy(world.stageDefinitions[2].MapFile, "stage\\stage0102.dat");
  std::strcpy(world.currentStage.MapFile, "stage\\stage01.dat");
  drawDebugOverlay(world, world);

  const Colour green = makeColour(0, 255, 0);
  const Colour cyan = makeColour(0, 255, 255);
  const Colour red = makeColour(255, 0, 0);
  struct Line { int x, y; const char* text; Colour colour; };
  const Line expected[] = {
      {0, 0, "Life:-5", green},
      {0, 20, "NonDamageMode:3,Input_Motion:1", cyan},
      {0, 40, "MotionID:4", red},
      {400, 0, "test:-1", red},
      {400, 20, "test:2", red},
      {400, 40, "test:stage\\stage0102.dat", red},
  };
  const auto texts = fake.callsOf("text");
  // This must stop the test on a wrong count, because the loop below indexes texts up to 5.
  ASSERT_EQ(texts.size(), 6u);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(texts[i].x, expected[i].x) << i;
    EXPECT_EQ(texts[i].y, expected[i].y) << i;
    EXPECT_EQ(texts[i].text, expected[i].text) << i;
    EXPECT_EQ(texts[i].colour, expected[i].colour) << i;
    EXPECT_EQ(texts[i].font, -1) << i;  // the default font
  }
}

// After a reset the map name is empty and the life is 0. The sixth line must still be drawn, with
// nothing after its label.
TEST_F(DebugOverlay, EmptyMapNameStillDrawsItsLabel) {
  drawDebugOverlay(world, world);
  const auto texts = fake.callsOf("text");
  ASSERT_EQ(texts.size(), 6u);
  EXPECT_EQ(texts[0].text, "Life:0");
  EXPECT_EQ(texts[5].text, "test:");
}

}  // namespace
}  // namespace tess
