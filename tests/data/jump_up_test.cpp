// The shipped hero's jump takes the JumpUp bonus: after one cast it rises at vy + 5 pixels
// a frame, after two at vy + 10; the other motions keep their speeds.
#include <gtest/gtest.h>

#include "characters/life_effects.h"
#include "characters/motion_playback.h"
#include "datafiles/chara_sheet.h"
#include "platform/recording/recording_backend.h"
#include "shell/world.h"
#include "../support/world_fixture.h"

namespace tess {
namespace {

constexpr int JumpMotion = 2;

int riseAfterCasts(int casts, World& world) {
  Chara& p = player(world);
  for (int i = 0; i < casts; ++i) {
    p.MagicSlots[0] = MagicSlot{"JumpUp", MagicKind::JumpUp, 1, 1, 1, nullptr};
    applyMagicSlots(p);
  }
  p.Facing = 1;
  p.MotionID = JumpMotion;
  p.CurrentMotion = p.MotionTable[JumpMotion];
  stepMotion(p);
  return -p.SpeedY;
}

TEST(JumpUp, EachCastRaisesTheShippedJumpByFive) {
  OwnWorld held;
  World& world = held.world;
  RecordingBackend fake;
  fake.dataRoot = TESSERA_SOURCE_DIR "/data";
  installBackend(&fake);
  for (int casts : {0, 1, 2}) {
    resetWorld(world);
    readCharaSheet(world, world);
    const Motion& jump = player(world).MotionTable[JumpMotion];
    ASSERT_EQ(jump.AddJumpBonus, 1);
    ASSERT_GT(jump.SpeedRise, 0);
    EXPECT_EQ(riseAfterCasts(casts, world), jump.SpeedRise + 5 * casts) << casts << " casts";
    EXPECT_EQ(player(world).JumpBonus, 5 * casts);
  }
  // only the jump takes the bonus
  for (int id = 0; id < MotionCount; ++id)
    if (id != JumpMotion) {
      EXPECT_EQ(player(world).MotionTable[id].AddJumpBonus, 0) << "motion " << id;
    }
  installBackend(nullptr);
}

}  // namespace
}  // namespace tess
