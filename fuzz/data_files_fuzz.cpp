// Feeds arbitrary bytes to the game's data file readers as the character sheet, the event
// file, a map and a passability file, then starts the stage and runs a few play frames:
// no input may read or write outside the game's records.
#include <cstddef>
#include <cstdint>
#include <string>

#include "characters/chara.h"
#include "combat/enemy_setup.h"
#include "datafiles/chara_sheet.h"
#include "datafiles/event_file.h"
#include "platform/recording/recording_backend.h"
#include "shell/play_frame.h"
#include "shell/world.h"
#include "stages/stage_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tess::RecordingBackend fake;  // a fresh one per input, so nothing piles up between runs
  fake.recording = false;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  // The first byte chooses which file the rest becomes.
  const int which = size > 0 ? data[0] % 4 : 0;
  const std::string body = size > 0 ? bytes.substr(1) : bytes;
  switch (which) {
    case 0: fake.files["chara\\chara.dat"] = body; break;
    case 1: fake.files["stage\\event.dat"] = body; break;
    case 2: fake.files["stage\\stage01.dat"] = body; break;
    default: fake.files["stage\\stage01pass.dat"] = body; break;
  }
  tess::installBackend(&fake);
  tess::resetWorld();
  tess::fillStageDefinitions();
  tess::readCharaSheet();
  tess::loadMotionSheets();
  tess::readEventFile();
  tess::world.currentStage = tess::world.stageDefinitions[1];
  tess::placePlayerAtStart();
  tess::startStage();
  tess::world.GameState = tess::StatePlay;
  tess::world.playRunning = 1;
  tess::world.playStarted = 1;
  for (int frame = 0; frame < 8; ++frame) {
    tess::world.padState.current = (frame * 37) & 0x207f;
    tess::runPlayFrame();
  }
  return 0;
}
