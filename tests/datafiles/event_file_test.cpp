// The event file reader: blocks, selectors that carry over, the ChangeStage list, the read
// error, and lines that must not write outside the table of stage definitions.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "datafiles/event_file.h"
#include "platform/recording/recording_backend.h"
#include "shell/world.h"
#include "../support/world_fixture.h"

namespace tess {
namespace {

class EventFile : public WorldTest {
protected:
  void SetUp() override {
    installBackend(&fake);
    resetWorld(world);
  }
  void read(const std::string& text) {
    fake.files["stage\\event.dat"] = text;
    readEventFile(world, world);
  }
  RecordingBackend fake;
};

bool sameEvent(const EventRecord& a, const EventRecord& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST_F(EventFile, BlocksFillTheSelectedEventAndSelectorsCarryOver) {
  read(
      "[Event]\r\n"
      "StageID=1\r\n"
      "EventID=0\r\n"
      "PosX=30\r\n"
      "PosY=12\r\n"
      "EventType_Move=1\r\n"
      "ChangeStage=2,5,2\r\n"
      "[/Event]\r\n"
      "PosX=99\r\n"
      "[Event]\r\n"
      "EventID=1\r\n"
      "PosX=7\r\n"
      "[/Event]\r\n");
  const EventRecord& e0 = world.stageDefinitions[1].Events[0];
  EXPECT_EQ(e0.PosX, 30);  // the line outside the blocks is ignored
  EXPECT_EQ(e0.PosY, 12);
  EXPECT_EQ(e0.EventType_Move, 1);
  EXPECT_EQ(e0.ChangeStageX, 2);
  EXPECT_EQ(e0.ChangeStageY, 5);
  EXPECT_EQ(e0.ChangeStageNumber, 2);
  EXPECT_EQ(world.stageDefinitions[1].Events[1].PosX, 7);  // same stage definition as before
  EXPECT_EQ(world.stageDefinitions[1].EventCount, 0);      // the file never sets the count
  EXPECT_EQ(consoleLineCount(), 0);
}

TEST_F(EventFile, LinesBeforeAnySelectorGoToEventZeroOfDefinitionZero) {
  read("[Event]\r\nPosX=4\r\n[/Event]\r\n");
  EXPECT_EQ(world.stageDefinitions[0].Events[0].PosX, 4);
}

TEST_F(EventFile, MarkerAndKeyOnOneLineMatchNoKey) {
  read("[Event]PosX=4\r\nPosY=6\r\n[/Event]\r\n");
  EXPECT_EQ(world.stageDefinitions[0].Events[0].PosX, 0);
  EXPECT_EQ(world.stageDefinitions[0].Events[0].PosY, 6);
}

TEST_F(EventFile, KeysAreExactAndCaseSensitive) {
  read("[Event]\r\nposx=4\r\nPosX =5\r\nPosY=8abc\r\nEventType_Move=\r\nUnknown=3\r\n[/Event]\r\n");
  const EventRecord& e = world.stageDefinitions[0].Events[0];
  EXPECT_EQ(e.PosX, 0);
  EXPECT_EQ(e.PosY, 8);
  EXPECT_EQ(e.EventType_Move, 0);
}

TEST_F(EventFile, MissingFileIsReported) {
  readEventFile(world, world);
  ASSERT_EQ(consoleLineCount(), 1);
  EXPECT_STREQ(consoleLine(0), "読み込みエラーEventx0");
}

TEST_F(EventFile, LongLinesAreReadInPiecesOfThirtyNineBytes) {
  // 39 bytes of padding end the first piece; "PosX=12" comes back as a line of its own.
  read("[Event]\r\nStageID=2\r\n" + std::string(39, 'x') + "PosX=12\r\n[/Event]\r\n");
  EXPECT_EQ(world.stageDefinitions[2].Events[0].PosX, 12);
}

TEST_F(EventFile, SelectorsOutsideTheTableWriteNothing) {
  StageInfo definitions[StageDefinitionCount];
  std::memcpy(definitions, world.stageDefinitions, sizeof definitions);
  read(
      "[Event]\r\n"
      "StageID=3\r\nEventID=2\r\nPosX=1\r\n"
      "StageID=10\r\nPosX=50\r\nPosY=51\r\nEventType_Move=1\r\nChangeStage=1,1,1\r\n"
      "StageID=-1\r\nPosX=52\r\n"
      "StageID=3\r\nEventID=10\r\nPosX=53\r\n"
      "EventID=-4\r\nPosY=54\r\n"
      "EventID=2\r\nPosY=9\r\n"
      "[/Event]\r\n");
  // Only event 2 of definition 3 changed; the lines after a bad selector were dropped, not
  // written into the event chosen before.
  EventRecord expected{};
  expected.PosX = 1;
  expected.PosY = 9;
  for (int s = 0; s < StageDefinitionCount; ++s)
    for (int i = 0; i < EventSlotCount; ++i) {
      const EventRecord& e = world.stageDefinitions[s].Events[i];
      if (s == 3 && i == 2) {
        EXPECT_TRUE(sameEvent(e, expected));
      } else {
        EXPECT_TRUE(sameEvent(e, definitions[s].Events[i])) << s << " " << i;
      }
    }
  EXPECT_EQ(world.eventReader.currentEventId, 2);
  EXPECT_EQ(world.eventReader.currentStageId, 3);
}

TEST_F(EventFile, ShortChangeStageListChangesNothing) {
  read(
      "[Event]\r\nStageID=1\r\nChangeStage=3,4,2\r\n"
      "ChangeStage=8,9\r\nChangeStage=\r\nChangeStage=6,,7,,1,5\r\n[/Event]\r\n");
  const EventRecord& e = world.stageDefinitions[1].Events[0];
  // the short lists were ignored; the last list gives its first three numbers
  EXPECT_EQ(e.ChangeStageX, 6);
  EXPECT_EQ(e.ChangeStageY, 7);
  EXPECT_EQ(e.ChangeStageNumber, 1);
  parseEventLine(world, world, "ChangeStage=2");
  EXPECT_EQ(e.ChangeStageX, 6);
}

TEST_F(EventFile, ReaderStateLastsAcrossCalls) {
  parseEventLine(world, world, "[Event]");
  parseEventLine(world, world, "StageID=4");
  parseEventLine(world, world, "EventID=3");
  parseEventLine(world, world, "PosX=11");
  EXPECT_EQ(world.stageDefinitions[4].Events[3].PosX, 11);
  parseEventLine(world, world, "[/Event]");
  parseEventLine(world, world, "PosX=12");
  EXPECT_EQ(world.stageDefinitions[4].Events[3].PosX, 11);
  parseEventLine(world, world, "[Event]");
  parseEventLine(world, world, "PosX=13");
  EXPECT_EQ(world.stageDefinitions[4].Events[3].PosX, 13);
  parseEventLine(world, world, "[Event][/Event]");  // a line holding both markers ends outside a block
  EXPECT_EQ(world.eventReader.InEvent, 0);
}

}  // namespace
}  // namespace tess
