// Recording the pad words of a playthrough, run by run, and writing them as a script.
#include "platform/replay/pad_recorder.h"

#include <cstdio>
#include <limits>

#include "platform/replay/pad_keys.h"

namespace tess {

PadRecorder::PadRecorder(std::uint32_t seed, std::size_t runCapacity)
    // Default-initialised: the pages are only touched as the recording reaches them.
    : seed_(seed), capacity_(runCapacity), runs_(new RecordedRun[runCapacity]) {
  checks_.reserve(runCapacity / static_cast<std::size_t>(CheckInterval) + 1);
}

void PadRecorder::noteHash(std::int64_t pass, std::uint64_t hash) {
  last_ = PassHash{pass, hash};
  const bool newer = checks_.empty() || checks_.back().pass < pass;
  if (isCheckPass(pass) && newer && checks_.size() < checks_.capacity()) checks_.push_back(last_);
}

void PadRecorder::restart() {
  used_ = 0;
  passes_ = 0;
  full_ = false;
  checks_.clear();
  last_ = PassHash{-1, 0};
}

void PadRecorder::note(int word) {
  if (full_) return;
  const auto w = static_cast<std::uint32_t>(word);
  if (used_ > 0 && runs_[used_ - 1].word == w && runs_[used_ - 1].count < std::numeric_limits<std::uint32_t>::max()) {
    ++runs_[used_ - 1].count;
    ++passes_;
    return;
  }
  if (used_ == capacity_) {
    full_ = true;
    std::fprintf(stderr,
                 "tessera: the replay recording is full after %lld passes; it stops here, and F9 still saves "
                 "what it holds\n",
                 static_cast<long long>(passes_));
    return;
  }
  runs_[used_++] = RecordedRun{1, w};
  ++passes_;
}

std::string PadRecorder::script(const std::string& when, const std::string& version) const {
  std::string text;
  text += "# Tessera replay: play it with tessera --replay FILE, or tessera-sim --replay FILE\n";
  text += "# seed: " + std::to_string(seed_) + "\n";
  text += "# date: " + when + "\n";
  text += "# version: " + version + "\n";
  text += "# passes: " + std::to_string(passes_) + "\n";
  for (const std::string& line : headerLines_) text += line + "\n";
  if (!startLine_.empty()) text += startLine_ + "\n";
  if (!packLine_.empty()) text += packLine_ + "\n";
  // A run's line is at most a 10-digit count, a space, the 45 bytes of every name and an end.
  constexpr std::size_t LongestLine = 64;
  text.reserve(text.size() + used_ * LongestLine);
  for (std::size_t i = 0; i < used_; ++i) {
    char count[16];
    const int n = std::snprintf(count, sizeof count, "%u ", runs_[i].count);
    text.append(count, static_cast<std::size_t>(n));
    appendPadKeysText(text, static_cast<int>(runs_[i].word));
    text += '\n';
  }
  auto checkLine = [&text](const PassHash& c) {
    char line[64];
    const int n = std::snprintf(line, sizeof line, "# check: %lld %016llx\n", static_cast<long long>(c.pass),
                                static_cast<unsigned long long>(c.hash));
    text.append(line, static_cast<std::size_t>(n));
  };
  // only the passes the recording holds: a hash noted past a full buffer checks nothing
  for (const PassHash& c : checks_)
    if (c.pass < passes_) checkLine(c);
  if (last_.pass >= 0 && last_.pass == passes_ - 1 && !isCheckPass(last_.pass)) checkLine(last_);
  return text;
}

}  // namespace tess
