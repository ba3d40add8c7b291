// Choosing the window program's seed and, for --replay, reading the file that feeds its pad.
#include "shell/main/window_session.h"

#include <ctime>

#include "sim/input_script.h"

namespace tess {

bool openWindowSession(const std::string& replayFile, std::unique_ptr<PlaySession>& session, std::string& why) {
  if (replayFile.empty()) {
    session = std::make_unique<PlaySession>(static_cast<std::uint32_t>(std::time(nullptr)));
    return true;
  }
  auto script = std::make_shared<InputScript>();
  ScriptError error;
  if (!readInputScriptFile(replayFile, *script, error)) {
    why = describeScriptError(replayFile, error);
    return false;
  }
  if (!script->hasSeed) {
    why = printable(replayFile, 256) + ": no '# seed: N' line (a replay saved with F9 starts with one)";
    return false;
  }
  session = std::make_unique<PlaySession>(script->seed);
  session->playBack([script](std::int64_t pass) { return script->wordAt(pass); }, script->totalPasses);
  return true;
}

}  // namespace tess
