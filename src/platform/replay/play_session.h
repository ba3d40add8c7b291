// The window program's record of one run: the recorder every pass feeds, or the replay that
// supplies the pad words instead of the keyboard and controller, and the F9 save.
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "platform/replay/pad_recorder.h"
#include "platform/replay/user_files.h"

namespace tess {

class PlaySession {
public:
  // `seed` is the one the game was started with; the recorder's buffer is allocated now.
  explicit PlaySession(std::uint32_t seed, std::size_t runCapacity = RecordedRunCapacity);

  // From now on pass p reads feed(p), whatever the keyboard and controller do; `length` is the
  // replay's number of passes (what the window's counter shows), 0 when not known.
  void playBack(std::function<int(std::int64_t pass)> feed, std::int64_t length = 0) {
    feed_ = std::move(feed);
    replayLength_ = length;
  }
  bool replaying() const { return static_cast<bool>(feed_); }
  std::int64_t replayLength() const { return replayLength_; }

  // One pass's pad read: the live word, or the replay's; recorded either way.
  int padWord(int live);
  // Pad reads so far: the pass the game is in once it has read the pad, counted from 1.
  std::int64_t passes() const { return passes_; }
  std::uint32_t seed() const { return recorder_.seed(); }
  const PadRecorder& recorder() const { return recorder_; }

  // F9: the recording so far as a script in the replay folder, named from `now`.
  SavedFile saveReplay(std::time_t now);

  // The hash of a pass's state (pass counted from 0), for the replay's checks: the program
  // notes the check passes, and F9 asks `lastPass` for the pass before it, whose state stands
  // while the pump runs.
  void notePassHash(std::int64_t pass, std::uint64_t hash) { recorder_.noteHash(pass, hash); }
  void hashLastPassWith(std::function<std::uint64_t(std::int64_t pass)> lastPass) { lastPass_ = std::move(lastPass); }
  void setStartLine(std::string line) { recorder_.setStartLine(std::move(line)); }
  void setPackLine(std::string line) { recorder_.setPackLine(std::move(line)); }
  void setHeaderLines(std::vector<std::string> lines) { recorder_.setHeaderLines(std::move(lines)); }
  // F5 asks the program to read its data again and start the run afresh; the program takes the
  // request after the pass and calls restart(), so the recording starts with the new run.
  void requestReload() { reloadRequested_ = true; }
  bool takeReloadRequest() {
    const bool asked = reloadRequested_;
    reloadRequested_ = false;
    return asked;
  }
  void restart() {
    recorder_.restart();
    passes_ = 0;
  }

private:
  PadRecorder recorder_;
  std::function<int(std::int64_t)> feed_;
  std::int64_t passes_ = 0;
  std::int64_t replayLength_ = 0;
  bool reloadRequested_ = false;
  std::function<std::uint64_t(std::int64_t)> lastPass_;
};

}  // namespace tess
