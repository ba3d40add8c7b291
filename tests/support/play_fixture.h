// A running play frame's world: stage 1 with a floor on row 10 and its guards and warden, a
// player of three motions (standing, walking, crouching with its anchor shifted) standing at the
// stage's start, play started and running, the recording platform installed.
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/recording/recording_backend.h"
#include "shell/play_frame.h"
#include "shell/world.h"
#include "view/play_view.h"
#include "play_start.h"
#include "world_fixture.h"

namespace tess {

inline constexpr int FloorRow = 10;  // floor top at y 320

class PlayFrameTest : public WorldTest {
protected:
  RecordingBackend fake;

  void SetUp() override {
    installBackend(&fake);
    resetWorld(world);
    std::string map;
    for (int r = 0; r < 40; ++r) map += std::string(120, r == FloorRow ? '1' : '0') + "\r\n";
    fake.files["stage\\stage01.dat"] = map;
    fake.files["stage\\stage01pass.dat"] = "011\r\n111\r\n";
    fake.files["chara\\chara.dat"] = SheetFile;
    beginStageOne(world, "media\\bg_image01.jpg");
  }

  void frame(int pad = 0) {
    world.padState.current = pad;
    runPlayFrame(world);
  }
  // A frame and its picture, as a drawn pass draws it.
  void drawnFrame(int pad = 0) {
    frame(pad);
    drawPicture(world);
  }
  // Runs frames until the player stands on the floor.
  void land() {
    for (int i = 0; i < 60 && !(player(world).SpeedY == 0 && player(world).Body.bottom == 320.0f); ++i) frame();
    ASSERT_FLOAT_EQ(player(world).Body.bottom, 320.0f);
  }
  std::set<int> handlesOf(const std::string& path) {
    std::set<int> out;
    for (const auto& [h, p] : fake.imagePaths)
      if (p.rfind(path + "#", 0) == 0 || p == path) out.insert(h);
    return out;
  }
};

}  // namespace tess
