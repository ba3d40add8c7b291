// tessera-sim --ghost: the run's dump, pictures and replay are those of the run alone, and each
// dump line carries the ghost's hero as the ghost's replay, played alone, dumps it at that pass;
// after the ghost's last pass the lines carry none. A malformed ghost is refused as --replay
// refuses it, a ghost recorded on other data as --verify refuses it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "sim_run_support.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using simtest::builtData;
using simtest::haveData;
using simtest::ScratchDir;

std::vector<std::string> linesOf(const fs::path& file) {
  std::vector<std::string> lines;
  std::ifstream in(file, std::ios::binary);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

struct Ran {
  int exitCode = -1;
  std::string err;
};

// tessera-sim with `args` (quoted by the caller) on `data`.
Ran sim(const ScratchDir& dir, const std::string& args, const fs::path& data = builtData()) {
  const fs::path err = dir.path() / "stderr.txt";
  const std::string command = std::string("'") + TESSERA_SIM + "' --data '" + data.string() + "' " + args + " 2>'" +
                              err.string() + "'";
  const int status = std::system(command.c_str());
  return Ran{WIFEXITED(status) ? WEXITSTATUS(status) : -1, tess::readFile(err)};
}

std::string inQuotes(const fs::path& p) { return "'" + p.string() + "'"; }

// The ghost's object as the ghost's own dump line names its hero.
Json heroOf(const Json& ownLine) {
  return Json{{"StageNumber", ownLine["stage"]["StageNumber"]},
              {"X", ownLine["player"]["X"]},
              {"Y", ownLine["player"]["Y"]},
              {"MotionID", ownLine["player"]["MotionID"]},
              {"Life", ownLine["player"]["Life"]}};
}

// Moves that start a game from the title and walk and fight on stage 1.
const char* const TitleMoves = "3 -\n1 z\n1 -\n1 z\n1 -\n1 z\n1 -\n1 z\n1 -\n1 up\n1 -\n1 z\n150 right+z\n90 left\n";

class SimGhost : public ::testing::Test {
protected:
  void SetUp() override {
    if (!haveData()) GTEST_SKIP() << "no built data folder";
  }
  ScratchDir dir{"ghost_e2e"};

  fs::path file(const std::string& name, const std::string& text) {
    const fs::path p = dir.path() / name;
    std::ofstream(p, std::ios::binary) << text;
    return p;
  }
  // A replay saved by the runner of `moves` with `options` (a seed, a stage).
  fs::path saved(const std::string& name, const std::string& moves, const std::string& options) {
    const fs::path replay = dir.path() / name;
    const Ran r = sim(dir, "--no-render --input " + inQuotes(file(name + ".moves", moves)) + " " + options +
                               " --save-replay " + inQuotes(replay));
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return replay;
  }
};

TEST_F(SimGhost, TheDumpIsTheRunsAloneAndTheGhostIsItsReplaysOwnDumpPassByPass) {
  struct Case {
    const char* name;
    fs::path runInput;
    std::string runOptions;
    fs::path ghost;
  };
  const fs::path route = TESSERA_SOURCE_DIR "/docs/scripts/route_stage1.txt";
  const fs::path seeded = saved("seeded.txt", TitleMoves, "--seed 9");
  const fs::path moves = file("moves.txt", TitleMoves), shortRun = file("short.txt", "3 -\n1 z\n40 -\n");
  const Case cases[] = {
      // a ghost from another stage's start ("# stage: 2"), ending while the run goes on
      {"the route beside a stage 2 replay", route, "--no-render", TESSERA_SOURCE_DIR "/replays/stage2/to_the_door.txt"},
      // the ghost's own seed, not the run's; the run drawn
      {"a drawn run beside a ghost of other seed", moves, "--seed 3", seeded},
      // the run ends first
      {"a short run beside a longer ghost", shortRun, "--no-render", seeded},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path alone = dir.path() / "alone.jsonl", raced = dir.path() / "raced.jsonl",
                   own = dir.path() / "own.jsonl";
    const std::string run = "--input " + inQuotes(c.runInput) + " " + c.runOptions;
    ASSERT_EQ(sim(dir, run + " --dump " + inQuotes(alone)).exitCode, 0);
    const Ran r = sim(dir, run + " --dump " + inQuotes(raced) + " --ghost " + inQuotes(c.ghost));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_EQ(sim(dir, "--no-render --replay " + inQuotes(c.ghost) + " --dump " + inQuotes(own)).exitCode, 0);
    const std::vector<std::string> aloneLines = linesOf(alone), racedLines = linesOf(raced), ownLines = linesOf(own);
    ASSERT_EQ(racedLines.size(), aloneLines.size());
    ASSERT_FALSE(ownLines.empty());
    std::size_t withGhost = 0;
    for (std::size_t pass = 0; pass < racedLines.size(); ++pass) {
      const std::string& line = racedLines[pass];
      const std::size_t at = line.rfind(",\"ghost\":");
      if (pass >= ownLines.size()) {
        ASSERT_EQ(line, aloneLines[pass]) << "pass " << pass << ": the ghost's run has ended";
        continue;
      }
      ASSERT_NE(at, std::string::npos) << "pass " << pass;
      // the run's own keys byte for byte, the ghost's object last
      ASSERT_EQ(line.substr(0, at) + "}", aloneLines[pass]) << "pass " << pass;
      const Json ghost = Json::parse(line.substr(at + 9, line.size() - at - 10));
      ASSERT_EQ(ghost, heroOf(Json::parse(ownLines[pass]))) << "pass " << pass;
      ++withGhost;
    }
    EXPECT_EQ(withGhost, std::min(ownLines.size(), racedLines.size()));
  }
}

// The run's pictures and its saved replay are those of the run without a ghost.
TEST_F(SimGhost, TheRunsPicturesAndReplayAreThoseOfTheRunAlone) {
  const fs::path input = file("moves.txt", TitleMoves);
  const fs::path ghost = TESSERA_SOURCE_DIR "/replays/stage2/to_the_door.txt";
  auto play = [&](const std::string& tag, const std::string& extra) {
    const Ran r = sim(dir, "--input " + inQuotes(input) + " --seed 4 --screenshot " +
                               inQuotes("20:" + (dir.path() / (tag + "20.png")).string()) + " --screenshot " +
                               inQuotes("200:" + (dir.path() / (tag + "200.png")).string()) + " --save-replay " +
                               inQuotes(dir.path() / (tag + ".txt")) + extra);
    EXPECT_EQ(r.exitCode, 0) << r.err;
  };
  play("alone", "");
  play("raced", " --ghost " + inQuotes(ghost));
  for (const char* shot : {"20.png", "200.png"})
    EXPECT_EQ(tess::readFile(dir.path() / (std::string("raced") + shot)), tess::readFile(dir.path() / (std::string("alone") + shot)))
        << shot;
  // the replays differ in their date line only
  auto undated = [](std::string text) {
    const std::size_t at = text.find("# date: ");
    if (at != std::string::npos) text.erase(at, text.find('\n', at) + 1 - at);
    return text;
  };
  const std::string alone = undated(tess::readFile(dir.path() / "alone.txt"));
  EXPECT_FALSE(alone.empty());
  EXPECT_EQ(undated(tess::readFile(dir.path() / "raced.txt")), alone);
}

TEST_F(SimGhost, AGhostThatCannotRaceIsRefusedBeforeTheFirstPass) {
  const fs::path onShipped = saved("shipped.txt", TitleMoves, "");
  const fs::path other = dir.path() / "other";
  fs::copy(builtData(), other, fs::copy_options::recursive);
  std::ofstream(other / "stage" / "event.dat", std::ios::binary | std::ios::app) << "\r\n";
  const std::string recorded = tess::readFile(onShipped).substr(tess::readFile(onShipped).find("# data: ") + 8, 16);
  struct Case {
    const char* name;
    fs::path ghost;
    fs::path data;
    int exitCode;
    std::string message;  // how stderr starts
  };
  const Case cases[] = {
      {"a malformed line", file("bad.txt", "# seed: 1\n5 -\n3 jump\n"), builtData(), 2,
       "tessera-sim: " + (dir.path() / "bad.txt").string() + ":3: unknown key 'jump'"},
      {"no seed line", file("unseeded.txt", "5 -\n"), builtData(), 2,
       "tessera-sim: " + (dir.path() / "unseeded.txt").string() + ": no '# seed: N' line"},
      {"no file", dir.path() / "missing.txt", builtData(), 2,
       "tessera-sim: " + (dir.path() / "missing.txt").string() + ": cannot read"},
      {"a start with no map", file("nomap.txt", "# seed: 1\n# stage: 9\n5 -\n"), builtData(), 2,
       "tessera-sim: " + (dir.path() / "nomap.txt").string() + ": the ghost starts in stage 9, which has no map"},
      {"other data", onShipped, other, 4,
       "tessera-sim: " + onShipped.string() + ": recorded on data " + recorded + ", this data is "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path dump = dir.path() / "refused.jsonl";
    fs::remove(dump);
    const Ran r = sim(dir, "--frames 30 --no-render --dump " + inQuotes(dump) + " --ghost " + inQuotes(c.ghost), c.data);
    EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
    EXPECT_EQ(r.err.rfind(c.message, 0), 0u) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_FALSE(fs::exists(dump)) << "refused before the first pass";
  }
  // On its own data the same ghost races.
  EXPECT_EQ(sim(dir, "--frames 30 --no-render --ghost " + inQuotes(onShipped)).exitCode, 0);
  // --verify, --link and --check play no run to race.
  for (const char* mode : {"--verify", "--link"}) {
    const Ran r = sim(dir, std::string(mode) + " " + inQuotes(onShipped) + " --ghost " + inQuotes(onShipped));
    EXPECT_EQ(r.exitCode, 2) << mode;
    EXPECT_NE(r.err.find("leave out --ghost"), std::string::npos) << r.err;
  }
  EXPECT_EQ(sim(dir, "--check --ghost " + inQuotes(onShipped)).exitCode, 2);
}

}  // namespace
