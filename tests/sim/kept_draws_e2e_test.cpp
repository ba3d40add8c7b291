// The game's own passes drawn with the face's draws kept, as the window draws them, against the
// same passes drawn at once: one lap through every state of the game (the still title, the magic
// screen, play, the door, a death, the pause screens, a new game) gives the same picture each pass.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "shell/game.h"
#include "shell/world.h"
#include "session/input_script.h"
#include "session/session_backend.h"
#include "sim_run_support.h"
#include "../support/world_fixture.h"

namespace tess {
namespace {

using simtest::builtData;
using simtest::haveData;

std::vector<std::uint64_t> lapPictures(const std::string& script, bool kept) {
  OwnWorld held;
  World& world = held.world;
  InputScript input;
  ScriptError error;
  EXPECT_TRUE(parseInputScript(script, input, error)) << error.line << ": " << error.what;
  SessionBackend face(builtData().string(), &input, SessionBackend::NoLimit);
  face.setKeptDraws(kept);
  installBackend(&face);
  GameOptions options;
  options.fixedSeed = true;
  std::vector<std::uint64_t> digests;
  EXPECT_EQ(startUpGame(options, world), 0);
  for (std::int64_t pass = 0; pass < input.totalPasses; ++pass) {
    face.beginPass(pass);
    if (!runMainLoopPass(world)) break;
    digests.push_back(face.pictureDigest());
  }
  shutDownGame();
  installBackend(nullptr);
  return digests;
}

TEST(KeptDrawsInPlay, EveryPassOfALapThroughEveryStateDrawsThePictureDrawnAtOnce) {
  if (!haveData()) GTEST_SKIP() << "no built data folder";
  std::ostringstream lap;
  lap << std::ifstream(TESSERA_SOURCE_DIR "/tests/sim/scripts/every_state_lap.txt").rdbuf();
  const auto atOnce = lapPictures(lap.str(), false);
  const auto kept = lapPictures(lap.str(), true);
  ASSERT_GT(atOnce.size(), 3000u);
  ASSERT_EQ(kept.size(), atOnce.size());
  int differ = 0;
  std::size_t first = 0;
  for (std::size_t i = 0; i < atOnce.size(); ++i)
    if (kept[i] != atOnce[i] && differ++ == 0) first = i;
  EXPECT_EQ(differ, 0) << "the first at pass " << first;
  // The lap has passes that show what the pass before showed, which kept draws do not draw again.
  int repeats = 0;
  for (std::size_t i = 1; i < atOnce.size(); ++i) repeats += atOnce[i] == atOnce[i - 1];
  EXPECT_GT(repeats, 0);
}

}  // namespace
}  // namespace tess
