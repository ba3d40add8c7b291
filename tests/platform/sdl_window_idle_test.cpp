// The window presents only what is new, on SDL's invisible video driver: the title standing still
// presents nothing pass after pass, while a change of the picture, of the layer, or a window that
// needs its picture again (exposed, resized) presents once.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <string>

#include "key_events.h"
#include "platform/sdl/sdl_backend.h"
#include "shell/game.h"
#include "shell/world.h"
#include "../support/world_fixture.h"

namespace tess {
namespace {

constexpr int PadDown = 0x1;

// The title: nothing pressed but the down key, once, at pass `downAt`.
class TitleWindow : public SdlBackend {
public:
  explicit TitleWindow(int downAt) : SdlBackend(Mode::Window, TESSERA_BINARY_DIR "/data"), downAt_(downAt) {}
  int readPad() override {
    SdlBackend::readPad();
    return pass_++ == downAt_ ? PadDown : 0;
  }

private:
  int downAt_;
  int pass_ = 0;
};

void pushWindowEvent(SDL_WindowEventID id) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = id;
  SDL_PushEvent(&e);
}

TEST(SdlWindowIdle, TheStillTitlePresentsNothingUntilSomethingChanges) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  OwnWorld own;
  World& world = own.world;
  TitleWindow backend(40);
  backend.setPaced(false);
  installBackend(&backend);
  if (startUpGame(GameOptions{true, 3}, world) != 0) {
    installBackend(nullptr);
    GTEST_SKIP() << "no dummy video driver";
  }
  // F1 twice: the hint goes, so that the layer stays the same from here on.
  for (int i = 0; i < 2; ++i) {
    pushKey(SDL_KEYDOWN, SDL_SCANCODE_F1);
    pushKey(SDL_KEYUP, SDL_SCANCODE_F1);
  }
  for (int i = 0; i < 5; ++i) runMainLoopPass(world);
  const std::int64_t settled = backend.windowPresents();
  EXPECT_GE(settled, 1);
  auto presentsOver = [&](int passes) {
    const std::int64_t before = backend.windowPresents();
    for (int i = 0; i < passes; ++i) runMainLoopPass(world);
    return backend.windowPresents() - before;
  };
  EXPECT_EQ(presentsOver(30), 0) << "the title standing still presents nothing";
  // Pass 40 moves the cursor to "End": one new picture, then still again.
  EXPECT_EQ(presentsOver(10), 1);
  EXPECT_EQ(world.titleMenu.cursorRow, 1) << "the down key reached the menu";
  EXPECT_EQ(presentsOver(20), 0);
  // The window needs its picture again after it was covered.
  pushWindowEvent(SDL_WINDOWEVENT_EXPOSED);
  EXPECT_EQ(presentsOver(10), 1);
  // A message in the layer shows at once.
  backend.showTitleMessage("Screenshot saved: x.png");
  EXPECT_EQ(presentsOver(10), 1);
  const Colour p = backend.pixelAt(320, 240);
  EXPECT_EQ(backend.windowPixelAt(320, 240), p) << "what the window shows is the picture";
  shutDownGame();
  installBackend(nullptr);
  unsetenv("SDL_VIDEODRIVER");
  unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace tess
