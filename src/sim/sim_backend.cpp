// The headless runner's platform: script-fed pad word, pass limit and the record of the
// sounds started in each pass, over the offscreen SDL face or the web page's.
#include "sim/sim_backend.h"

#include "platform/sdl/sdl_run_tools.h"

#include <algorithm>

namespace tess {

SimBackend::SimBackend(std::string dataRoot, const InputScript* script, std::int64_t passLimit, Mode mode)
    : SdlBackend(mode, std::move(dataRoot)), script_(script), limit_(passLimit) {
  if (script_) limit_ = std::min(limit_, script_->totalPasses);
}

void SimBackend::beginPass(std::int64_t pass) {
  pass_ = pass;
  started_.clear();
}

int SimBackend::pumpMessages() {
  const int closed = SdlBackend::pumpMessages();  // a page's canvas still has its events
  return pass_ >= limit_ ? 1 : closed;
}

// A script's word is the pass's word for the pad display as a live one is.
int SimBackend::readPad() {
  if (!script_) return SdlBackend::readPad();
  const int word = script_->wordAt(pass_);
  runTools().padWord = word;
  return word;
}

void SimBackend::playSound(int handle, int mode) {
  if (mode == PlayLoop) started_.push_back("bgm");
  if (mode == PlayOnce) started_.push_back("effect");
  SdlBackend::playSound(handle, mode);
}

}  // namespace tess
