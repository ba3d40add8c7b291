// Shared by the end-to-end tests of the headless runner: a scratch folder that can hold a copy of
// the built data folder for a test to change, the runner started on a script with its JSON dump
// read back pass by pass, the script lines that get from the title into play, and the values of
// the shipped character sheet and event file as the game reads them.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "datafiles/chara_sheet.h"
#include "datafiles/event_file.h"
#include "platform/recording/recording_backend.h"
#include "shell/world.h"
#include "../support/files.h"
#include "../support/scratch_dir.h"

namespace simtest {

namespace fs = std::filesystem;
using Json = nlohmann::json;

inline fs::path builtData() { return fs::path(TESSERA_BINARY_DIR) / "data"; }
inline bool haveData() { return fs::exists(builtData() / "chara" / "chara.dat"); }

constexpr int AttackMotion = 4;  // the hero's sword stroke

// Title "Start", "Heal" into each of the three slots, up to "OK" and "OK": the last of these
// passes is the first one in play.
inline const char* const IntoPlayScript =
    "3 -\n"
    "1 z\n1 -\n"                    // Start
    "1 z\n1 -\n1 z\n1 -\n1 z\n1 -\n"  // Heal, Heal, Heal
    "1 up\n1 -\n"                   // from the top row up to OK
    "1 z\n";                        // OK
constexpr int IntoPlayPasses = 14;

struct SimRun {
  int exitCode = -1;
  std::vector<Json> passes;
  std::string stderrText;

  const Json& at(std::size_t pass) const { return passes.at(pass); }
};

// A scratch folder (tests/support/scratch_dir.h) that can also hold a copy of the built data.
class ScratchDir : public tess::ScratchDir {
public:
  using tess::ScratchDir::ScratchDir;

  // A copy of the built data folder inside this one, for a test to change.
  fs::path copyOfData() const {
    const fs::path copy = path() / "data";
    fs::copy(builtData(), copy, fs::copy_options::recursive);
    return copy;
  }
};

// Runs tessera-sim on `script` with the data folder `data` and reads its dump back. `extra`
// goes on the command line as it is (for example "--no-render" or "--seed 3").
inline SimRun runSim(const ScratchDir& dir, const std::string& script, const fs::path& data,
                     const std::string& extra = "--no-render") {
  const fs::path scriptFile = dir.path() / "script.txt", dumpFile = dir.path() / "dump.jsonl",
                 errFile = dir.path() / "stderr.txt";
  std::ofstream(scriptFile) << script;
  const std::string command = std::string("'") + TESSERA_SIM + "' --data '" + data.string() + "' --input '" +
                              scriptFile.string() + "' --dump '" + dumpFile.string() + "' " + extra + " 2>'" +
                              errFile.string() + "'";
  SimRun run;
  const int status = std::system(command.c_str());
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream dump(dumpFile);
  for (std::string line; std::getline(dump, line);) run.passes.push_back(Json::parse(line));
  run.stderrText = tess::readFile(errFile);
  if (WIFSIGNALED(status)) run.stderrText += "(tessera-sim was ended by signal " + std::to_string(WTERMSIG(status)) + ")";
  return run;
}

// What the tests need from the shipped character sheet and event file, read by the game's readers.
struct ShippedValues {
  int attackDamage = 0;
  int standX1 = 0;  // the standing motion's body box, left and top edges from the position
  int standY1 = 0;
  int standY2 = 0;
  int doorPosX = 0, doorPosY = 0;  // the door's spot, in tiles
  int doorTargetX = 0, doorTargetY = 0, doorTargetStage = 0;
};

inline ShippedValues readShippedValues(const fs::path& data) {
  tess::RecordingBackend files;
  files.dataRoot = data.string();
  tess::installBackend(&files);
  const auto own = std::make_unique<tess::World>();
  tess::World& world = *own;
  tess::readCharaSheet(world, world);
  tess::readEventFile(world, world);
  ShippedValues v;
  const tess::Chara& hero = tess::player(world);
  v.attackDamage = hero.MotionTable[AttackMotion].AttackDamage;
  v.standX1 = hero.MotionTable[0].BodyOffset.left;
  v.standY1 = hero.MotionTable[0].BodyOffset.top;
  v.standY2 = hero.MotionTable[0].BodyOffset.bottom;
  const tess::EventRecord& door = world.stageDefinitions[1].Events[0];
  v.doorPosX = door.PosX;
  v.doorPosY = door.PosY;
  v.doorTargetX = door.ChangeStageX;
  v.doorTargetY = door.ChangeStageY;
  v.doorTargetStage = door.ChangeStageNumber;
  tess::installBackend(nullptr);
  return v;
}

}  // namespace simtest
