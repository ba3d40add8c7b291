// The headless runner's platform: the offscreen SDL face (or the web page's, for its script
// mode), with the pad word taken from the input script, a message pump that ends the run after
// the last pass, and a list of the sounds each pass started.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/sdl/sdl_backend.h"
#include "sim/input_script.h"

namespace tess {

class SimBackend : public SdlBackend {
public:
  static constexpr std::int64_t NoLimit = std::numeric_limits<std::int64_t>::max();

  // `script` may be null: then no key is ever pressed offscreen, and on a page the keyboard
  // plays. `passLimit` passes run at most.
  SimBackend(std::string dataRoot, const InputScript* script, std::int64_t passLimit, Mode mode = Mode::Offscreen);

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
