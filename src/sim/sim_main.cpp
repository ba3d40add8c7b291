// tessera-sim: the real game (start-up, main loop, states, drawing) with no window, no audio
// device and no pacing, fed by an input script; writes a JSON line per pass and screenshots.
// Command-line mistakes and malformed scripts end it with exit code 2 before the first pass.
#include <CLI/CLI.hpp>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/sdl/sdl_backend.h"
#include "shell/game.h"
#include "sim/data_check.h"
#include "sim/input_script.h"
#include "sim/pass_dump.h"
#include "sim/sim_backend.h"

namespace {

constexpr int ExitUsage = 2;
constexpr int ExitOutputFailed = 1;

struct Screenshot {
  std::int64_t pass;
  std::string file;
  bool written = false;
};

int usageError(const std::string& message) {
  std::fprintf(stderr, "tessera-sim: %s\n", message.c_str());
  return ExitUsage;
}

bool endsWithPng(const std::string& file) {
  if (file.size() < 4) return false;
  std::string tail = file.substr(file.size() - 4);
  for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return tail == ".png";
}

// "N:FILE.png" -> pass N and its file.
bool parseScreenshot(const std::string& arg, Screenshot& shot, std::string& what) {
  const std::size_t colon = arg.find(':');
  const std::string number = arg.substr(0, colon);
  if (colon == std::string::npos || number.empty() ||
      number.find_first_not_of("0123456789") != std::string::npos) {
    what = "--screenshot takes N:FILE.png with N a pass number (from 0), got '" + arg + "'";
    return false;
  }
  shot.file = arg.substr(colon + 1);
  if (shot.file.empty() || !endsWithPng(shot.file)) {
    what = "--screenshot takes N:FILE.png, and '" + shot.file + "' is not a .png file name";
    return false;
  }
  try {
    shot.pass = std::stoll(number);
  } catch (...) {
    what = "--screenshot pass number '" + number + "' is too large";
    return false;
  }
  return true;
}

bool readWholeFile(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream all;
  all << in.rdbuf();
  if (in.bad()) return false;
  text = all.str();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Runs Tessera without a window, fed by an input script.", "tessera-sim"};
  std::string dataDir, inputFile, dumpFile;
  std::optional<std::int64_t> frames;
  unsigned seed = 1;
  std::vector<std::string> screenshotArgs;
  bool noRender = false;
  bool check = false;
  app.add_option("--data", dataDir, "the folder holding media/, sound/, chara/ and stage/ (default: data/ beside the program, else ../share/tessera beside it, else the installed data folder)");
  app.add_option("--input", inputFile, "the input script: lines of COUNT KEYS (default: no key is ever pressed)");
  app.add_option("--frames", frames, "run at most N passes")->check(CLI::NonNegativeNumber);
  app.add_option("--seed", seed, "the seed of the random numbers (default 1)");
  app.add_option("--dump", dumpFile, "write one JSON object per pass to FILE (JSON Lines)");
  app.add_option("--screenshot", screenshotArgs, "N:FILE.png, the picture pass N presented (repeatable)");
  app.add_flag("--no-render", noRender, "draw nothing (faster); screenshots are then refused");
  app.add_flag("--check", check, "check the data folder: one line per mistake, exit 1 on an error");
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::cout << app.help();
    return 0;
  } catch (const CLI::ParseError& e) {
    return usageError(std::string(e.what()) + " (see tessera-sim --help)");
  }

  if (check) return tess::runDataCheck(dataDir.empty() ? tess::defaultDataRoot(argv[0]) : dataDir, stdout);

  std::vector<Screenshot> shots;
  for (const std::string& arg : screenshotArgs) {
    Screenshot shot;
    std::string what;
    if (!parseScreenshot(arg, shot, what)) return usageError(what);
    shots.push_back(shot);
  }
  if (noRender && !shots.empty()) return usageError("--screenshot needs a rendered picture; leave out --no-render");

  std::optional<tess::InputScript> script;
  if (!inputFile.empty()) {
    std::string text;
    if (!readWholeFile(inputFile, text)) return usageError("cannot read the input script '" + inputFile + "'");
    tess::InputScript parsed;
    tess::ScriptError error;
    if (!tess::parseInputScript(text, parsed, error))
      return usageError(inputFile + ":" + std::to_string(error.line) + ": " + error.what);
    script = std::move(parsed);
  } else if (!frames) {
    return usageError("with no --input script, give --frames N (nothing else would end the run)");
  }

  std::FILE* dump = nullptr;
  if (!dumpFile.empty()) {
    dump = std::fopen(dumpFile.c_str(), "wb");
    if (!dump) return usageError("cannot write the dump file '" + dumpFile + "': " + std::strerror(errno));
  }

  tess::SimBackend backend(dataDir.empty() ? tess::defaultDataRoot(argv[0]) : dataDir,
                           script ? &*script : nullptr, frames ? *frames : tess::SimBackend::NoLimit);
  backend.setRasterise(!noRender);
  tess::installBackend(&backend);
  tess::GameOptions options;
  options.fixedSeed = true;
  options.seed = seed;
  if (tess::startUpGame(options) == -1) {
    if (dump) std::fclose(dump);
    tess::installBackend(nullptr);
    return -1;
  }

  int status = 0;
  for (std::int64_t pass = 0;; ++pass) {
    backend.beginPass(pass);
    if (!tess::runMainLoopPass()) break;
    if (dump) {
      const std::string line =
          tess::dumpPass(pass, backend.soundsStarted()).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
      std::fwrite(line.data(), 1, line.size(), dump);
      std::fputc('\n', dump);
    }
    for (Screenshot& shot : shots) {
      if (shot.pass != pass) continue;
      shot.written = true;
      if (!backend.saveScreenshot(shot.file)) {
        std::fprintf(stderr, "tessera-sim: cannot write the screenshot '%s'\n", shot.file.c_str());
        status = ExitOutputFailed;
      }
    }
  }
  tess::shutDownGame();
  tess::installBackend(nullptr);

  if (dump && std::fclose(dump) != 0) {
    std::fprintf(stderr, "tessera-sim: cannot finish the dump file '%s'\n", dumpFile.c_str());
    status = ExitOutputFailed;
  }
  for (const Screenshot& shot : shots)
    if (!shot.written) {
      std::fprintf(stderr, "tessera-sim: pass %lld never ran, so '%s' was not written\n",
                   static_cast<long long>(shot.pass), shot.file.c_str());
      status = ExitOutputFailed;
    }
  return status;
}
