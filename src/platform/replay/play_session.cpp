// Recording or replaying the window program's pad words, and saving the recording.
#include "platform/replay/play_session.h"

#ifndef TESSERA_VERSION
// Passes live or replayed pad words to the recorder and saves its script, using this version text
// when the build defines none.
#define TESSERA_VERSION "unknown"
#endif

namespace tess {

PlaySession::PlaySession(std::uint32_t seed, std::size_t runCapacity) : recorder_(seed, runCapacity) {}

int PlaySession::padWord(int live) {
  const int word = feed_ ? feed_(passes_) : live;
  ++passes_;
  recorder_.note(word);
  return word;
}

SavedFile PlaySession::saveReplay(std::time_t now) {
  // The hash must be noted before script(), which writes a closing check only for pass passes_ -
  // 1.
  if (lastPass_ && passes_ > 0) recorder_.noteHash(passes_ - 1, lastPass_(passes_ - 1));
  const std::string text = recorder_.script(headerStamp(now), TESSERA_VERSION);
  return saveNewFile(replayFolder(), "tessera-" + fileStamp(now), ".txt", text.data(), text.size(), true);
}

}  // namespace tess
