// The readers given a file's bytes: each reads them as the game read the open file line by line
// (the shipped files and line ends, long lines and double-byte characters at the buffer's edge),
// and opens nothing itself.
#include <gtest/gtest.h>

#include <cstring>
#include <span>
#include <string>

#include "datafiles/chara_sheet.h"
#include "datafiles/event_file.h"
#include "datafiles/sheet_keys.h"
#include "datafiles/stage_file.h"
#include "stages/stage_files.h"
#include "../support/files.h"
#include "../support/world_fixture.h"

namespace tess {
namespace {

std::span<const unsigned char> bytesOf(const std::string& text) {
  return {reinterpret_cast<const unsigned char*>(text.data()), text.size()};
}

template <typename T>
bool same(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// The texts every reader is held to: the shipped file first, then the line-reading edges.
// `oneLine` opens what `key` (a key = value line) needs; a key after a full buffer's worth of
// filler is read only if the pieces are cut exactly where the game cuts them.
std::vector<std::string> texts(const char* shipped, const std::string& oneLine, int bufferBytes, const char* key) {
  const std::string sjis = "\x83\x65\x83\x58";  // two double-byte characters
  const std::string room(static_cast<std::size_t>(bufferBytes - 1), 'k');
  return {
      readFile(std::string(TESSERA_BINARY_DIR) + "/data/" + shipped),
      "",
      oneLine,
      oneLine + "\r\n" + oneLine,                               // no line end at the end
      oneLine + "\n" + oneLine + "\r" + oneLine + "\r\n\r\n",   // LF and lone CR stay in the line
      oneLine + "\r\n" + room + key + "\r\n",                  // a long line read in pieces
      oneLine + "\r\n" + room + room + key + "\r\n" + key,
      oneLine + "\r\n" + room.substr(1) + sjis + key + "\r\n",  // a character across the buffer's end
      oneLine + "\r\n" + room.substr(2) + sjis + key + "\r",
  };
}

class ReadersFromBytes : public WorldTest {
protected:
  OwnWorld byLines, byBytes;
  void SetUp() override {
    WorldTest::SetUp();
    for (World* w : {&byLines.world, &byBytes.world}) {
      resetWorld(*w);
      fillStageDefinitions(*w);
    }
  }
  // The file's lines through readLine, one at a time, as the game read them before.
  template <typename Parse>
  void readLines(const char* path, const std::string& text, int bufferBytes, Parse parse) {
    fake.files[path] = text;
    const int file = openFile(path);
    ASSERT_NE(file, 0);
    std::string line(static_cast<std::size_t>(bufferBytes), '\0');
    while (readLine(line.data(), bufferBytes, file) != -1) parse(line.c_str());
    closeFile(file);
    fake.files.erase(path);
  }
};

TEST_F(ReadersFromBytes, TheCharacterSheetReadsAsItsLines) {
  const auto cases = texts("chara/chara.dat", "[Chara]\r\n[Motion]\r\nMotionID=2\r\ngx=-7\r\nFAttackOn=2",
                           CharaSheetLineBytes, "gy=5");
  ASSERT_FALSE(cases[0].empty());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SetUp();
    readLines("chara\\chara.dat", cases[i], CharaSheetLineBytes,
              [&](const char* l) { parseCharaSheetLine(byLines.world, byLines.world, l); });
    readCharaSheetBytes(bytesOf(cases[i]), byBytes.world, byBytes.world);
    EXPECT_TRUE(same(player(byLines.world), player(byBytes.world))) << "case " << i;
    EXPECT_TRUE(same(byLines.world.charaReader, byBytes.world.charaReader)) << "case " << i;
    if (i == 0) {
      EXPECT_TRUE(player(byBytes.world).MotionDefined[0]) << "the shipped sheet was read";
    }
  }
}

TEST_F(ReadersFromBytes, TheEventFileReadsAsItsLines) {
  const auto cases = texts("stage/event.dat", "[Event]\r\nStageID=2\r\nEventID=1\r\nPosX=9\r\nEventType_Move=-1",
                           EventLineBytes, "PosY=7");
  ASSERT_FALSE(cases[0].empty());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SetUp();
    readLines("stage\\event.dat", cases[i], EventLineBytes,
              [&](const char* l) { parseEventLine(byLines.world, byLines.world, l); });
    readEventBytes(bytesOf(cases[i]), byBytes.world, byBytes.world);
    EXPECT_TRUE(same(byLines.world.stageDefinitions, byBytes.world.stageDefinitions)) << "case " << i;
    EXPECT_TRUE(same(byLines.world.eventReader, byBytes.world.eventReader)) << "case " << i;
  }
}

TEST_F(ReadersFromBytes, TheStageFileReadsAsItsLines) {
  const auto cases = texts("stage/stages.dat", "[Stage]\r\nStageNumber=4\r\nEnemyCount=2\r\nEnemy=5,6",
                           StageLineBytes, "StartX=77\r\n[/Stage]");
  ASSERT_FALSE(cases[0].empty());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SetUp();
    readLines("stage\\stages.dat", cases[i], StageLineBytes,
              [&](const char* l) { parseStageLine(byLines.world, byLines.world, l); });
    readStageBytes(bytesOf(cases[i]), byBytes.world, byBytes.world);
    EXPECT_TRUE(same(byLines.world.stageDefinitions, byBytes.world.stageDefinitions)) << "case " << i;
    EXPECT_TRUE(same(byLines.world.stageReader, byBytes.world.stageReader)) << "case " << i;
  }
}

// Given bytes, a reader reads them and nothing else: no file is asked for, none is opened.
TEST_F(ReadersFromBytes, TheBytesAreAllAReaderReads) {
  const std::string event = "[Event]\r\nStageID=3\r\nEventID=2\r\nPosX=41\r\n[/Event]\r\n";
  const std::string stage = "[Stage]\r\nStageNumber=7\r\nStartX=66\r\n[/Stage]\r\n";
  const std::string sheet = "[Chara]\r\n[Status]\r\nMaxlife=321\r\n[/Status]\r\n[/Chara]\r\n";
  fake.forget();
  World& w = byBytes.world;
  readEventBytes(bytesOf(event), w, w);
  readStageBytes(bytesOf(stage), w, w);
  readCharaSheetBytes(bytesOf(sheet), w, w);
  EXPECT_EQ(w.stageDefinitions[3].Events[2].PosX, 41);
  EXPECT_EQ(w.stageDefinitions[7].StartX, 66);
  EXPECT_EQ(player(w).Maxlife, 321);
  EXPECT_TRUE(fake.callsOf("openFile").empty());
  EXPECT_EQ(consoleLineCount(), 0);
}

}  // namespace
}  // namespace tess
