// The test-play options both programs take: --stage N starts play at once in stage definition N,
// --at COL,ROW on that tile. The replay header "# stage: N at COL,ROW" says the same.
#pragma once

#include <CLI/CLI.hpp>

#include <string>

#include "combat/stage_events.h"
#include "shell/test_play.h"
#include "shell/world.h"
#include "session/input_script.h"

namespace tess {

struct TestPlayOptions {
  std::string stageText, atText;
  // set by addTestPlayOptions: an option given with an empty value is a mistake, not "not given"
  const CLI::Option* stageOption = nullptr;
  const CLI::Option* atOption = nullptr;
};

struct TestPlayRequest {
  bool given = false;
  int stage = 0;
  bool atTile = false;
  int column = 0, row = 0;
  bool doorCamera = true;  // false for a replay recorded before test play left the camera as a door does
};

inline void addTestPlayOptions(CLI::App& app, TestPlayOptions& o) {
  o.stageOption = app.add_option("--stage", o.stageText,
                 "start playing at once in stage N (0 to 9), without the title and the magic screen; a death "
                 "starts again there")
      ->option_text("N");
  o.atOption = app.add_option("--at", o.atText, "with --stage: start with the hero on tile COL,ROW, as a door there would put it")
      ->option_text("COL,ROW");
}

// False with a one-line reason when the options do not read.
inline bool readTestPlayOptions(const TestPlayOptions& o, TestPlayRequest& r, std::string& why) {
  r = TestPlayRequest{};
  for (const CLI::Option* given : {o.stageOption, o.atOption})
    if (given && given->count() > 0 && given->as<std::string>().empty()) {
      why = given->get_name() + " needs a value, and '' is empty";
      return false;
    }
  if (o.stageText.empty()) {
    if (o.atText.empty()) return true;
    why = "--at needs --stage N";
    return false;
  }
  std::uint64_t n = 0;
  const NumberCheck stage = parseWholeNumber(o.stageText, 9, n);
  if (stage != NumberCheck::Ok) {
    why = numberMessage("--stage", o.stageText, stage, 9);
    return false;
  }
  r.given = true;
  r.stage = static_cast<int>(n);
  if (o.atText.empty()) return true;
  const std::size_t comma = o.atText.find(',');
  const std::string col = o.atText.substr(0, comma), row = comma == std::string::npos ? "" : o.atText.substr(comma + 1);
  std::uint64_t c = 0, w = 0;
  const NumberCheck cc = parseWholeNumber(col, TestPlayColumns - 1, c);
  const NumberCheck rc = parseWholeNumber(row, TestPlayRows - 1, w);
  if (comma == std::string::npos || cc != NumberCheck::Ok || rc != NumberCheck::Ok) {
    why = "--at takes COL,ROW, a tile column 0 to " + std::to_string(TestPlayColumns - 1) + " and row 0 to " +
          std::to_string(TestPlayRows - 1) + ", got '" + printable(o.atText) + "'";
    return false;
  }
  r.atTile = true;
  r.column = static_cast<int>(c);
  r.row = static_cast<int>(w);
  return true;
}

// The request a replay's "# stage:" header makes.
inline TestPlayRequest requestOf(const ReplayStart& s) {
  return TestPlayRequest{s.given, s.stage, s.atTile, s.column, s.row, s.doorCamera};
}

// Starts the requested test play (after start-up); false with a reason when the stage has no
// map, or no start and no --at.
inline bool beginTestPlay(World& world, const TestPlayRequest& r, std::string& why) {
  if (!r.given) return true;
  const std::string stage = "stage " + std::to_string(r.stage);
  if (!r.atTile && r.stage >= 0 && r.stage < StageDefinitionCount && !testPlayHasStart(r.stage, world) &&
      stageDefinitionPlayable(r.stage, world)) {
    why = stage + " has no start: give the tile to start on with --at COL,ROW, or give the stage a start (StartX= "
          "and StartY=, in pixels, in its [Stage] block of stage/stages.dat)";
    return false;
  }
  if (startTestPlay(r.stage, r.atTile, r.column, r.row, world, r.doorCamera)) return true;
  why = stage + " has no map in this data (stages are defined in stage/stages.dat)";
  return false;
}

}  // namespace tess
