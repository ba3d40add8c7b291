// Verifying replays: one replay played without drawing against its checks and its data's
// fingerprint, and a folder of them as a table.
#include "sim/replay_checks_verify.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "platform/replay/run_timer.h"
#include "shell/game.h"
#include "shell/test_play.h"
#include "shell/world.h"
#include "session/input_script.h"
#include "session/replay_checks.h"
#include "session/replay_checks_origin.h"
#include "session/session.h"

namespace tess {
namespace {

namespace fs = std::filesystem;

// Replays recorded runs against the checks they carry and turns the result into a verdict, an exit
// code or a table row. verifyReplay reads the file, turns away a replay without checks or for
// another pack, then installs a backend and lets play run the session. play compares data
// fingerprints before the first pass, runs passes until the session stops, and fills in the
// outcome that verifyReplay returns. verifyTable does this for one file after another, then sorts
// and prints the rows.
VerifyOutcome refused(std::string why) {
  VerifyOutcome o;
  o.verdict = Verdict::Refused;
  o.message = std::move(why);
  return o;
}

// The game on `backend`, from start-up to the last pass of the session's replay, compared as it
// goes, unrecorded and undrawn (the checks need no picture).
void play(Session& session, SessionBackend& backend, VerifyOutcome& o) {
  // Replaces the whole outcome, so the recorded fingerprint set by verifyReplay is dropped as
  // well.
  if (!startUpSession(session, backend)) {
    o = refused("the platform could not start");
    return;
  }
  World& world = *session.world;
  const InputScript& script = *session.script;
  // The fingerprint is taken from the started world, so it can't be compared before start-up. A
  // replay with no recorded hash skips the comparison and is judged by its checks alone.
  o.data = dataFingerprint(world);
  if (o.hasRecordedData && o.recordedData != o.data) {
    o.verdict = Verdict::OtherData;
    o.message = "recorded on data " + hashText(o.recordedData) + ", this data is " + hashText(o.data);
    shutDownGame();
    return;
  }
  playByReplayRules(script, world);
  const ReplayStart& s = script.start;
  if (s.given && !startTestPlay(s.stage, s.atTile, s.column, s.row, world, s.doorCamera)) {
    o.verdict = Verdict::Refused;
    o.message = "stage " + std::to_string(s.stage) + " has no map in this data";
    shutDownGame();
    return;
  }
  // Must be in place before the first pass, since the passes are compared as they run.
  session.comparison.emplace(script.checks);
  while (runSessionPass(session)) {
  }
  // lastPass counts from 0, so a last pass of 599 means 600 passes. It and the stage are read
  // before endSession ends the game.
  const std::int64_t last = session.lastPass;
  o.passes = last + 1;
  o.stage = world.currentStage.StageNumber;
  endSession(session);
  const ReplayComparison& comparison = *session.comparison;
  // A difference wins over an unreached check. Without one, a check lying beyond the last pass
  // still means drift, because the run ended before it could be compared.
  if (const std::optional<std::int64_t> at = comparison.firstDifference()) {
    o.verdict = Verdict::Drifted;
    o.message = differenceMessage(*at);
  } else if (const std::optional<std::int64_t> unreached = comparison.firstUnreached(last)) {
    o.verdict = Verdict::Drifted;
    o.message = unreachedMessage(last, *unreached);
  } else {
    o.verdict = Verdict::Verified;
    o.message = "verified: " + std::to_string(o.passes) + " passes (" + runTime(o.passes) +
                " at 60 passes a second), ended in stage " + std::to_string(o.stage) + ", data " + hashText(o.data);
  }
}

std::string padded(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

}  // namespace

int exitCodeOf(Verdict verdict) {
  switch (verdict) {
    case Verdict::Verified: return 0;
    case Verdict::Drifted: return 3;
    case Verdict::OtherData: return 4;
    // Refused leaves the switch and shares the final return of 2.
    case Verdict::Refused: break;
  }
  return 2;
}

std::string runTime(std::int64_t passes) { return clockText(passes); }

VerifyOutcome verifyReplay(const std::string& replayFile, const std::string& dataRoot, const std::string& packTitle) {
  auto replay = std::make_shared<InputScript>();
  const InputScript& script = *replay;
  if (std::string why; !readReplayFile(replayFile, *replay, why)) return refused(why);
  if (script.checks.empty()) return refused(printablePath(replayFile) + ": no '# check:' lines, so nothing to verify");
  VerifyOutcome o;
  // Another pack counts as other data, not as a refusal. hasRecordedData is still false here, so
  // the table prints "-" in the data column.
  if (const std::string refusal = packRefusal(script.pack, packTitle); !refusal.empty()) {
    o.verdict = Verdict::OtherData;
    o.message = refusal;
    return o;
  }
  o.hasRecordedData = script.hasDataHash;
  o.recordedData = script.dataHash;
  // the replay's own session, which checks it and stops at its first difference
  Session session;
  playReplay(replay, session);
  session.faceReadsPad = false;
  session.stopAtDifference = true;
  session.picture = PassPicture::NotDrawn;
  SessionBackend backend(dataRoot, nullptr, SessionBackend::NoLimit);
  // The installed pointer refers to a local, so it has to be cleared again before this function
  // returns.
  installBackend(&backend);
  play(session, backend, o);
  installBackend(nullptr);
  return o;
}

int verifyTable(const std::string& folder, const std::string& dataRoot, const std::string& packTitle, std::FILE* out) {
  std::vector<fs::path> files;
  std::error_code ec;
  // The error_code overloads report an unreadable folder through `ec` instead of throwing. The
  // extension is compared exactly, so "run.TXT" is passed over.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->path().extension() == ".txt" && it->is_regular_file(ec)) files.push_back(it->path());
  if (ec) {
    std::fprintf(stderr, "tessera-sim: cannot read the folder '%s': %s\n", printablePath(folder).c_str(),
                 ec.message().c_str());
    return 2;
  }
  if (files.empty()) {
    std::fprintf(stderr, "tessera-sim: no replay (*.txt) in '%s'\n", printablePath(folder).c_str());
    return 2;
  }
  struct Row {
    std::string name;
    VerifyOutcome outcome;
  };
  std::vector<Row> rows;
  for (const fs::path& f : files) rows.push_back(Row{printable(f.filename().string(), 60), verifyReplay(f.string(), dataRoot, packTitle)});
  // Verified rows come first, fewest passes on top, ties by name. The others ignore their pass
  // count and sort by name only.
  std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
    const bool ra = a.outcome.verdict == Verdict::Verified, rb = b.outcome.verdict == Verdict::Verified;
    if (ra != rb) return ra;
    if (ra && a.outcome.passes != b.outcome.passes) return a.outcome.passes < b.outcome.passes;
    return a.name < b.name;
  });
  // Starts at the length of the heading "name", so the column is never narrower than its title.
  std::size_t nameWidth = 4;
  for (const Row& r : rows) nameWidth = std::max(nameWidth, r.name.size());
  std::fprintf(out, "rank  %s  time        stage  data              verdict\n", padded("name", nameWidth).c_str());
  int rank = 0, status = 0;
  for (const Row& r : rows) {
    const VerifyOutcome& o = r.outcome;
    const bool ranked = o.verdict == Verdict::Verified;
    std::string verdict = "verified";
    if (!ranked) {
      // Any row that isn't verified makes the table return 3, whatever its verdict; exitCodeOf is
      // not used here.
      status = 3;
      verdict = o.verdict == Verdict::Drifted    ? "drifted: " + o.message
                : o.verdict == Verdict::OtherData ? "other data: " + o.message
                                                  : "refused: " + o.message;
    }
    // Other data shows the fingerprint the replay was recorded on, which tells the reader what it
    // needs; verified and drifted rows show this data's own.
    const std::string data = o.verdict == Verdict::OtherData ? (o.hasRecordedData ? hashText(o.recordedData) : "-")
                             : o.verdict == Verdict::Refused ? std::string("-")
                                                             : hashText(o.data);
    // The widths 4, 10, 5 and 16 match the heading's columns, with two spaces between. `rank` is
    // advanced only for verified rows, so the numbers have no gaps.
    std::fprintf(out, "%s  %s  %s  %s  %s  %s\n", padded(ranked ? std::to_string(++rank) : "-", 4).c_str(),
                 padded(r.name, nameWidth).c_str(), padded(ranked ? runTime(o.passes) : "-", 10).c_str(),
                 padded(ranked ? std::to_string(o.stage) : "-", 5).c_str(), padded(data, 16).c_str(), verdict.c_str());
  }
  return status;
}

}  // namespace tess
