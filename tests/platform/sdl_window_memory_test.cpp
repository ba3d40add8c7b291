// Memory in the window, on SDL's invisible video driver, with its layer showing cards (the hint
// and slow motion's status): after one lap of warm-up no pass of the next lap through every
// state allocates, presenting its pictures with the layer over them or finding that nothing
// changed. The allocator is counted (tests/support/counted_allocations.h).
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <string>

#include "key_events.h"
#include "platform/sdl/sdl_backend.h"
#include "shell/game.h"
#include "shell/world.h"
#include "session/input_script.h"
#include "../support/counted_allocations.h"
#include "../support/files.h"
#include "../support/world_fixture.h"

namespace tess {
namespace {

// The window's pad word comes from the lap's script; the keys pushed are the window's own.
class ScriptedWindow : public SdlBackend {
public:
  explicit ScriptedWindow(const InputScript& script) : SdlBackend(Mode::Window, TESSERA_BINARY_DIR "/data"), script_(script) {}
  int readPad() override {
    SdlBackend::readPad();
    return script_.wordAt(pass_++);
  }
  void restart() { pass_ = 0; }

private:
  const InputScript& script_;
  std::int64_t pass_ = 0;
};

bool shows(const std::vector<std::string>& lines, const std::string& start) {
  for (const std::string& l : lines)
    if (l.rfind(start, 0) == 0) return true;
  return false;
}

TEST(SdlWindowMemory, NoPassOfASecondLapAllocatesWithTheLayerShowing) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  InputScript lap;
  ScriptError error;
  ASSERT_TRUE(parseInputScript(readFile(TESSERA_SOURCE_DIR "/tests/sim/scripts/every_state_lap.txt"), lap, error))
      << error.line << ": " << error.what;
  OwnWorld own;
  World& world = own.world;
  ScriptedWindow face(lap);
  face.setPaced(false);
  installBackend(&face);
  if (startUpGame(GameOptions{true, 1}, world) != 0) {
    installBackend(nullptr);
    GTEST_SKIP() << "no dummy video driver";
  }
  pushKey(SDL_KEYDOWN, SDL_SCANCODE_F8);  // slow motion: its status shows in the layer
  pushKey(SDL_KEYUP, SDL_SCANCODE_F8);
  // The second lap starts from the record the first started from; the face keeps what the
  // first lap loaded and rendered.
  const World start = world;
  long worst = 0;
  std::int64_t worstPass = -1;
  std::int64_t presents[2] = {};
  for (int round = 0; round < 2; ++round) {
    world = start;
    face.restart();
    const std::int64_t before = face.windowPresents();
    for (std::int64_t i = 0; i < lap.totalPasses; ++i) {
      bool running = false;
      const long made = allocation_count::during([&] { running = runMainLoopPass(world); });
      ASSERT_TRUE(running) << "the game ended at pass " << i;
      if (i == 0) {
        const std::vector<std::string> lines = face.layerLines();
        ASSERT_TRUE(shows(lines, "Slow motion 75 %"));
        if (round == 0) {
          ASSERT_TRUE(shows(lines, "F1: keys"));
        }
      }
      if (round == 1 && made > worst) {
        worst = made;
        worstPass = i;
      }
    }
    presents[round] = face.windowPresents() - before;
  }
  EXPECT_EQ(worst, 0) << "pass " << worstPass << " of the second lap allocated " << worst << " times";
  EXPECT_GT(presents[1], lap.totalPasses / 2) << "the lap's pictures were presented";
  EXPECT_LT(presents[1], lap.totalPasses) << "some passes showed nothing new";
  shutDownGame();
  installBackend(nullptr);
  unsetenv("SDL_VIDEODRIVER");
  unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace tess
