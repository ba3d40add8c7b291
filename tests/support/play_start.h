// The start of play shared by the play-frame tests and the play-frame benchmark: a player sheet of
// three motions, and stage 1 begun from the installed platform's files with the player standing at
// its start, full of life, play started and running. No test framework here: the benchmark uses it.
#pragma once

#include "combat/enemy_setup.h"
#include "datafiles/chara_sheet.h"
#include "platform/platform.h"
#include "shell/world.h"
#include "stages/stage_files.h"

namespace tess {

// Standing (0), walking at 4 (1) and crouching with its anchor shifted (3).
inline const char* const SheetFile =
    "[Chara]\r\n[Status]\r\nName=Tess\r\nMaxlife=100\r\nJump=20\r\n[/Status]\r\n"
    "[Motion]\r\nMotionID=0\r\ngx=-16\r\ngy=-40\r\ngWidth=32\r\ngHeight=80\r\nx1=-10\r\ny1=-40\r\nx2=10\r\n"
    "y2=40\r\nanimpat=1\r\nvd=1\r\nvx=0\r\ngfile=media\\hero0.png\r\nMotionTime=0\r\nNextMotionID=0\r\n[/Motion]\r\n"
    "[Motion]\r\nMotionID=1\r\ngx=-16\r\ngy=-40\r\ngWidth=32\r\ngHeight=80\r\nx1=-10\r\ny1=-40\r\nx2=10\r\n"
    "y2=40\r\nanimpat=2\r\nvd=1\r\nvx=4\r\ngfile=media\\hero1.png\r\nMotionTime=0\r\nNextMotionID=0\r\n[/Motion]\r\n"
    "[Motion]\r\nMotionID=3\r\ngx=-16\r\ngy=-40\r\ngWidth=32\r\ngHeight=80\r\nx1=-10\r\ny1=-40\r\nx2=10\r\n"
    "y2=46\r\ncenterx=4\r\ncentery=-6\r\nanimpat=1\r\nvd=1\r\nvx=0\r\ngfile=media\\hero3.png\r\nMotionTime=0\r\n"
    "NextMotionID=0\r\n[/Motion]\r\n[/Chara]\r\n";

// Reads the stage table, chara\chara.dat and its motions, gives stage 1 the background picture
// when one is named, and begins stage 1 with the player at its start.
inline void beginStageOne(World& world, const char* background = nullptr) {
  fillStageDefinitions(world);
  if (background != nullptr) world.stageDefinitions[1].BackgroundImage = loadImage(background);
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

}  // namespace tess
