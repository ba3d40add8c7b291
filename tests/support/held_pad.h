// A platform for the data tests that play the built data headless: its pad holds one word until
// the test changes it, and nothing is recorded. startHeldGame/endHeldGame start and end a game on it.
#pragma once

#include <string>

#include "platform/recording/recording_backend.h"
#include "shell/game.h"
#include "shell/world.h"

namespace tess {

class HeldPad : public RecordingBackend {
 public:
  int word = 0;
  int readPad() override { return word; }
};

// Installs `pad` over the data in `dataRoot` and starts the game at `seed`; true when it started.
inline bool startHeldGame(HeldPad& pad, const std::string& dataRoot, unsigned seed, World& world) {
  pad.dataRoot = dataRoot;
  pad.recording = false;
  installBackend(&pad);
  GameOptions options;
  options.fixedSeed = true;
  options.seed = seed;
  return startUpGame(options, world) == 0;
}

// Ends the game startHeldGame started (whether or not it started) and takes its pad away.
inline void endHeldGame() {
  shutDownGame();
  installBackend(nullptr);
}

}  // namespace tess
