// The session's face: the SDL face of the program (offscreen for the runner, the window, or the
// web page's canvas) with the pad word taken from an input script where one plays on the face,
// a message pump that ends the run after its last pass, and a list of the sounds each pass
// started, which the replay's checks hash.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/sdl/sdl_backend.h"
#include "session/input_script.h"

namespace tess {

class SessionBackend : public SdlBackend {
public:
  static constexpr std::int64_t NoLimit = std::numeric_limits<std::int64_t>::max();

  // `script` may be null: then no key is ever pressed offscreen, and on a page the keyboard
  // plays. `passLimit` passes run at most.
  SessionBackend(std::string dataRoot, const InputScript* script, std::int64_t passLimit, Mode mode = Mode::Offscreen);

  // The script the pad reads from now on (null: none), and the passes that run at most.
  void playScript(const InputScript* script, std::int64_t passLimit);
  // Called before each pass: the pass number the pump and the pad read answer for.
  void beginPass(std::int64_t pass);
  // "bgm" for each looped play and "effect" for each single play of the current pass, in order.
  const std::vector<const char*>& soundsStarted() const { return started_; }

  int pumpMessages() override;
  int readPad() override;
  void playSound(int handle, int mode) override;

private:
  const InputScript* script_;
  std::int64_t limit_;
  std::int64_t pass_ = 0;
  std::vector<const char*> started_;
};

}  // namespace tess
