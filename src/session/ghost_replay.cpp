// Reading a ghost's replay, refusing it on other data, and its part of the dump line.
#include "session/ghost_replay.h"

#include "session/pass_dump.h"
#include "session/replay_checks.h"
#include "session/replay_checks_origin.h"

namespace tess {

// Takes a ghost from replay file to dump line: the file is parsed into a shared script, the script
// is checked against the run's pack and data, a race is built from it, and the racing hero's state
// is spliced into dump text. The refusal check can work from a known fingerprint or from a started
// race.
bool readGhostReplay(const std::string& file, std::shared_ptr<InputScript>& script, std::string& why) {
  auto read = std::make_shared<InputScript>();
  if (!readReplayFile(file, *read, why)) return false;
  // Reached only after a successful read, so a failure leaves the caller's script as it was.
  script = std::move(read);
  return true;
}

std::string ghostDataRefusal(const InputScript& script, const std::string& packTitle, std::uint64_t data) {
  if (std::string refusal = packRefusal(script.pack, packTitle); !refusal.empty()) return refusal;
  // A replay that carries no data hash passes here, checked by its pack alone.
  if (script.hasDataHash && script.dataHash != data)
    return "recorded on data " + hashText(script.dataHash) + ", this data is " + hashText(data);
  return "";
}

std::string ghostDataRefusal(const InputScript& script, const std::string& packTitle, GhostRace& race) {
  std::uint64_t data = 0;
  // The lambda writes to a local, so it must run before this call returns.
  race.readOnItsPlatform([&data](const World& ghost) { data = dataFingerprint(ghost); });
  return ghostDataRefusal(script, packTitle, data);
}

std::unique_ptr<GhostRace> makeGhostRace(std::shared_ptr<InputScript> script, const std::string& dataRoot) {
  const ReplayStart& s = script->start;
  // Filled by position, so the order must match GhostStart's fields; the last flag is restartFeet
  // inverted.
  const GhostStart start{s.given, s.stage, s.atTile, s.column, s.row, s.doorCamera, !script->restartFeet};
  const std::int64_t passes = script->totalPasses;
  const unsigned seed = script->seed;
  // The lambda's own shared_ptr copy keeps the script alive for as long as the race can ask for
  // words.
  return std::make_unique<GhostRace>(
      dataRoot, [script](std::int64_t pass) { return script->wordAt(pass); }, passes, seed, start);
}

std::string ghostDumpText(const World& ghost) {
  const Chara& p = player(ghost);
  const nlohmann::ordered_json j{{"StageNumber", ghost.currentStage.StageNumber},
                                 {"X", floatJson(p.X)},
                                 {"Y", floatJson(p.Y)},
                                 {"MotionID", p.MotionID},
                                 {"Life", p.Life}};
  // Indent -1 keeps the object on one line.
  return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void addGhostToDumpLine(std::string& line, const World& ghost) {
  if (line.empty() || line.back() != '}') return;
  // Reopens the object: {"a":1} becomes {"a":1,"ghost":{...}}.
  line.pop_back();
  line += ",\"ghost\":";
  line += ghostDumpText(ghost);
  line += '}';
}

}  // namespace tess
