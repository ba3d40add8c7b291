// Sound slots and the menu fonts: level to volume, play modes, the effect slot and the two fonts.
#include <gtest/gtest.h>

#include "platform/recording/recording_backend.h"
#include "shell/sound.h"
#include "shell/world.h"
#include "../support/world_fixture.h"

namespace tess {
namespace {

// Checks the sound and font helpers through the calls they leave in the recording backend and the
// slots and handles they leave in the world. A SoundSlot pairs a handle with a level from 0 to 12,
// and the fixture resets the world and the backend is installed before each test.
class SoundSlots : public WorldTest {
protected:
  void SetUp() override {
    resetWorld(world);
    installBackend(&fake);
  }
  RecordingBackend fake;
};

TEST_F(SoundSlots, VolumeOfEveryLevel) {
  // 255 * level / 12 rounded down: level 7 gives 148.75, so 148.
  const int expected[13] = {0, 21, 42, 63, 85, 106, 127, 148, 170, 191, 212, 233, 255};
  for (int level = 0; level <= 12; ++level) EXPECT_EQ(volumeOfLevel(level), expected[level]) << "level " << level;
}

TEST_F(SoundSlots, PlaysOnlyOnceOrLooped) {
  const SoundSlot slot{7, 12};
  struct ModeCase {
    int mode;
    bool plays;
  };
  // Besides the two play modes, values below, between and above them must leave no call at all.
  for (const ModeCase& c : {ModeCase{PlayOnce, true}, ModeCase{PlayLoop, true}, ModeCase{0, false}, ModeCase{3, false},
                            ModeCase{-1, false}}) {
    fake.forget();
    playSoundSlot(slot, c.mode);
    const auto plays = fake.callsOf("play");
    ASSERT_EQ(plays.size(), c.plays ? 1u : 0u) << "mode " << c.mode;
    if (c.plays) {
      EXPECT_EQ(plays[0].handle, 7);
      EXPECT_EQ(plays[0].flag, c.mode);
    }
  }
}

TEST_F(SoundSlots, EffectIsTheCursorSoundAtFullLevel) {
  // Level 3 shows that only the handle is taken over: the effect gets 12, and the cursor slot
  // keeps its 3.
  world.cursorSound = SoundSlot{42, 3};
  initEffectSound(world);
  EXPECT_EQ(world.effectSound.handle, 42);
  EXPECT_EQ(world.effectSound.level, 12);
  EXPECT_EQ(world.cursorSound.level, 3);
}

TEST_F(SoundSlots, LargeFontThenSmallFont) {
  createFonts(world);
  const auto fonts = fake.callsOf("createFont");
  ASSERT_EQ(fonts.size(), 2u);
  EXPECT_EQ(fonts[0].x, 22);
  EXPECT_EQ(fonts[0].flag, 7);
  EXPECT_EQ(fonts[1].x, 18);
  EXPECT_EQ(fonts[1].flag, 6);
  EXPECT_EQ(world.largeFont, fonts[0].handle);
  EXPECT_EQ(world.smallFont, fonts[1].handle);
}

}  // namespace
}  // namespace tess
