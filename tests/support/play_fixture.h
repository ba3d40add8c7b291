// A running play frame's world: stage 1 with a floor on row 10 and its guards and warden, a
// player of three motions (standing, walking, crouching with its anchor shifted) standing at the
// stage's start, play started and running, the recording platform installed.
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "combat/enemy_setup.h"
#include "datafiles/chara_sheet.h"
#include "platform/recording/recording_backend.h"
#include "shell/play_frame.h"
#include "shell/world.h"
#include "stages/stage_files.h"
#include "view/play_view.h"
#include "world_fixture.h"

namespace tess {

inline constexpr int FloorRow = 10;  // floor top at y 320

inline const char* const SheetFile =
    "[Chara]\r\n[Status]\r\nName=Tess\r\nMaxlife=100\r\nJump=20\r\n[/Status]\r\n"
    "[Motion]\r\nMotionID=0\r\ngx=-16\r\ngy=-40\r\ngWidth=32\r\ngHeight=80\r\nx1=-10\r\ny1=-40\r\nx2=10\r\n"
    "y2=40\r\nanimpat=1\r\nvd=1\r\nvx=0\r\ngfile=media\\hero0.png\r\nMotionTime=0\r\nNextMotionID=0\r\n[/Motion]\r\n"
    "[Motion]\r\nMotionID=1\r\ngx=-16\r\ngy=-40\r\ngWidth=32\r\ngHeight=80\r\nx1=-10\r\ny1=-40\r\nx2=10\r\n"
    "y2=40\r\nanimpat=2\r\nvd=1\r\nvx=4\r\ngfile=media\\hero1.png\r\nMotionTime=0\r\nNextMotionID=0\r\n[/Motion]\r\n"
    "[Motion]\r\nMotionID=3\r\ngx=-16\r\ngy=-40\r\ngWidth=32\r\ngHeight=80\r\nx1=-10\r\ny1=-40\r\nx2=10\r\n"
    "y2=46\r\ncenterx=4\r\ncentery=-6\r\nanimpat=1\r\nvd=1\r\nvx=0\r\ngfile=media\\hero3.png\r\nMotionTime=0\r\n"
    "NextMotionID=0\r\n[/Motion]\r\n[/Chara]\r\n";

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
    fillStageDefinitions(world);
    world.stageDefinitions[1].BackgroundImage = loadImage("media\\bg_image01.jpg");
    readCharaSheet(world, world);
    loadMotionSheets(world);
    Chara& p = player(world);
    p.Life = p.Maxlife;
    p.Alive = 1;
    p.Facing = 1;
    world.currentStage = world.stageDefinitions[1];
    placePlayerAtStart(world, world);
    startStage(world, world);
    world.playStarted = 1;
    world.playRunning = 1;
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
