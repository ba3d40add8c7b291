// The shaping and the drawing every menu is made of: windows and panels set up and drawn, cell
// layout, the cursor's cell marked and highlighted, panel text and images, the text box and the
// start colours.
#include "menu_test_support.h"
#include "menus/widgets.h"
#include "view/menu_view.h"

namespace tess::testing {
namespace {

using Lines = std::vector<std::string>;

class WidgetsTest : public MenuTest {
protected:
  const Colour navy = rgb(0, 0, 128);
  const Colour magenta = rgb(222, 0, 235);
  const Colour white = rgb(255, 255, 255);
  const Colour grey = rgb(90, 90, 90);

  // A 2 x 2 window at (10, 20) with border 5, cells 50 x 30, cursor on (1, 0).
  MenuWindow& twoByTwo() {
    MenuWindow& m = world.titleMenu;
    m.columns = 2;
    m.rows = 2;
    m.cursorColumn = 1;
    m.cursorRow = 0;
    return m;
  }
};

TEST_F(WidgetsTest, WindowDrawsFrameThenFillAndStoresItsGeometry) {
  MenuWindow& m = world.pauseMenu;
  m.font = 9;
  m.marginX = 4;
  EXPECT_TRUE(drawnBy(0, [&] { setupMenuWindow(m, 10, 20, 120, 130, 5, navy, magenta, 110, 30); }).empty())
      << "shaping draws nothing";
  Lines drawn = drawnBy(0, [&] { drawPanel(m); });
  EXPECT_EQ(drawn, (Lines{box(10, 20, 130, 150, magenta), box(15, 25, 125, 145, navy)}));
  EXPECT_EQ(m.open, 1);
  EXPECT_EQ(m.borderX, 5);
  EXPECT_EQ(m.borderY, 5);
  EXPECT_EQ(m.fillColour, navy);
  EXPECT_EQ(m.buttonWidth, 110);
  EXPECT_EQ(m.buttonHeight, 30);
  // the set-up leaves the font and the margins alone
  EXPECT_EQ(m.font, 9);
  EXPECT_EQ(m.marginX, 4);
}

TEST_F(WidgetsTest, PanelSetUpDoesNotOpenThePanel) {
  MenuPanel& p = world.statusPanel;
  setupPanel(p, 100, 30, 450, 400, 5, navy, magenta);
  Lines drawn = drawnBy(0, [&] { drawPanel(p); });
  EXPECT_EQ(drawn, (Lines{box(100, 30, 550, 430, magenta), box(105, 35, 545, 425, navy)}));
  EXPECT_EQ(p.open, 0);
  EXPECT_EQ(p.width, 450);
  EXPECT_EQ(p.height, 400);
}

TEST_F(WidgetsTest, FramedBoxTakesEachAxisItsOwnBorder) {
  Lines drawn = drawnBy(0, [&] { drawFramedBox(0, 0, 100, 50, 4, 7, navy, magenta); });
  EXPECT_EQ(drawn, (Lines{box(0, 0, 100, 50, magenta), box(4, 7, 96, 43, navy)}));
}

TEST_F(WidgetsTest, CellsAreLaidOutInsideBorderAndMargin) {
  MenuWindow& m = twoByTwo();
  m.marginX = 5;
  m.marginY = 2;
  setupMenuWindow(m, 10, 20, 200, 100, 5, navy, magenta, 50, 30);
  layoutButtons(m);
  struct Case { int c, r, x, y; };
  for (Case k : {Case{0, 0, 20, 27}, Case{1, 0, 70, 27}, Case{0, 1, 20, 57}, Case{1, 1, 70, 57}}) {
    EXPECT_EQ(m.buttons[k.c][k.r].x, k.x) << k.c << "," << k.r;
    EXPECT_EQ(m.buttons[k.c][k.r].y, k.y) << k.c << "," << k.r;
    EXPECT_EQ(m.buttons[k.c][k.r].textOffsetX, 3);
    EXPECT_EQ(m.buttons[k.c][k.r].textOffsetY, 3);
  }
  // cells outside the grid in use are left alone
  EXPECT_EQ(m.buttons[2][0].x, 0);
  EXPECT_EQ(m.buttons[0][2].y, 0);
}

TEST_F(WidgetsTest, WindowAtTenTwentyHasItsFirstCellInsideTheBorder) {
  MenuWindow& m = world.pauseMenu;
  m.columns = 1;
  m.rows = 1;
  setupMenuWindow(m, 10, 20, 120, 130, 5, navy, magenta, 110, 30);
  layoutButtons(m);
  EXPECT_EQ(m.buttons[0][0].x, 15);
  EXPECT_EQ(m.buttons[0][0].y, 25);
}

TEST_F(WidgetsTest, ButtonsDrawColumnsOuterRowsInnerWithTheHighlightBeforeItsLabel) {
  MenuWindow& m = twoByTwo();
  setupMenuWindow(m, 10, 20, 110, 70, 5, navy, magenta, 50, 30);
  layoutButtons(m);
  m.buttons[0][0].label = "A";
  m.buttons[0][1].label = "B";
  m.buttons[1][0].label = "C";
  m.buttons[1][1].label = "D";
  m.font = 5;
  for (auto& col : m.buttons)
    for (MenuButton& b : col) b.textColour = white;
  m.buttons[1][1].textColour = grey;
  applyWindowFont(m);
  m.highlightColour = white;
  m.highlightWidth = 2;
  markSelectedButton(m);
  Lines drawn = drawnBy(0, [&] { drawButtons(m); });
  EXPECT_EQ(drawn, (Lines{
                       text(18, 28, "A", white, 5),
                       text(18, 58, "B", white, 5),
                       box(65, 25, 115, 55, white),
                       box(67, 27, 113, 53, navy),
                       text(68, 28, "C", white, 5),
                       text(68, 58, "D", grey, 5),
                   }));
  EXPECT_EQ(m.buttons[1][0].selected, 1);
  EXPECT_EQ(m.buttons[0][0].selected, 0);
}

TEST_F(WidgetsTest, SelectionFollowsTheCursorAtEveryShapingAndTheDrawingShowsTheMark) {
  MenuWindow& m = twoByTwo();
  m.buttons[1][0].selected = 1;
  m.buttons[0][1].selected = 1;  // left over from an earlier frame
  m.cursorColumn = 0;
  m.cursorRow = 1;
  markSelectedButton(m);
  EXPECT_EQ(m.buttons[1][0].selected, 0);
  EXPECT_EQ(m.buttons[0][1].selected, 1);
  m.highlightColour = white;
  m.cursorRow = 0;  // a press test moves the cursor after the shaping: the mark stays
  EXPECT_EQ(drawnBy(0, [&] { drawButtons(m); })[0], box(0, 0, 0, 0, white));
}

TEST_F(WidgetsTest, UnlabelledSelectedCellShowsOnlyItsHighlightAndDisabledLooksTheSame) {
  MenuWindow& m = twoByTwo();
  setupMenuWindow(m, 0, 0, 110, 70, 5, navy, magenta, 50, 30);
  layoutButtons(m);
  m.highlightColour = white;
  m.highlightWidth = 2;
  markSelectedButton(m);
  Lines plain = drawnBy(0, [&] { drawButtons(m); });
  EXPECT_EQ(plain, (Lines{box(55, 5, 105, 35, white), box(57, 7, 103, 33, navy)}));
  m.buttons[1][0].disabled = 1;
  EXPECT_EQ(drawnBy(0, [&] { drawButtons(m); }), plain);
}

TEST_F(WidgetsTest, HighlightOfWidthZeroIsCoveredByTheFill) {
  MenuWindow& m = twoByTwo();
  m.fillColour = navy;
  m.highlightColour = white;
  m.buttonWidth = 40;
  m.buttonHeight = 20;
  m.buttons[1][1].x = 100;
  m.buttons[1][1].y = 200;
  m.highlightWidth = 0;
  EXPECT_EQ(drawnBy(0, [&] { drawHighlight(m, 1, 1); }),
            (Lines{box(100, 200, 140, 220, white), box(100, 200, 140, 220, navy)}));
}

TEST_F(WidgetsTest, GridLargerThanTheButtonArrayIsCutToIt) {
  MenuWindow& m = world.magicMenu;
  m.columns = 9;
  m.rows = 40;
  m.buttonWidth = 1;
  m.buttonHeight = 1;
  layoutButtons(m);
  applyWindowFont(m);
  markSelectedButton(m);
  drawButtons(m);
  EXPECT_EQ(m.buttons[3][19].y, 19);
  drawHighlight(m, 4, 0);   // outside the array: nothing
  drawHighlight(m, 0, -1);
  SUCCEED();
}

TEST_F(WidgetsTest, PanelTextIsInsetButPanelImageIsNot) {
  MenuPanel& p = world.statusPanel;
  p.font = 12;
  setupPanel(p, 100, 30, 450, 400, 5, navy, magenta);
  Lines drawn = drawnBy(0, [&] {
    drawPanelImage(p, 285, 10, 33);
    drawPanelText(p, 10, 5, "Name:", white);
  });
  EXPECT_EQ(drawn, (Lines{image(385, 40, 33, 0), text(115, 40, "Name:", white, 12)}));
  p.marginX = 2;
  p.marginY = 3;
  EXPECT_EQ(drawnBy(0, [&] { drawPanelText(p, 0, 0, "x", white); }), (Lines{text(107, 38, "x", white, 12)}));
}

TEST_F(WidgetsTest, EmptyOrMissingTextDrawsNothing) {
  MenuPanel& p = world.statusPanel;
  EXPECT_TRUE(drawnBy(0, [&] {
                drawPanelText(p, 0, 0, nullptr, white);
                drawPanelText(p, 0, 0, "", white);
              }).empty());
}

TEST_F(WidgetsTest, TextBoxFramesThenDrawsItsTextInsideBorderAndPadding) {
  Lines drawn = drawnBy(0, [&] {
    drawTextBox(380, 140, 230, 120, 5, 10, 10, navy, magenta, 8, "体力を回復", white);
  });
  EXPECT_EQ(drawn, (Lines{box(380, 140, 610, 260, magenta), box(385, 145, 605, 255, navy),
                          text(395, 155, "体力を回復", white, 8)}));
}

TEST_F(WidgetsTest, PaletteStartsNavyMagentaWhiteOrange) {
  resetWorld(world);
  initMenuPalette(world);
  EXPECT_EQ(world.menuPalette.fill, rgb(0, 0, 128));
  EXPECT_EQ(world.menuPalette.frame, rgb(222, 0, 235));
  EXPECT_EQ(world.menuPalette.text, rgb(255, 255, 255));
  EXPECT_EQ(world.menuPalette.accent, rgb(255, 165, 50));
}

}  // namespace
}  // namespace tess::testing
