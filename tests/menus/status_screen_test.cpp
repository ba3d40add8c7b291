// The status screen: one frame's drawing, the condition texts, used magics in red, names from
// the character sheet (Shift-JIS, possibly broken or too long), long numbers, and closing.
#include <algorithm>
#include <cstring>

#include "core/pad_bits.h"
#include "menu_test_support.h"
#include "menus/screens.h"

namespace tess::testing {
namespace {

using Lines = std::vector<std::string>;

class StatusScreenTest : public MenuTest {
protected:
  const Colour navy = rgb(0, 0, 128), magenta = rgb(222, 0, 235), white = rgb(255, 255, 255),
               orange = rgb(255, 165, 50), red = rgb(255, 34, 34);

  void SetUp() override {
    MenuTest::SetUp();
    world.pauseMenu.open = 1;
    world.pauseMenu.childOpen = 1;
    world.pauseMenu.choice = 4;
    world.statusPanel.open = 1;
    Chara& p = player(world);
    std::strcpy(p.Name, "Hero");
    p.Life = 7;
    p.Maxlife = 20;
    p.DefTotal = 3;
    p.SpTotal = 12;
    p.Status = StatusCode::Good;
    p.FaceImage = 44;
  }

  void setName(const char* bytes, std::size_t n) {
    std::memset(player(world).Name, 0, sizeof player(world).Name);
    std::memcpy(player(world).Name, bytes, n);
  }

  // The text drawn in the value column of the row at screen y.
  std::string valueAt(int y) {
    fake.forget();
    frame(0, runStatusScreen);
    drawMenus(world, world, world);
    for (const RecordedCall& c : fake.callsOf("text"))
      if (c.x == 225 && c.y == y) return c.text;
    return "(none)";
  }
};

TEST_F(StatusScreenTest, OneFrameDrawsLabelsValuesMagicsAndFace) {
  Chara& p = player(world);
  p.MagicSlots[0] = world.magicDefs[kindIndex(MagicKind::Heal)];
  p.MagicSlots[1] = world.magicDefs[kindIndex(MagicKind::JumpUp)];
  p.MagicSlots[2] = world.magicDefs[kindIndex(MagicKind::DefUp)];
  p.MagicSlots[0].available = 1;
  p.MagicSlots[1].available = 0;  // cast during play
  p.MagicSlots[2].available = 1;
  const int f = SmallFontHandle;
  EXPECT_EQ(drawnBy(0, runStatusScreen), (Lines{
                                             box(100, 30, 550, 430, magenta),
                                             box(105, 35, 545, 425, navy),
                                             text(115, 40, "Name:", orange, f),
                                             text(225, 40, "Hero", white, f),
                                             text(115, 70, "Life:", orange, f),
                                             text(225, 70, "7 / 20", white, f),
                                             text(115, 100, "Defence:", orange, f),
                                             text(225, 100, "3", white, f),
                                             text(115, 130, "Sp:", orange, f),
                                             text(225, 130, "12", white, f),
                                             text(115, 160, "Status:", orange, f),
                                             text(225, 160, "Good", white, f),
                                             text(115, 220, "Magic:", orange, f),
                                             text(225, 220, "Heal", white, f),
                                             text(305, 220, "JumpUp", red, f),
                                             text(385, 220, "DefUP", white, f),
                                             image(385, 40, 44, 0),
                                         }));
  EXPECT_EQ(world.statusPanel.open, 1);
  EXPECT_EQ(world.cursorSoundRequest, 0);
}

TEST_F(StatusScreenTest, EmptySlotsDrawNoName) {
  player(world).MagicSlots[1] = world.magicDefs[kindIndex(MagicKind::Heal)];
  std::vector<std::string> texts = textsBy(0, runStatusScreen);
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.back(), "Heal");
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "Heal"), 1);
}

TEST_F(StatusScreenTest, ConditionTexts) {
  struct Case { StatusCode status; const char* want; };
  const Case cases[] = {
      {StatusCode::Good, "Good"}, {StatusCode::Injured, "Injured"}, {StatusCode::HardInjured, "HardInjured"},
      {StatusCode::Poison, "Poison"}, {StatusCode::Down, "Down"}, {StatusCode::None, "(none)"},
      {static_cast<StatusCode>(6), "(none)"},  // a value no rule sets
  };
  for (const Case& k : cases) {
    player(world).Status = k.status;
    EXPECT_EQ(valueAt(160), k.want) << static_cast<int>(k.status);
  }
}

TEST_F(StatusScreenTest, NamesFromTheSheetAreConvertedAndCutToTheirRoom) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string want;
  };
  const std::string te = "\x83\x65", teUtf8 = "\xE3\x83\x86";
  const std::string ka = "\xB1", kaUtf8 = "\xEF\xBD\xB1";  // a half-width katakana
  const std::string bad = "\xEF\xBF\xBD";
  auto times = [](const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
  };
  const Case cases[] = {
      {"Shift-JIS is drawn as its characters", "\x83\x65\x83\x58\x83\x67", "\xE3\x83\x86\xE3\x82\xB9\xE3\x83\x88"},
      {"an invalid byte becomes the replacement character", "A\xFF" "B", "A" + bad + "B"},
      {"a lead byte at the end is invalid", "ABC\x83", "ABC" + bad},
      {"15 cells fit", "ABCDEFGHIJKLMNO", "ABCDEFGHIJKLMNO"},
      {"16 cells are cut to 14 and the mark", "ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMN~"},
      {"full-width characters count two cells", times(te, 8), times(teUtf8, 7) + "~"},
      {"seven full-width after one narrow fit", std::string("A").append(times(te, 7)), std::string("A").append(times(teUtf8, 7))},
      {"a double-byte character is never split", std::string("ABCDEFGHIJKLMN").append(te), "ABCDEFGHIJKLMN~"},
      {"half-width katakana count one cell", times(ka, 16), times(kaUtf8, 14) + "~"},
      {"a 39-byte name", std::string(39, 'x'), std::string(14, 'x') + "~"},
  };
  for (const Case& k : cases) {
    setName(k.bytes.data(), k.bytes.size());
    EXPECT_EQ(valueAt(40), k.want) << k.name;
  }
}

TEST_F(StatusScreenTest, NameFillingItsWholeFieldIsReadNoFurther) {
  std::memset(player(world).Name, 'Q', sizeof player(world).Name);  // no terminator
  EXPECT_EQ(valueAt(40), std::string(14, 'Q') + "~");
}

TEST_F(StatusScreenTest, LongNumbers) {
  Chara& p = player(world);
  p.Life = 2147483647;
  p.Maxlife = -2147483647 - 1;
  p.DefTotal = -2147483647 - 1;
  p.SpTotal = 2147483647;
  EXPECT_EQ(valueAt(70), "2147483647 / -~");
  EXPECT_EQ(valueAt(100), "-2147483648");
  EXPECT_EQ(valueAt(130), "2147483647");
  p.Life = 1234567;
  p.Maxlife = 1234567;
  EXPECT_EQ(valueAt(70), "1234567 / 1234~");
  p.Maxlife = 12345;
  EXPECT_EQ(valueAt(70), "1234567 / 12345");  // 15 characters fit
}

TEST_F(StatusScreenTest, PauseKeyClosesItWithTheSound) {
  std::vector<std::string> texts = textsBy(PadPause, runStatusScreen);
  EXPECT_FALSE(texts.empty());  // the closing frame is still drawn
  EXPECT_EQ(world.statusPanel.open, 0);
  EXPECT_EQ(world.pauseMenu.childOpen, 0);
  EXPECT_EQ(world.pauseMenu.choice, 0);
  EXPECT_EQ(world.pauseMenu.open, 1);
  EXPECT_EQ(world.cursorSoundRequest, 1);
  EXPECT_TRUE(drawnBy(0, runStatusScreen).empty());
}

TEST_F(StatusScreenTest, OtherKeysLeaveItOpen) {
  for (int pad : {PadButton1, PadLeft, PadDown}) frame(pad, runStatusScreen);
  EXPECT_EQ(world.statusPanel.open, 1);
  EXPECT_EQ(world.cursorSoundRequest, 0);
}

}  // namespace
}  // namespace tess::testing
