// The session's face: script-fed pad word, pass limit and the record of the sounds started in
// each pass, over the offscreen SDL face, the window or the web page's.
#include "session/session_backend.h"

#include "platform/replay/run_tools.h"

#include <algorithm>

namespace tess {

SessionBackend::SessionBackend(std::string dataRoot, const InputScript* script, std::int64_t passLimit, Mode mode)
    : SdlBackend(mode, std::move(dataRoot)), script_(nullptr), limit_(passLimit) {
  playScript(script, passLimit);
}

void SessionBackend::playScript(const InputScript* script, std::int64_t passLimit) {
  script_ = script;
  limit_ = script_ ? std::min(passLimit, script_->totalPasses) : passLimit;
}

void SessionBackend::beginPass(std::int64_t pass) {
  pass_ = pass;
  started_.clear();
}

int SessionBackend::pumpMessages() {
  const int closed = SdlBackend::pumpMessages();  // a page's canvas still has its events
  return pass_ >= limit_ ? 1 : closed;
}

// A script's word is the pass's word for the pad display as a live one is.
int SessionBackend::readPad() {
  if (!script_) return SdlBackend::readPad();
  const int word = script_->wordAt(pass_);
  runTools().padWord = word;
  return word;
}

void SessionBackend::playSound(int handle, int mode) {
  if (mode == PlayLoop) started_.push_back("bgm");
  if (mode == PlayOnce) started_.push_back("effect");
  SdlBackend::playSound(handle, mode);
}

}  // namespace tess
