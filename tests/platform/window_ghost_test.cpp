// The ghost race in the window program's own run (the session's playSession, SDL's dummy video driver): the
// player's passes, pictures and recording are exactly those of the run without a ghost, the
// ghost's hero shows in the window's layer only, and the door both go through says how far apart.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/sdl/sdl_backend.h"
#include "shell/game.h"
#include "session/session_ghost.h"
#include "session/session.h"
#include "shell/world.h"
#include "session/replay_checks.h"
#include "session/session_backend.h"
#include "../support/scratch_dir.h"

namespace tess {
namespace {

namespace fs = std::filesystem;

const fs::path Route = TESSERA_SOURCE_DIR "/docs/scripts/route_stage1.txt";
constexpr std::int64_t Passes = 1840;  // through stage 1's door at pass 1802, and the ghost after it
constexpr std::int64_t GhostLag = 30;  // passes the ghost waits at the title
const std::int64_t PicturePasses[] = {300, 900, 1500};

// What the window showed after each pass: the run's dump line, the layer's lines, and at a few
// passes the picture and the whole window.
struct Shown {
  std::vector<std::string> dump, layer;
  std::vector<std::vector<Colour>> pictures, windows;
};

class WatchedWindow : public SessionBackend {
public:
  WatchedWindow(const Session& session, Shown& shown)
      : SessionBackend(TESSERA_BINARY_DIR "/data", nullptr, NoLimit, Mode::Window), session_(session), shown_(shown) {}
  int pumpMessages() override {
    const int closed = SessionBackend::pumpMessages();
    return pumps_++ >= Passes ? 1 : closed;
  }
  void present() override {
    SessionBackend::present();
    const auto pass = static_cast<std::int64_t>(shown_.dump.size());
    shown_.dump.push_back(passDumpLine(*session_.world, pass, {}));
    std::string lines;
    for (const std::string& line : layerLines()) lines += line + "\n";
    shown_.layer.push_back(lines);
    for (std::int64_t p : PicturePasses)
      if (p == pass) {
        std::vector<Colour> picture, window;
        for (int y = 0; y < 480; ++y)
          for (int x = 0; x < 640; ++x) {
            picture.push_back(pixelAt(x, y));
            window.push_back(windowPixelAt(x, y));
          }
        shown_.pictures.push_back(std::move(picture));
        shown_.windows.push_back(std::move(window));
      }
  }

private:
  const Session& session_;
  Shown& shown_;
  std::int64_t pumps_ = 0;
};

class WindowGhostRace : public ::testing::Test {
protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  void TearDown() override {
    installBackend(nullptr);
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("SDL_AUDIODRIVER");
  }
  // The route's moves, held back `lag` passes at the title, saved as a replay by the runner.
  fs::path routeReplay(const std::string& name, std::int64_t lag) {
    const fs::path moves = dir / (name + ".moves"), replay = dir / name;
    std::ifstream in(Route);
    std::ofstream out(moves);
    if (lag > 0) out << lag << " -\n";
    out << in.rdbuf();
    out.close();
    const std::string command = std::string("'") + TESSERA_SIM + "' --data '" TESSERA_BINARY_DIR "/data' --input '" +
                                moves.string() + "' --no-render --save-replay '" + replay.string() + "'";
    EXPECT_EQ(std::system(command.c_str()), 0);
    return replay;
  }
  // The window program's run of the route's replay, with `ghostFile` raced beside it if given.
  bool play(const fs::path& replay, const fs::path& ghostFile, Shown& shown, std::string& recording) {
    Session session;
    std::string why;
    EXPECT_TRUE(openSession(replay.string(), TestPlayRequest{}, session, why)) << why;
    SessionGhost ghost;
    if (!ghostFile.empty()) {
      int exitCode = 0;
      EXPECT_TRUE(openSessionGhost(ghostFile.string(), TESSERA_BINARY_DIR "/data", "", ghost, why, exitCode)) << why;
      session.ghost = &ghost;
    }
    WatchedWindow face(session, shown);
    face.setPaced(false);
    if (session.ghost)
      face.setGhostSource([&](LayerSprite& s) { return sessionGhostSprite(ghost, session.world.get(), s); });
    runInWindow(session, face);
    installBackend(&face);
    const int status = playSession(session, face);
    installBackend(nullptr);
    recording = session.recording->recorder().script("# date: -", "0");
    return status == 0;
  }
  ScratchDir scratch{"window-ghost"};
  fs::path dir = scratch.path();
};

TEST_F(WindowGhostRace, ThePlayersRunIsUntouchedAndTheGhostShowsInTheLayerOnly) {
  const fs::path replay = routeReplay("run.txt", 0), ghost = routeReplay("ghost.txt", GhostLag);
  Shown alone, raced;
  std::string aloneRecording, racedRecording;
  if (!play(replay, "", alone, aloneRecording)) GTEST_SKIP() << "SDL's dummy video driver is not available";
  ASSERT_TRUE(play(replay, ghost, raced, racedRecording));

  ASSERT_EQ(raced.dump.size(), alone.dump.size());
  for (std::size_t pass = 0; pass < alone.dump.size(); ++pass) ASSERT_EQ(raced.dump[pass], alone.dump[pass]) << pass;
  EXPECT_EQ(racedRecording, aloneRecording);
  ASSERT_EQ(raced.pictures.size(), std::size(PicturePasses));
  std::size_t windowDifferences = 0;
  for (std::size_t i = 0; i < raced.pictures.size(); ++i) {
    EXPECT_EQ(raced.pictures[i], alone.pictures[i]) << "pass " << PicturePasses[i] << ": the picture itself";
    for (std::size_t p = 0; p < raced.windows[i].size(); ++p) windowDifferences += raced.windows[i][p] != alone.windows[i][p];
  }
  // The framebuffer path shows the ghost over the picture (the GPU path reads no window pixels).
  if (raced.windows[0][0] != 0 || alone.windows[0][0] != 0) {
    EXPECT_GT(windowDifferences, 0u);
  }

  // The ghost's hero is in the layer while both are in stage 1, and gone once the player is in
  // stage 2 ahead of it; its door says so.
  const std::size_t early = 400;
  EXPECT_NE(raced.layer[early].find("Ghost at "), std::string::npos) << raced.layer[early];
  EXPECT_EQ(alone.layer[early].find("Ghost at "), std::string::npos);
  bool apartSeen = false, noteSeen = false;
  for (std::size_t pass = 0; pass < raced.layer.size(); ++pass) {
    const bool inTwo = raced.dump[pass].find("\"StageNumber\":2") != std::string::npos;
    if (inTwo && raced.layer[pass].find("Ghost at ") == std::string::npos) apartSeen = true;
    noteSeen |= raced.layer[pass].find("Stage 2: " + std::to_string(GhostLag) + " ticks ahead of the ghost") !=
                std::string::npos;
  }
  EXPECT_TRUE(apartSeen);
  EXPECT_TRUE(noteSeen) << raced.layer.back();
}

TEST(WindowGhostNote, SaysAheadBehindOrLevelInTicks) {
  struct Case {
    std::int64_t runPass, ghostPass;
    const char* note;
  };
  for (const Case& c : {Case{100, 130, "Stage 2: 30 ticks ahead of the ghost"},
                        Case{131, 130, "Stage 2: 1 tick behind the ghost"}, Case{130, 130, "Stage 2: level with the ghost"}})
    EXPECT_EQ(splitNote(DoorSplit{Door{1, 2}, c.runPass, c.ghostPass}), c.note);
}

}  // namespace
}  // namespace tess
