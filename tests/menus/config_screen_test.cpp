// The configuration screen: the volume bars, the drawing of a frame, the level changes with
// their clamps and the volumes they set, and closing with the pause key.
#include "core/pad_bits.h"
#include "menu_test_support.h"
#include "menus/screens.h"

namespace tess::testing {
namespace {

using Lines = std::vector<std::string>;
constexpr int Z = PadButton1;
// Two different numbers, so that a recorded volume call shows which of the two sounds it was for.
constexpr int MusicHandle = 61, EffectHandle = 62;

// Every test starts with the pause menu open, the configuration screen open as its child, and both
// levels at 12, the top. A test then changes what it needs in `world`, runs runConfigScreen for
// one or more frames and looks at the world, the drawn lines or the recorded volume calls.
class ConfigScreenTest : public MenuTest {
protected:
  const Colour navy = rgb(0, 0, 128), magenta = rgb(222, 0, 235), white = rgb(255, 255, 255),
               orange = rgb(255, 165, 50);

  void SetUp() override {
    MenuTest::SetUp();
    world.bgmSound = {.handle = MusicHandle, .level = 12};
    world.effectSound = {.handle = EffectHandle, .level = 12};
    world.pauseMenu.open = 1;
    world.pauseMenu.childOpen = 1;
    world.pauseMenu.choice = 1;
    world.pauseMenu.cursorRow = 1;
    world.configMenu.open = 1;
  }

  // The segments of a bar at (x, y) in a 180 x 30 cell.
  static Lines bar(int x, int y, int level) {
    Lines out;
    // 180 pixels over 12 levels make 15 per segment: 9 drawn, with 3 free on each side. For x =
    // 250 and level 2 the segments span 253 to 262 and 268 to 277.
    for (int i = 0; i < level; ++i) out.push_back(box(x + 15 * i + 3, y + 3, x + 15 * i + 12, y + 26, rgb(255, 255, 255)));
    return out;
  }

  // For a volume call the recorder keeps the volume in `x`. The pairs come in call order, and
  // calls made before the last fake.forget() are not among them.
  std::vector<std::pair<int, int>> volumesSet() {
    std::vector<std::pair<int, int>> out;
    for (const RecordedCall& c : fake.callsOf("volume")) out.emplace_back(c.handle, c.x);
    return out;
  }
};

TEST_F(ConfigScreenTest, VolumeBarDrawsOneWhiteSegmentPerLevel) {
  for (int level : {0, 1, 5, 12}) {
    Lines drawn = drawnBy(0, [&] { drawVolumeBar(250, 70, 180, 30, level, 12); });
    EXPECT_EQ(drawn, bar(250, 70, level)) << level;
  }
  // other sizes follow the same divisions: a 120 x 16 cell of 6 segments has gap 4
  EXPECT_EQ(drawnBy(0, [&] { drawVolumeBar(0, 0, 120, 16, 2, 6); }),
            (Lines{box(4, 2, 16, 14, white), box(24, 2, 36, 14, white)}));
}

TEST_F(ConfigScreenTest, OneFrameDrawsLabelsHighlightOnTheMusicBarAndBothBars) {
  world.effectSound.level = 4;
  world.configMenu.cursorColumn = 0;  // a cursor left on the labels is put on the bars first
  const int f = LargeFontHandle;
  // The list is compared in order, and the order matters on screen: the navy box covers all but a
  // 2-pixel edge of the white one, which leaves an outline around the selected bar, and the
  // segments must come after both or they would be hidden.
  Lines want = {
      box(60, 60, 460, 460, magenta),
      box(65, 65, 455, 455, navy),
      text(73, 73, "BGM Volume", orange, f),
      text(73, 103, "SoundVolume", orange, f),
      box(250, 70, 430, 100, white),
      box(252, 72, 428, 98, navy),
  };
  for (const std::string& s : bar(250, 70, 12)) want.push_back(s);
  for (const std::string& s : bar(250, 100, 4)) want.push_back(s);
  EXPECT_EQ(drawnBy(0, runConfigScreen), want);
  EXPECT_EQ(world.configMenu.cursorColumn, 1);
  // Buttons are indexed by column, then row: column 0 holds the labels and column 1 the bars, with
  // music in row 0 and effects in row 1.
  EXPECT_EQ(world.configMenu.buttons[1][0].kind, HorizontalAdjuster);
  EXPECT_EQ(world.configMenu.buttons[1][1].kind, HorizontalAdjuster);
  EXPECT_EQ(world.configMenu.buttons[0][0].x, 70);
  EXPECT_EQ(world.configMenu.buttons[1][1].y, 100);
}

TEST_F(ConfigScreenTest, LeftAndRightChangeTheLevelAndSetTheVolumesAtOnce) {
  struct Case {
    const char* name;
    int row, musicLevel, effectLevel, pad;
    int wantMusic, wantEffect;
    std::vector<std::pair<int, int>> wantVolumes;  // (handle, volume) in order
  };
  // A volume is level * 255 / 12 rounded down: 11 gives 233, 7 gives 148, 1 gives 21. A press on
  // the music bar sets both volumes, music first, while one on the effect bar sets only its own. A
  // press against a limit leaves the level alone but still sends the volume.
  const Case cases[] = {
      {"music down", 0, 12, 12, PadLeft, 11, 12, {{MusicHandle, 233}, {EffectHandle, 255}}},
      {"music up at 12 stays 12 and sets again", 0, 12, 7, PadRight, 12, 7, {{MusicHandle, 255}, {EffectHandle, 148}}},
      {"music down at 0 stays 0", 0, 0, 12, PadLeft, 0, 12, {{MusicHandle, 0}, {EffectHandle, 255}}},
      {"music up from 0", 0, 0, 1, PadRight, 1, 1, {{MusicHandle, 21}, {EffectHandle, 21}}},
      {"effect down", 1, 12, 5, PadLeft, 12, 4, {{EffectHandle, 85}}},
      {"effect down at 0 stays silent", 1, 12, 0, PadLeft, 12, 0, {{EffectHandle, 0}}},
      {"effect up at 12 stays 12", 1, 3, 12, PadRight, 3, 12, {{EffectHandle, 255}}},
  };
  for (const Case& k : cases) {
    // GoogleTest calls SetUp once per test, so it is called again here to keep one case's levels
    // and cursor out of the next.
    SetUp();
    world.configMenu.cursorColumn = 1;
    world.configMenu.cursorRow = k.row;
    world.bgmSound.level = k.musicLevel;
    world.effectSound.level = k.effectLevel;
    fake.forget();
    frame(k.pad, runConfigScreen);
    EXPECT_EQ(world.bgmSound.level, k.wantMusic) << k.name;
    EXPECT_EQ(world.effectSound.level, k.wantEffect) << k.name;
    EXPECT_EQ(volumesSet(), k.wantVolumes) << k.name;
    // Adjusting a bar asks for no cursor sound, unlike closing the screen.
    EXPECT_EQ(world.cursorSoundRequest, 0) << k.name;
    EXPECT_EQ(world.configMenu.open, 1) << k.name;
  }
}

// The frame of a press shows the bar as it stood before the press; the next frame the new level.
TEST_F(ConfigScreenTest, TheBarsShowTheLevelBeforeThePressUntilTheNextFrame) {
  world.configMenu.cursorColumn = 1;
  world.configMenu.cursorRow = 1;
  world.effectSound.level = 4;
  auto effectSegments = [&](int pad) {
    int n = 0;
    // The effect bar's segments start at y = 100 + 3. The music bar's start at 73 and the
    // highlight at 70 or 100, so they don't count; the label "SoundVolume" is also at 103 but is
    // orange.
    for (const std::string& line : drawnBy(pad, runConfigScreen))
      if (line.find(" 103 ") != std::string::npos && line.find("#ffffff") != std::string::npos) ++n;
    return n;
  };
  EXPECT_EQ(effectSegments(PadRight), 4);
  EXPECT_EQ(world.effectSound.level, 5);
  EXPECT_EQ(effectSegments(0), 5);
}

// Five frames with the key held count as one press, 12 to 11. The frame without a key is what lets
// the second press count and bring the level to 10.
TEST_F(ConfigScreenTest, HoldingLeftLowersByOneStepOnly) {
  world.configMenu.cursorColumn = 1;
  for (int i = 0; i < 5; ++i) frame(PadLeft, runConfigScreen);
  EXPECT_EQ(world.bgmSound.level, 11);
  frame(0, runConfigScreen);
  frame(PadLeft, runConfigScreen);
  EXPECT_EQ(world.bgmSound.level, 10);
}

// With two rows, down wraps from row 1 to row 0 and up from row 0 to row 1.
TEST_F(ConfigScreenTest, UpAndDownMoveBetweenTheBarsAndConfirmDoesNothing) {
  press(PadDown, runConfigScreen);
  EXPECT_EQ(world.configMenu.cursorRow, 1);
  press(PadDown, runConfigScreen);
  EXPECT_EQ(world.configMenu.cursorRow, 0);
  press(PadUp, runConfigScreen);
  EXPECT_EQ(world.configMenu.cursorRow, 1);
  fake.forget();
  press(Z, runConfigScreen);
  EXPECT_TRUE(volumesSet().empty());
  EXPECT_EQ(world.bgmSound.level, 12);
  EXPECT_EQ(world.effectSound.level, 12);
  EXPECT_EQ(world.configMenu.cursorColumn, 1);
  EXPECT_EQ(world.cursorSoundRequest, 0);
}

TEST_F(ConfigScreenTest, PauseKeyClosesTheScreenWithTheSound) {
  frame(PadPause, runConfigScreen);
  EXPECT_EQ(world.configMenu.open, 0);
  // Closing clears the screen's own choice and the pause menu's choice and child flag, but leaves
  // the pause menu open, so the player is back in it.
  EXPECT_EQ(world.configMenu.choice, 0);
  EXPECT_EQ(world.pauseMenu.choice, 0);
  EXPECT_EQ(world.pauseMenu.childOpen, 0);
  EXPECT_EQ(world.pauseMenu.open, 1);
  EXPECT_EQ(world.cursorSoundRequest, 1);
  // Once closed, the screen draws nothing even if it is still run.
  EXPECT_TRUE(drawnBy(0, runConfigScreen).empty());
}

// Showing the screen must not touch the volumes: a level set in the world reaches the sound only
// through a press on a bar.
TEST_F(ConfigScreenTest, LevelsAreNotAppliedUntilABarIsAdjusted) {
  for (int i = 0; i < 3; ++i) frame(0, runConfigScreen);
  EXPECT_TRUE(fake.callsOf("volume").empty());
}

}  // namespace
}  // namespace tess::testing
