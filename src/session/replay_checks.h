// The checks a replay carries (written by the recorder, platform/replay/pad_recorder.h): a
// 64-bit hash (FNV-1a) of a check pass's dump line, the same on every platform; and the
// comparison a replay makes as it plays, which names the first pass that no longer plays as
// recorded.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/replay/pad_recorder.h"
#include "session/input_script.h"

namespace tess {

struct World;

// The check format replays are written with, and its header line.
constexpr CheckFormat RecordedCheckFormat = CheckFormat::StateDigest1;
std::string checkFormatLine(CheckFormat format);  // "# check-format: state-digest-1"
// The hash a check of `format` holds for this pass (the game's state after it).
std::uint64_t checkHash(const World& world, CheckFormat format, std::int64_t pass, const std::vector<const char*>& soundsStarted);

std::uint64_t dumpLineHash(std::string_view line);
// The dump line tessera-sim --dump writes for this pass (the game's state after it); the hash of
// its 0.1 keys' line, which a 0.1 replay's checks hold.
std::string passDumpLine(const World& world, std::int64_t pass, const std::vector<const char*>& soundsStarted);
std::uint64_t passHash(const World& world, std::int64_t pass, const std::vector<const char*>& soundsStarted);

// "# check: PASS HASH", "# check-format: NAME", "# stage: N [at COL,ROW]", "# camera: door",
// "# restart: feet" and "# pack: NAME"
// comment lines into the script; any other comment changes nothing. False, with `what`, for a
// check, format or stage line that does not read, a format this version does not know, a second
// "# stage:" or "# check-format:" line, or more checks than a script may hold steps.
bool readReplayComment(std::string_view line, InputScript& script, std::string& what);
// "# stage: 3" or "# stage: 3 at 12,20", and the line "# camera: door" after it
std::string stageLine(int stage, bool atTile, int column, int row);
// The rules a replay was recorded under, for the world that plays it (after start-up, and again
// after each F5): without "# restart: feet" the restart after a death keeps the foot tiles of the
// spot of the death (SharedState::restartKeepsFeet).
void playByReplayRules(const InputScript& script, World& world);
// "# pack: NAME" for data that is a pack named NAME (empty for the shipped data).
std::string packLine(const std::string& title);
// "this replay needs pack NAME ..." when the replay (its "# pack:" name) names a pack other than the data's (whose
// title is `title`, empty for data that names no pack); empty when it may be played.
std::string packRefusal(const std::string& replayPack, const std::string& title);

// Compares a replay's checks with the passes as they play.
class ReplayComparison {
public:
  explicit ReplayComparison(const std::vector<ReplayCheck>& checks);
  bool wanted(std::int64_t pass) const;  // a check names this pass
  // True the first time a pass's hash differs from its check; later calls then give false.
  bool differs(std::int64_t pass, std::uint64_t hash);
  std::optional<std::int64_t> firstDifference() const { return first_; }
  // The first check past `lastPass`, the replay's last pass run (-1: none ran), if any.
  std::optional<std::int64_t> firstUnreached(std::int64_t lastPass) const;

private:
  std::vector<ReplayCheck> checks_;  // by pass
  std::optional<std::int64_t> first_;
};

// "the replay ended at pass N before its check at pass M"
std::string unreachedMessage(std::int64_t lastPass, std::int64_t check);
// "replay differs from its recording at pass N: the data or the game changed since it was recorded"
std::string differenceMessage(std::int64_t pass);

}  // namespace tess
