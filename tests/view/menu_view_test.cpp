// The menus' picture reads the menus and changes none of them: each screen drawn, the world
// after the picture is the world before, byte for byte.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "core/pad_bits.h"
#include "menus/screens.h"
#include "view/play_view.h"
#include "../menus/menu_test_support.h"

namespace tess::testing {
namespace {

using MenuView = MenuTest;

TEST_F(MenuView, DrawingEachScreenLeavesTheWorldByteForByteAsItWas) {
  auto copy = std::make_unique<World>();
  // Takes a snapshot, draws and compares. At least one box must have been drawn since `forget`,
  // because a picture that draws nothing would leave the world unchanged too.
  auto unchanged = [&] {
    std::memcpy(static_cast<void*>(copy.get()), static_cast<const void*>(&world), sizeof(World));
    fake.forget();
    drawPicture(world);
    const bool drew = !fake.callsOf("box").empty();
    return drew && std::memcmp(static_cast<const void*>(copy.get()), static_cast<const void*>(&world), sizeof(World)) == 0;
  };
  frame(PadDown, runTitleMenu);
  EXPECT_TRUE(unchanged()) << "the title";
  world.magicMenu.open = 1;
  frame(PadButton1, runMagicScreen);
  EXPECT_TRUE(unchanged()) << "the magic screen";
  // Puts away the magic screen, so that the next picture is the pause menu's.
  world.shown = MenuShown{};
  world.playRunning = 1;
  frame(PadPause, runPauseMenu);
  EXPECT_TRUE(unchanged()) << "the pause menu";
  // A frame with no button held separates the presses, so that each counts as a new one.
  frame(0, runPauseMenu);
  frame(PadDown, runPauseMenu);
  frame(0, runPauseMenu);
  frame(PadButton1, runPauseMenu);
  // Stops the test if the presses led elsewhere; the comparison would then be about the wrong
  // screen.
  ASSERT_EQ(world.shown.pauseChild, ShownConfig);
  EXPECT_TRUE(unchanged()) << "the configuration screen";
  // Leaves the configuration screen with its entry still selected, so one more step down reaches
  // the entry that opens the dialog.
  frame(PadPause, runPauseMenu);
  frame(0, runPauseMenu);
  frame(PadDown, runPauseMenu);
  frame(0, runPauseMenu);
  frame(PadButton1, runPauseMenu);
  frame(0, runPauseMenu);
  ASSERT_EQ(world.shown.pauseChild, ShownDialog);
  EXPECT_TRUE(unchanged()) << "the dialog";
}

}  // namespace
}  // namespace tess::testing
