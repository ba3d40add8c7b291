// The character sheet reader: sections, every key, the reader state across lines, values
// that would not fit the record, and the sprite-sheet loads.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "datafiles/chara_sheet.h"
#include "platform/recording/recording_backend.h"
#include "shell/world.h"
#include "../support/world_fixture.h"

namespace tess {
namespace {

// Feeds sheet text to the reader, either line by line through lines() or as a whole file held by
// the recording backend, and checks what lands in the player's record. The open sections and the
// selected motion carry over from one line to the next, so the order of the lines is part of what
// a test says. SetUp resets the world, which gives a test an empty record and a reader outside all
// sections.
class CharaSheet : public WorldTest {
protected:
  RecordingBackend fake;
  void SetUp() override {
    installBackend(&fake);
    resetWorld(world);
  }
  // May be called several times in one test: the reader goes on in the section and motion where
  // the previous call stopped.
  void lines(std::initializer_list<const char*> text) {
    for (const char* l : text) parseCharaSheetLine(world, world, l);
  }
  // Counts the console lines equal to the whole text, so a result of 1 also rules out a repeated
  // message.
  int consoleHas(const std::string& text) {
    int n = 0;
    for (int i = 0; i < consoleLineCount(); ++i) n += text == consoleLine(i);
    return n;
  }
};

TEST_F(CharaSheet, StatusAndMotionKeys) {
  // Jump=18 has to come before vy=Jump, which copies the value read so far; the other way round
  // SpeedRise would be 0.
  lines({"[Chara]", "[Status]", "Name=Hero", "Maxlife=120", "Sp=30", "Defence=12", "Jump=18", "[/Status]",
         "[Motion]", "MotionID=2", "gx=-20", "gy=-51", "gWidth=40", "gHeight=100", "x1=-10", "y1=-48", "x2=10",
         "y2=50", "centerx=1", "centery=2", "animpat=4", "vd=11", "vx=5", "vy=Jump", "gfile=media\\hero.png",
         "MotionTime=12", "NextMotionID=0", "AnimStart=3", "atari_x1=-8", "atari_y1=-40", "atari_x2=8",
         "atari_y2=50", "FAttackOn=1", "FAttack=5,0", "AttackDamage=40", "AttackKnockBack=9",
         "AttackAreaTipX=1,0,2", "AttackAreaTipY=1,0,-5", "AttackAreaTipWidth=1,0,40", "AttackAreaTipHeight=1,0,70",
         "AttackMotionDivTime=3,7", "[/Motion]", "[/Chara]"});
  const Chara& p = player(world);
  EXPECT_STREQ(p.Name, "Hero");
  EXPECT_EQ(p.Maxlife, 120);
  EXPECT_EQ(p.Sp, 30);
  EXPECT_EQ(p.Defence, 12);
  EXPECT_EQ(p.Jump, 18);
  EXPECT_EQ(p.MotionDefined[2], 1);
  EXPECT_EQ(p.MotionDefined[0], 0);
  const Motion& m = p.MotionTable[2];
  EXPECT_EQ(m.CellX, -20);
  EXPECT_EQ(m.CellY, -51);
  EXPECT_EQ(m.CellWidth, 40);
  EXPECT_EQ(m.CellHeight, 100);
  EXPECT_EQ(m.BodyOffset.left, -10);
  EXPECT_EQ(m.BodyOffset.top, -48);
  EXPECT_EQ(m.BodyOffset.right, 10);
  EXPECT_EQ(m.BodyOffset.bottom, 50);
  EXPECT_EQ(m.AnchorX, 1);
  EXPECT_EQ(m.AnchorY, 2);
  EXPECT_EQ(m.CellCount, 4);
  EXPECT_EQ(m.SpeedRule, 11);
  EXPECT_EQ(m.SpeedForward, 5);
  EXPECT_EQ(m.SpeedRise, 18);
  EXPECT_STREQ(m.SheetFile, "media\\hero.png");
  EXPECT_EQ(m.MotionTime, 12);
  EXPECT_EQ(m.NextMotionID, 0);
  EXPECT_EQ(m.FirstCell, 3);
  EXPECT_FLOAT_EQ(m.HitOffset.left, -8.0f);
  EXPECT_FLOAT_EQ(m.HitOffset.top, -40.0f);
  EXPECT_EQ(m.HitOffset.right, 8);
  EXPECT_EQ(m.HitOffset.bottom, 50);
  EXPECT_EQ(m.LaunchesWeapon, 1);
  EXPECT_EQ(m.LaunchTick, 5);
  EXPECT_EQ(m.LaunchWeapon, 0);
  EXPECT_EQ(m.AttackDamage, 40);
  EXPECT_EQ(m.AttackKnockBack, 9);
  // The first two numbers of a tip line pick the cell and the third is stored: "1,0,2" puts 2 into
  // [1][0].
  EXPECT_EQ(m.AttackAreaTipX[1][0], 2);
  EXPECT_EQ(m.AttackAreaTipY[1][0], -5);
  EXPECT_EQ(m.AttackAreaTipWidth[1][0], 40);
  EXPECT_EQ(m.AttackAreaTipHeight[1][0], 70);
  EXPECT_EQ(m.DivisionTicks[0], 3);
  EXPECT_EQ(m.DivisionTicks[1], 7);
  // The list had two items, so the third entry keeps the zero from the reset.
  EXPECT_EQ(m.DivisionTicks[2], 0);
  // keys without a key of their own stay untouched
  EXPECT_EQ(m.Replaceable, 0);
  EXPECT_EQ(m.Width, 0);
}

TEST_F(CharaSheet, NothingOutsideTheCharaSection) {
  // [Motion] does not close [Status]. Both stay open, which is why Maxlife and animpat are both
  // taken below after a single [Chara] line.
  lines({"[Status]", "Maxlife=120", "[Motion]", "MotionID=3", "animpat=4"});
  EXPECT_EQ(player(world).Maxlife, 0);
  EXPECT_EQ(player(world).MotionDefined[3], 0);
  EXPECT_EQ(player(world).MotionTable[3].CellCount, 0);
  // the flags were set all the same: once inside [Chara] they apply
  lines({"[Chara]", "Maxlife=90", "animpat=2"});
  EXPECT_EQ(player(world).Maxlife, 90);
  EXPECT_EQ(player(world).MotionTable[0].CellCount, 2);  // no MotionID line yet: motion 0, not marked
  EXPECT_EQ(player(world).MotionDefined[0], 0);
}

TEST_F(CharaSheet, AddJumpBonusIsOffUnlessTheSheetSetsIt) {
  // Motion 4 is selected without a bonus line of its own, which shows that the 1 given to motion 2
  // does not carry over.
  lines({"[Chara]", "[Motion]", "MotionID=2", "AddJumpBonus=1", "MotionID=3", "AddJumpBonus=0", "MotionID=4",
         "[/Motion]", "[/Chara]"});
  EXPECT_EQ(player(world).MotionTable[2].AddJumpBonus, 1);
  EXPECT_EQ(player(world).MotionTable[3].AddJumpBonus, 0);
  EXPECT_EQ(player(world).MotionTable[4].AddJumpBonus, 0) << "default";
}

// A listener that keeps what it hears.
struct Notes : ReadReport {
  std::vector<std::pair<ReadNote, std::string>> heard;
  // The key is copied into a string, so the list does not depend on the reader's pointer after the
  // call.
  void note(ReadNote what, const char* key, const char*, int) override { heard.emplace_back(what, key); }
};

// Reads one sheet twice from a reset world, first without and then with a listener, and compares
// the two records byte for byte. The notes must come in the order of the faulty lines, one for
// each.
TEST_F(CharaSheet, ListenerHearsWhatTheReaderSkipsAndTheRecordIsTheSame) {
  const char* sheet[] = {"[Chara]", "[Status]", "Jmup=9", "Jump=abc", "Sp=9 ", "Maxlife=99999999999", "[/Status]",
                         "[Motion]", "MotionID=1", "animpat=30", "FAttack=6", "AttackAreaTipX=9,0,1",
                         "AttackMotionDivTime=1,2,3,4,5,6,7,8,9", "gfile=0123456789012345678901234567890123456789x",
                         "no equals here", "MotionID=12", "gx=5", "[/Motion]", "[/Chara]"};
  for (const char* l : sheet) parseCharaSheetLine(world, world, l);
  // A copy, not a reference: the reset on the next line clears the player's record.
  const Chara quiet = player(world);
  resetWorld(world);
  Notes notes;
  for (const char* l : sheet) parseCharaSheetLine(world, world, l, &notes);
  EXPECT_EQ(std::memcmp(&quiet, &player(world), sizeof quiet), 0) << "a listener changes nothing the reader stores";
  // The values sit just past a limit or well beyond it: the gfile text has 41 characters where 39
  // are kept, the time list has nine items for eight entries, and tip row 9 lies outside 0 to 7.
  // The last note follows from the one before it: MotionID=12 selects no motion, so gx=5 has
  // nowhere to go.
  const std::vector<std::pair<ReadNote, std::string>> want = {
      {ReadNote::UnknownKey, "Jmup"},         {ReadNote::NotDecimal, "Jump"},
      {ReadNote::TrailingText, "Sp"},         {ReadNote::BeyondInt, "Maxlife"},
      {ReadNote::OutOfRange, "animpat"},      {ReadNote::ShortList, "FAttack"},
      {ReadNote::CellOutsideTable, "AttackAreaTipX"}, {ReadNote::ExtraItems, "AttackMotionDivTime"},
      {ReadNote::TextCut, "gfile"},           {ReadNote::NoEquals, ""},
      {ReadNote::OutOfRange, "MotionID"},     {ReadNote::NoTarget, "gx"},
  };
  EXPECT_EQ(notes.heard, want);
}

TEST_F(CharaSheet, JumpTextStoresTheJumpReadSoFar) {
  lines({"[Chara]", "[Motion]", "MotionID=2", "vy=Jump", "[/Motion]", "[Status]", "Jump=18", "[/Status]", "[Motion]",
         "MotionID=3", "vy=Jump", "MotionID=4", "vy=-12", "MotionID=5", "vy=jump", "MotionID=6", "vy=Jump "});
  // Motion 2 was read before Jump=18 and is not revisited when the value arrives, so it keeps 0,
  // while motion 3 gets 18.
  EXPECT_EQ(player(world).MotionTable[2].SpeedRise, 0);
  EXPECT_EQ(player(world).MotionTable[3].SpeedRise, 18);
  EXPECT_EQ(player(world).MotionTable[4].SpeedRise, -12);
  EXPECT_EQ(player(world).MotionTable[5].SpeedRise, 0);  // not exactly the text: read as a number
  EXPECT_EQ(player(world).MotionTable[6].SpeedRise, 0);
}

TEST_F(CharaSheet, DivisionTimesWriteOnlyTheEntriesGiven) {
  lines({"[Chara]", "[Motion]", "MotionID=1", "AttackMotionDivTime=3,7,9"});
  // Motion 1 is still selected. The shorter list replaces the first entry and leaves 7 and 9 from
  // the line before.
  lines({"AttackMotionDivTime=5"});
  const Motion& m = player(world).MotionTable[1];
  EXPECT_EQ(m.DivisionTicks[0], 5);
  EXPECT_EQ(m.DivisionTicks[1], 7);
  EXPECT_EQ(m.DivisionTicks[2], 9);
  lines({"AttackMotionDivTime=1,,2,3,4,5,6,7,8,9,10"});  // empty items skipped, past eight dropped
  // Ten items remain once the empty one is skipped, and the first eight are kept. If the empty
  // item took an entry, the 2 would move up by one and the check would fail.
  for (int i = 0; i < DivTimeCount; ++i) EXPECT_EQ(m.DivisionTicks[i], i + 1);
}

TEST_F(CharaSheet, KeysAreExactAndLinesWithoutAValueChangeNothing) {
  // After gx=4 come near misses: another case, a blank on either side of the key, and lines with
  // no equals sign. If one of them were accepted, the 4 would change.
  lines({"[Chara]", "[Motion]", "MotionID=1", "gx=4", "GX=9", "gx =9", " gx=9", "", "gx", "gx9"});
  EXPECT_EQ(player(world).MotionTable[1].CellX, 4);
  lines({"gx=12abc"});
  EXPECT_EQ(player(world).MotionTable[1].CellX, 12);
  // The equals sign makes the difference: "gx" alone leaves the value as it was, while "gx="
  // stores 0.
  lines({"gx="});  // a missing value reads as no digits
  EXPECT_EQ(player(world).MotionTable[1].CellX, 0);
}

TEST_F(CharaSheet, ValuesThatWouldNotFitTheRecord) {
  Chara& p = player(world);
  lines({"[Chara]", "[Motion]", "MotionID=1", "gx=7",
         // an id outside the table selects no motion until the next good one
         "MotionID=10", "gx=99", "AttackMotionDivTime=4", "MotionID=-1", "gy=99",
         "MotionID=1",
         // tip cells outside 8 x 4 and short tip lists are ignored
         "AttackAreaTipX=8,0,5", "AttackAreaTipX=0,4,5", "AttackAreaTipX=-1,0,5", "AttackAreaTipX=7,3",
         "AttackAreaTipX=7,3,6",
         // lists with fewer values write what they have
         "FAttack=9",
         "animpat=11", "AnimStart=10"});
  const Motion& m = p.MotionTable[1];
  EXPECT_EQ(m.CellX, 7);
  // Looks through the other motions for the 99s and the 4 that followed a bad id, since they must
  // not land in a neighbouring record either.
  for (const Motion& other : p.MotionTable) {
    if (&other == &m) continue;
    EXPECT_EQ(other.CellX, 0);
    EXPECT_EQ(other.CellY, 0);
    EXPECT_EQ(other.DivisionTicks[0], 0);
  }
  for (int id = 0; id < MotionCount; ++id) EXPECT_EQ(p.MotionDefined[id], id == 1 ? 1 : 0);
  // Counts the non-zero cells of the whole table, so a rejected line that wrote to a wrong cell
  // would be noticed. Of the five tip lines just "7,3,6" has both indexes in range and all three
  // numbers.
  int set = 0;
  for (const auto& r : m.AttackAreaTipX)
    for (int v : r) set += v != 0;
  EXPECT_EQ(set, 1);
  EXPECT_EQ(m.AttackAreaTipX[7][3], 6);
  EXPECT_EQ(m.LaunchTick, 9);
  EXPECT_EQ(m.LaunchWeapon, 0);
  // Values that are too large are pulled back to the limit: 11 cells become 10, and a start of 10
  // becomes 9, the last index of ten cells.
  EXPECT_EQ(m.CellCount, 10);
  EXPECT_EQ(m.FirstCell, 9);

  // [/Status] closes that section alone. [Motion] is still open with motion 1 selected, so the
  // gfile line goes there.
  lines({"[Status]", "Name=ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopq", "[/Status]",
         "gfile=media\\0123456789012345678901234567890123456789.png"});
  EXPECT_EQ(std::string(p.Name), "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklm");
  EXPECT_EQ(std::string(m.SheetFile).size(), 39u);
}

TEST_F(CharaSheet, ReadsTheFileInSixtyByteLines) {
  // A 70-byte line is applied as two lines, its first 59 bytes and then the other 11; read
  // whole, "Maxlife" would only be part of the name's value.
  const std::string longLine = "Name=" + std::string(54, 'n') + "Maxlife=77X";
  // "Name=" and 54 letters make 59 bytes, which puts the cut exactly before "Maxlife". With
  // another length the second piece would not start with a key, and the checks below would fail.
  ASSERT_EQ(longLine.size(), 70u);
  // Sp=6 stands after [/Chara] and must be ignored, so Sp stays 5.
  fake.files["chara\\chara.dat"] = "[Chara]\r\n[Status]\r\n" + longLine + "\r\nSp=5\r\n[/Status]\r\n[/Chara]\r\nSp=6\r\n";
  readCharaSheet(world, world);
  EXPECT_EQ(std::string(player(world).Name), std::string(39, 'n'));
  EXPECT_EQ(player(world).Maxlife, 77);
  EXPECT_EQ(player(world).Sp, 5);
  EXPECT_EQ(consoleLineCount(), 0);
}

TEST_F(CharaSheet, MissingFileIsReported) {
  readCharaSheet(world, world);
  EXPECT_EQ(consoleHas("読み込みエラーCharax0"), 1);
  EXPECT_EQ(player(world).Maxlife, 0);
}

TEST_F(CharaSheet, SheetsOfTheDefinedMotionsAreLoaded) {
  lines({"[Chara]", "[Motion]", "MotionID=3", "animpat=4", "gWidth=40", "gHeight=60", "gfile=media\\a.png",
         "MotionID=7", "animpat=1", "[/Motion]"});
  // Set directly, not through the reader, so motion 5 has cells but no MotionDefined mark. The
  // loader must go by the mark.
  player(world).MotionTable[5].CellCount = 2;  // not defined by the file: not loaded
  loadMotionSheets(world);
  const auto loads = fake.callsOf("loadDivided");
  ASSERT_EQ(loads.size(), 2u);
  EXPECT_EQ(loads[0].text, "media\\a.png");
  EXPECT_EQ(loads[0].flag, 4);  // count
  EXPECT_EQ(loads[0].x, 4);     // columns
  EXPECT_EQ(loads[0].y, 2);     // rows
  EXPECT_EQ(loads[0].x2, 40);
  EXPECT_EQ(loads[0].y2, 60);
  EXPECT_EQ(loads[1].text, "");  // motion 7 has no sheet: a failed load
  const Motion& m = player(world).MotionTable[3];
  EXPECT_EQ(m.ImagesRef, m.Images);
  // The recorder names an image by its path and index, so "#3" is the last of the four cells.
  EXPECT_EQ(fake.imagePaths[m.Images[3]], "media\\a.png#3");
  EXPECT_EQ(player(world).MotionTable[5].ImagesRef, nullptr);
}

}  // namespace
}  // namespace tess
