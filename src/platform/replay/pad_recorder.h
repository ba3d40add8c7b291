// The recording of a playthrough: the seed and the pad word of every pass, run-length encoded
// as it goes into a buffer allocated once, and written out as an input script with a header.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tess {

// Eight hours at 60 passes a second, even if the pad word changed at every pass.
constexpr std::size_t RecordedRunCapacity = std::size_t{8} * 60 * 60 * 60;

// A replay checks the game's state at the end of every CheckInterval passes (59, 119, ...) and
// at its last pass, by a hash of that pass's dump line.
constexpr std::int64_t CheckInterval = 60;
inline bool isCheckPass(std::int64_t pass) { return pass % CheckInterval == CheckInterval - 1; }

struct PassHash {
  std::int64_t pass;
  std::uint64_t hash;
};

struct RecordedRun {
  std::uint32_t count;
  std::uint32_t word;
};

class PadRecorder {
public:
  // Allocates the whole buffer now; nothing is allocated while recording.
  PadRecorder(std::uint32_t seed, std::size_t runCapacity = RecordedRunCapacity);

  // The pad word one pass read. Once the buffer is full, recording stops (said once on stderr).
  void note(int word);
  // The hash of pass `pass`'s state: kept at the check passes (once each, in pass order), and
  // the latest for the last pass's line.
  void noteHash(std::int64_t pass, std::uint64_t hash);
  // A header line saying where the run started ("# stage: ..."); empty for a run from the title.
  void setStartLine(std::string line) { startLine_ = std::move(line); }
  // A header line naming the pack the run is played on ("# pack: NAME"); empty for shipped data.
  void setPackLine(std::string line) { packLine_ = std::move(line); }
  // More '#' header lines, after the passes and before the start line (the check format, ...).
  void setHeaderLines(std::vector<std::string> lines) { headerLines_ = std::move(lines); }
  // Forgets the recording (not the seed or the start line): the run starts again.
  void restart();

  std::uint32_t seed() const { return seed_; }
  std::int64_t passes() const { return passes_; }
  std::size_t runs() const { return used_; }
  bool full() const { return full_; }
  const RecordedRun& run(std::size_t i) const { return runs_[i]; }

  // The recording as an input script: '#' header lines (what it is, seed, date, version,
  // passes, the header lines given, the start line, the pack line), then one "COUNT KEYS" line per run, then a "# check: PASS HASH"
  // line (HASH 16 hexadecimal digits) for each check pass recorded and the last pass.
  // `when` is the local date and time text.
  std::string script(const std::string& when, const std::string& version) const;

private:
  std::uint32_t seed_;
  std::size_t capacity_;
  std::unique_ptr<RecordedRun[]> runs_;
  std::size_t used_ = 0;
  std::int64_t passes_ = 0;
  bool full_ = false;
  std::vector<PassHash> checks_;  // reserved once, like the runs
  PassHash last_{-1, 0};
  std::string startLine_;
  std::string packLine_;
  std::vector<std::string> headerLines_;
};

}  // namespace tess
