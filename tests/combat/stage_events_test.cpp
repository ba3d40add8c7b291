// Stage events: the touch test, the event scan with its stage changes and the door it finds
// without moving, and the guard against targets that name no stage.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "combat/enemy_setup.h"
#include "combat/stage_events.h"
#include "datafiles/event_file.h"
#include "platform/recording/recording_backend.h"
#include "shell/play_frame.h"
#include "shell/requests.h"
#include "shell/world.h"
#include "stages/stage_files.h"
#include "view/play_view.h"
#include "../support/world_fixture.h"

namespace tess {
namespace {

class Events : public WorldTest {
protected:
  void SetUp() override {
    installBackend(&fake);
    resetWorld(world);
  }
  RecordingBackend fake;
};

void setHit(CharaBody& c, float left, float top, float right, float bottom) {
  c.Hit.left = left;
  c.Hit.top = top;
  c.Hit.right = right;
  c.Hit.bottom = bottom;
}

// An event at tile (x, y) whose rectangle is already computed.
EventRecord eventAt(int x, int y) {
  EventRecord e{};
  e.PosX = x;
  e.PosY = y;
  e.Left = e.Right = x * TileSize;
  e.Top = e.Bottom = y * TileSize;
  return e;
}

// A filled stage definition with one moving event at tile (10, 5) leading to `target`.
void defineStage(int number, int eventCount, int target, World& world) {
  StageInfo& s = world.stageDefinitions[number];
  s.StageNumber = number;
  std::snprintf(s.MapFile, sizeof s.MapFile, "stage\\map%d.dat", number);
  s.EventCount = eventCount;
  for (int i = 0; i < eventCount; ++i) {
    s.Events[i] = eventAt(10, 5);
    s.Events[i].EventType_Move = 1;
    s.Events[i].ChangeStageX = 3;
    s.Events[i].ChangeStageY = 4;
    s.Events[i].ChangeStageNumber = target;
  }
}

TEST_F(Events, TouchingCounts) {
  const EventRecord e = eventAt(10, 5);  // the point (320, 160)
  struct Case { const char* name; float left, top, right, bottom; int touched; };
  const Case cases[] = {
      {"contains", 300.0f, 100.0f, 340.0f, 200.0f, 1},
      {"right edge on the point", 280.0f, 100.0f, 320.0f, 200.0f, 1},
      {"left edge on the point", 320.0f, 100.0f, 360.0f, 200.0f, 1},
      {"bottom edge on the point", 300.0f, 60.0f, 340.0f, 160.0f, 1},
      {"top edge on the point", 300.0f, 160.0f, 340.0f, 260.0f, 1},
      {"right edge at 319.5", 280.0f, 100.0f, 319.5f, 200.0f, 0},
      {"left edge at 320.5", 320.5f, 100.0f, 360.0f, 200.0f, 0},
      {"above", 300.0f, 0.0f, 340.0f, 159.5f, 0},
      {"below", 300.0f, 160.5f, 340.0f, 260.0f, 0},
  };
  for (const Case& k : cases) {
    CharaBody p{};
    setHit(p, k.left, k.top, k.right, k.bottom);
    EXPECT_EQ(eventTouched(p, e), k.touched) << k.name;
  }
}

TEST_F(Events, ChangeStageReadsTheTargetBeforeTheCopy) {
  defineStage(1, 1, 2, world);
  defineStage(2, 1, 5, world);  // the copy brings an event naming another stage
  defineStage(5, 0, 0, world);
  world.currentStage = world.stageDefinitions[1];
  Chara& p = player(world);
  p.CurrentMotion.BodyOffset.left = -20;
  p.CurrentMotion.BodyOffset.top = -50;
  p.CurrentMotion.Ticks = 7;
  p.MotionTable[0].BodyOffset.left = -10;  // the motion it is in at that moment counts, not motion 0
  p.MotionTable[0].CellX = 42;
  p.Life = 33;
  p.SpeedX = 4;
  world.camera = Camera{100, 20};
  world.TileMap[0][0] = '1';
  ASSERT_TRUE(changeStage(world.currentStage.Events[0], world, world));
  EXPECT_EQ(world.currentStage.StageNumber, 2);
  EXPECT_FLOAT_EQ(p.X, 3 * 32 + 20);
  EXPECT_FLOAT_EQ(p.Y, 4 * 32 + 50);
  EXPECT_EQ(p.CurrentMotion.CellX, 42);
  EXPECT_EQ(p.CurrentMotion.Ticks, 0);
  EXPECT_EQ(p.Life, 33);
  EXPECT_EQ(p.SpeedX, 4);
  EXPECT_EQ(world.camera.X, 100);
}

TEST_F(Events, TargetsThatNameNoStageAreIgnored) {
  const int targets[] = {0, 3, 9, 10, -1, 1000000};  // 0, 3 and 9 were never filled
  for (int target : targets) {
    resetWorld(world);
    defineStage(1, 1, target, world);
    world.currentStage = world.stageDefinitions[1];
    Chara& p = player(world);
    setHit(p, 300.0f, 100.0f, 340.0f, 200.0f);
    p.X = 320.0f;
    p.CurrentMotion.Ticks = 5;
    world.TileMap[3][3] = '1';
    EXPECT_FALSE(stageDefinitionPlayable(target, world)) << target;
    checkEvents(world);
    EXPECT_EQ(world.currentStage.StageNumber, 1) << target;
    EXPECT_FLOAT_EQ(p.X, 320.0f) << target;
    EXPECT_EQ(p.CurrentMotion.Ticks, 5) << target;
    EXPECT_EQ(world.TileMap[3][3], '1') << target;
  }
}

TEST_F(Events, EventThatDoesNotMoveOrIsNotTouchedDoesNothing) {
  defineStage(1, 1, 2, world);
  defineStage(2, 0, 0, world);
  world.currentStage = world.stageDefinitions[1];
  world.currentStage.Events[0].EventType_Move = 0;
  setHit(player(world), 300.0f, 100.0f, 340.0f, 200.0f);
  checkEvents(world);
  EXPECT_EQ(world.currentStage.StageNumber, 1);
  world.currentStage.Events[0].EventType_Move = 1;
  setHit(player(world), 0.0f, 0.0f, 10.0f, 10.0f);
  checkEvents(world);
  EXPECT_EQ(world.currentStage.StageNumber, 1);
}

TEST_F(Events, ScanGoesOnOverTheNewStagesEventsFromTheNextIndex) {
  defineStage(1, 1, 3, world);
  defineStage(3, 2, 4, world);
  world.stageDefinitions[3].Events[1].ChangeStageNumber = 5;
  defineStage(4, 0, 0, world);
  defineStage(5, 0, 0, world);
  world.currentStage = world.stageDefinitions[1];
  setHit(player(world), 300.0f, 100.0f, 340.0f, 200.0f);  // the box stays where it was all scan long
  checkEvents(world);
  // event 0 of stage 3 is skipped (the scan is at index 1), event 1 leads on to stage 5
  EXPECT_EQ(world.currentStage.StageNumber, 5);
}

TEST_F(Events, ScanStopsAtADoorAndLeavesTheStageStartToTheShell) {
  defineStage(1, 2, 2, world);
  defineStage(2, 0, 0, world);
  world.currentStage = world.stageDefinitions[1];
  world.camera = Camera{7, 9};
  setHit(player(world), 300.0f, 100.0f, 340.0f, 200.0f);
  EXPECT_EQ(scanEventsFrom(0, world, world), 0);
  // the player is in stage 2, which is not started: the camera is where it was
  EXPECT_EQ(world.currentStage.StageNumber, 2);
  EXPECT_EQ(world.camera.X, 7);
  EXPECT_EQ(world.camera.Y, 9);
  EXPECT_EQ(scanEventsFrom(1, world, world), -1);  // stage 2 has no events left to scan
  world.currentStage = world.stageDefinitions[1];
  checkEvents(world);  // the shell's scan starts the stage it moves into
  EXPECT_EQ(world.currentStage.StageNumber, 2);
  EXPECT_EQ(world.camera.X, 0);
  EXPECT_EQ(world.camera.Y, 0);
}

TEST_F(Events, EventCountBeyondTheSlotsIsCut) {
  defineStage(1, 1, 2, world);
  world.currentStage = world.stageDefinitions[1];
  world.currentStage.EventCount = 50;
  setHit(player(world), 0.0f, 0.0f, 1.0f, 1.0f);
  checkEvents(world);
  drawEvents(world);
  EXPECT_EQ(fake.callsOf("image").size(), static_cast<size_t>(EventSlotCount));
}

// The game's own stage definitions and an event file leading from stage 1 at tile (10, 5) to
// tile (3, 4) of stage 2; stage 1 is started with the player's hit box on the event.
class StageChange : public Events {
protected:
  void SetUp() override {
    Events::SetUp();
    std::string map2;
    for (int r = 0; r < 17; ++r) map2 += std::string(30, r == 16 ? '1' : '0') + "\r\n";
    fake.files["stage\\stage0102.dat"] = map2;
    fake.files["stage\\stage01pass.dat"] = "010000000";
    fake.files["stage\\event.dat"] =
        "[Event]\r\nStageID=1\r\nEventID=0\r\nPosX=10\r\nPosY=5\r\nEventType_Move=1\r\n"
        "ChangeStage=3,4,2\r\n[/Event]\r\n";
    fillStageDefinitions(world);
    readEventFile(world, world);
    Chara& p = player(world);
    Motion stand{};
    stand.BodyOffset.left = -20;
    stand.BodyOffset.top = -50;
    stand.BodyOffset.right = 20;
    stand.BodyOffset.bottom = 50;
    stand.HitOffset.left = -20.0f;
    stand.HitOffset.top = -50.0f;
    stand.HitOffset.right = 20;
    stand.HitOffset.bottom = 50;
    stand.SpeedRule = 1;
    p.MotionTable[0] = stand;
    p.Maxlife = p.Life = 500;
    p.Alive = 1;
    p.Facing = 1;
    world.currentStage = world.stageDefinitions[1];
    startStage(world, world);
    std::memset(world.TileMap, '3', sizeof world.TileMap);  // what stage 1 left in the grid
    p.X = 300.0f;
    p.Y = 150.0f;
    setHit(p, 280.0f, 100.0f, 320.0f, 200.0f);  // right edge on the event's point (320, 160)
  }
};

TEST_F(StageChange, IntoDefinitionTwo) {
  world.camera = Camera{200, 30};
  player(world).MotionID = 4;
  checkEvents(world);
  const Chara& p = player(world);
  EXPECT_EQ(world.currentStage.StageNumber, 2);
  EXPECT_STREQ(world.currentStage.MapFile, "stage\\stage0102.dat");
  EXPECT_EQ(world.currentStage.ActiveCount, 0);
  EXPECT_EQ(world.currentStage.EventCount, 0);
  // the top-left of the player's tile box on the top-left of tile (3, 4)
  EXPECT_FLOAT_EQ(p.X + static_cast<float>(p.MotionTable[0].BodyOffset.left), 96.0f);
  EXPECT_FLOAT_EQ(p.Y + static_cast<float>(p.MotionTable[0].BodyOffset.top), 128.0f);
  EXPECT_EQ(p.MotionID, 0);
  EXPECT_EQ(world.camera.X, 0);
  EXPECT_EQ(world.camera.Y, 0);
  // the grid was cleared before stage 2's 17 rows were read
  EXPECT_EQ(world.TileMap[16][0], '1');
  EXPECT_EQ(world.TileMap[16][30], 0);
  EXPECT_EQ(world.TileMap[16][31], '0');
  for (int r = 17; r < MapRowCount; ++r)
    for (int c = 0; c < MapStride; ++c) ASSERT_EQ(world.TileMap[r][c], '0') << r << " " << c;
  // the stage definitions themselves are untouched
  EXPECT_EQ(world.stageDefinitions[1].Events[0].ChangeStageNumber, 2);
}

// The door the scan would take, found without moving: the same index, nothing changed, and
// the scan from past it finds none.
TEST_F(StageChange, TheDoorIsFoundWithoutMovingThePlayer) {
  const float x = player(world).X;
  EXPECT_EQ(findDoorFrom(0, world, world), 0);
  EXPECT_EQ(findDoorFrom(1, world, world), -1);
  EXPECT_EQ(world.currentStage.StageNumber, 1);
  EXPECT_FLOAT_EQ(player(world).X, x);
  world.currentStage.Events[0].ChangeStageNumber = 7;  // names no filled definition
  EXPECT_EQ(findDoorFrom(0, world, world), -1);
  world.currentStage.Events[0].ChangeStageNumber = 2;
  world.currentStage.Events[0].EventType_Move = 0;
  EXPECT_EQ(findDoorFrom(0, world, world), -1);
}

TEST_F(StageChange, ThroughThePlayFrameAndNoEnemyTakesPartAfterwards) {
  world.playStarted = 1;
  world.playRunning = 1;
  const float enemyX = enemy(world, 1).X;
  runPlayFrame(world);
  EXPECT_EQ(world.currentStage.StageNumber, 2);
  EXPECT_FLOAT_EQ(enemy(world, 0).X, 300.0f);  // stage 2's boss slot, placed again
  fake.forget();
  for (int frame = 0; frame < 30; ++frame) {
    runPlayFrame(world);
    drawPicture(world);
  }
  EXPECT_FLOAT_EQ(enemy(world, 1).X, enemyX);  // left where stage 1 had it, not moved
  EXPECT_EQ(fake.callsOf("box").size(), 30u);  // only the player's attack box is drawn
  // the player fell onto stage 2's floor row 16
  EXPECT_FLOAT_EQ(player(world).Y + 50.0f, 16.0f * 32.0f);
}

}  // namespace
}  // namespace tess
