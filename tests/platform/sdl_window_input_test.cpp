// The window face's pad word: held keys, and a key tapped down and up between two pad reads,
// which must still show in the next word (and only in it). Runs on SDL's invisible video driver.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>

#include "key_events.h"
#include "platform/sdl/sdl_backend.h"

namespace tess {
namespace {

class SdlWindowInput : public ::testing::Test {
protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    backend = new SdlBackend(SdlBackend::Mode::Window, "data");
    backend->setWindowedMode();
    started = backend->startUp() == 0;
  }
  void TearDown() override {
    if (started) backend->shutDown();
    delete backend;
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("SDL_AUDIODRIVER");
  }
  SdlBackend* backend = nullptr;
  bool started = false;
};

TEST_F(SdlWindowInput, ATapBetweenTwoReadsShowsInTheNextWordOnly) {
  if (!started) GTEST_SKIP() << "SDL's dummy video driver is not available";
  pushKey(SDL_KEYDOWN, SDL_SCANCODE_Z);
  pushKey(SDL_KEYUP, SDL_SCANCODE_Z);
  ASSERT_EQ(backend->pumpMessages(), 0);
  EXPECT_EQ(backend->readPad(), 0x10);
  ASSERT_EQ(backend->pumpMessages(), 0);
  EXPECT_EQ(backend->readPad(), 0);
}

TEST_F(SdlWindowInput, KeysOfNoInterestSetNoBit) {
  if (!started) GTEST_SKIP() << "SDL's dummy video driver is not available";
  pushKey(SDL_KEYDOWN, SDL_SCANCODE_P);
  pushKey(SDL_KEYUP, SDL_SCANCODE_P);
  pushKey(SDL_KEYDOWN, SDL_SCANCODE_KP_8);
  pushKey(SDL_KEYUP, SDL_SCANCODE_KP_8);
  ASSERT_EQ(backend->pumpMessages(), 0);
  EXPECT_EQ(backend->readPad(), 0x8);
}

}  // namespace
}  // namespace tess
