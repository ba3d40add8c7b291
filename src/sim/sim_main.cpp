// tessera-sim: the real game (start-up, main loop, states, drawing) with no window, no audio
// device and no pacing, fed by an input script or a saved replay; writes a JSON line per pass
// and screenshots, and the run as a replay with its checks, beside a ghost's replay if given.
// Command-line mistakes and malformed scripts end it with exit code 2 before the first pass, a
// ghost recorded on other data with exit code 4; a write that fails ends it with exit code 1; a
// replay that no longer plays as it was recorded, with exit code 3.
#include <CLI/CLI.hpp>

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <exception>
#include <filesystem>
#include <iostream>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_bounds.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/replay/user_files.h"
#include "check/data_check.h"
#include "check/data_fix.h"
#include "session/ghost_replay.h"
#include "session/input_script.h"
#include "session/pass_dump.h"
#include "session/replay_checks.h"
#include "session/replay_checks_origin.h"
#include "session/session.h"
#include "session/test_play_options.h"
#include "shell/main/command_line.h"
#include "shell/main/data_option.h"
#include "shell/world.h"
#include "sim/dump_file.h"
#include "sim/replay_checks_link.h"
#include "sim/replay_checks_verify.h"

namespace {

namespace fs = std::filesystem;

// Runs the game headless from the command line, or hands over to a link, verify, table or data
// check mode that returns without reaching the main run. run first parses and cross-checks the
// options, mounts the data, then fills one Session with script, seed, limits, recording and hooks.
// The session drives the passes, and its passEnded hook writes the dump lines and screenshots.
// Afterwards the outputs are finished and `status` settles the exit code: a failed write outranks
// a replay difference. Option mistakes are caught before the backend is installed, so they need no
// clean-up.
constexpr int ExitUsage = 2;
constexpr int ExitOutputFailed = 1;
constexpr int ExitReplayDiffers = 3;
// Numbers are parsed as unsigned 64-bit; this bound makes the later cast to int64_t lossless.
constexpr std::uint64_t LargestPass = std::numeric_limits<std::int64_t>::max();
// Likewise keeps the cast to the session's 32-bit seed lossless.
constexpr std::uint64_t LargestSeed = std::numeric_limits<std::uint32_t>::max();

// `written` is set once the pass is reached, even if saving then fails, so at the end it marks
// only the shots whose pass never ran.
struct Screenshot {
  std::int64_t pass;
  std::string file;
  bool written = false;
};

// Returns the exit code so that a caller can print and leave in one statement.
int usageError(const std::string& message) {
  std::fprintf(stderr, "tessera-sim: %s\n", message.c_str());
  return ExitUsage;
}

bool endsWithPng(const std::string& file) {
  // Without this guard, size() - 4 would wrap around for a shorter name and substr would throw.
  if (file.size() < 4) return false;
  std::string tail = file.substr(file.size() - 4);
  // The cast to unsigned char is needed because tolower is undefined for negative values, which
  // bytes of a UTF-8 name can be.
  for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return tail == ".png";
}

// "N:FILE.png" -> pass N and its file.
bool parseScreenshot(const std::string& arg, Screenshot& shot, std::string& what) {
  // Splits at the first colon, so the file name may hold more of them: "5:C:/a.png" is pass 5 and
  // "C:/a.png".
  const std::size_t colon = arg.find(':');
  if (colon == std::string::npos) {
    what = "--screenshot takes N:FILE.png with N a pass number (from 0), got '" + tess::printable(arg) + "'";
    return false;
  }
  const std::string number = arg.substr(0, colon);
  std::uint64_t pass = 0;
  const tess::NumberCheck check = tess::parseWholeNumber(number, LargestPass, pass);
  if (check != tess::NumberCheck::Ok) {
    what = tess::numberMessage("the --screenshot pass", number, check, LargestPass);
    return false;
  }
  shot.pass = static_cast<std::int64_t>(pass);
  shot.file = arg.substr(colon + 1);
  if (shot.file.empty() || !endsWithPng(shot.file)) {
    what = "--screenshot takes N:FILE.png, and '" + tess::printable(shot.file) + "' is not a .png file name";
    return false;
  }
  return true;
}

// A number option given as text: checked here so that the message is one short line.
bool parseNumberOption(const char* name, const std::string& text, std::uint64_t largest, std::uint64_t& value,
                       std::string& what) {
  const tess::NumberCheck check = tess::parseWholeNumber(text, largest, value);
  if (check == tess::NumberCheck::Ok) return true;
  what = tess::numberMessage(name, text, check, largest);
  return false;
}

// True when both names lead to the one existing file.
bool sameFile(const std::string& a, const std::string& b) {
  // A name that can't be resolved counts as a different file, so a dump that does not exist yet
  // passes.
  std::error_code ec;
  return fs::equivalent(a, b, ec) && !ec;
}

// --link: the replay, read as a replay, printed as a page address's fragment.
int printLink(const std::string& file) {
  tess::InputScript script;
  std::string why;
  // The parsed script is thrown away: this read only proves that the file is a valid replay. The
  // link is made from the raw bytes read below, so it carries the file's text unchanged.
  if (!tess::readReplayFile(file, script, why)) return usageError(why);
  std::vector<unsigned char> bytes;
  const tess::FileStatus status = tess::readBoundedFile(file.c_str(), tess::ScriptFileLimit, bytes);
  if (!status.ok())
    return usageError(tess::printablePath(file) + ": " + tess::describeFileStatus(status, tess::ScriptFileLimit));
  std::string link;
  if (!tess::replayLink(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), link, why))
    return usageError(tess::printablePath(file) + ": " + why);
  std::printf("%s\n", link.c_str());
  return 0;
}

int run(int argc, char** argv) {
  CLI::App app{"Runs Tessera without a window, fed by an input script.", "tessera-sim"};
  // The numeric options are taken as text and parsed later by parseNumberOption, which words the
  // message for a bad number.
  std::string dataDir, inputFile, replayFile, dumpFile, framesText, seedText, saveReplayFile;
  tess::TestPlayOptions testPlayOptions;
  std::vector<std::string> screenshotArgs;
  bool noRender = false;
  bool clean = false;
  bool check = false;
  bool showVersion = false;
  app.add_flag("--version", showVersion, "print the version and exit");
  tess::addDataOption(app, dataDir);
  app.add_option("--input", inputFile, "the input script: lines of COUNT KEYS (default: no key is ever pressed)")
      ->option_text("FILE");
  app.add_option("--replay", replayFile, "a replay saved by tessera (F9): its script, with the seed of its header")
      ->option_text("FILE");
  std::string ghostFile;
  app.add_option("--ghost", ghostFile,
                 "race a replay saved by tessera (F9) beside the run: each dump line gains its hero's \"ghost\" "
                 "object while it plays")
      ->option_text("REPLAY");
  app.add_option("--save-replay", saveReplayFile,
                 "write the run as a replay (seed, start, pad words and checks), as the window's F9 does")
      ->option_text("FILE");
  tess::addTestPlayOptions(app, testPlayOptions);
  app.add_option("--frames", framesText, "run at most N passes")->option_text("N");
  app.add_option("--seed", seedText, "the seed of the random numbers (default 1)")->option_text("N");
  app.add_option("--dump", dumpFile, "write one JSON object per pass to FILE (JSON Lines)")->option_text("FILE");
  app.add_option("--screenshot", screenshotArgs, "the picture pass N presented, as FILE.png (repeatable)")
      ->option_text("N:FILE.png");
  app.add_flag("--no-render", noRender, "draw nothing (faster); screenshots are then refused");
  app.add_flag("--clean", clean, "the clean view: pictures without the debug text and the attack boxes (play is the same)");
  app.add_flag("--check", check, "check the data folder: one line per mistake, exit 1 on an error");
  bool fix = false;
  app.add_flag("--fix", fix,
               "with --check: first mend the folder's text files where that needs no choice (LF to CR LF, UTF-8 to "
               "Shift-JIS), each kept as it was in FILE.orig");
  std::string verifyFile, tableDir, linkFile;
  // The value is optional so that a bare --verify can go with --table. Whether the option was
  // given must therefore be asked of app.count, not of verifyFile.
  app.add_option("--verify", verifyFile,
                 "play a replay without drawing and say whether it plays as recorded on this data: exit 0, "
                 "3 when it drifts, 4 when it was recorded on other data")
      ->option_text("REPLAY")
      ->expected(0, 1);
  app.add_option("--table", tableDir, "with --verify: every replay in DIR, as a table sorted by time")
      ->option_text("DIR");
  app.add_option("--link", linkFile, "print the replay as the part of a page address after it (#replay=...)")
      ->option_text("REPLAY");
  std::string refusal;
  const tess::ParseOutcome parsed = tess::parseCommandLine(app, argc, argv, refusal);
  if (parsed == tess::ParseOutcome::HelpPrinted) return 0;
  if (parsed == tess::ParseOutcome::Refused)
    return usageError(tess::printable(refusal, 200) + " (see tessera-sim --help)");

  if (showVersion) {
    std::cout << "tessera-sim " TESSERA_VERSION "\n";
    return 0;
  }
  std::string what;
  // A name given empty is a mistake, never "not given".
  for (const char* option : {"--data", "--input", "--replay", "--dump", "--save-replay", "--ghost"})
    if (app.count(option) > 0 && app[option]->as<std::string>().empty())
      return usageError(std::string(option) + " needs a name, and '' is empty");
  // The pack, if one is given, stays mounted over the shipped folder for the whole run.
  tess::MountedData data;
  if (fix && !check) return usageError("--fix goes with --check");
  // Opened ahead of the mode choice because verifying, checking and playing all work on data.root.
  // The pack test for --fix has to follow, since packGiven is known only now.
  if (!tess::openData(dataDir, tess::defaultDataRoot(argv[0]), data, what)) return usageError(what);
  if (fix && data.packGiven)
    return usageError("--check --fix mends the files of a data folder, not of a pack (a zip): unzip the pack into a "
                      "folder, mend that with --check --fix --data FOLDER, and zip it again");
  const bool verify = app.count("--verify") > 0, link = app.count("--link") > 0;
  if (verify || link || app.count("--table") > 0) {
    // Only used to word the messages. When --table stands alone it is refused before the name is
    // used.
    const char* mode = link ? "--link" : "--verify";
    if (verify && link) return usageError("give --verify or --link, not both");
    if (app.count("--table") > 0 && !verify) return usageError("--table goes with --verify");
    for (const char* option : {"--input", "--replay", "--frames", "--seed", "--dump", "--screenshot", "--no-render",
                               "--stage", "--at", "--save-replay", "--check", "--ghost"})
      if (app.count(option) > 0)
        return usageError(std::string(mode) + " plays the replay as it was recorded; leave out " + option);
    if (link) {
      if (linkFile.empty()) return usageError("--link needs a name, and '' is empty");
      return printLink(linkFile);
    }
    // With --table the replays come from the folder, so a file named after --verify would be
    // ambiguous.
    if (app.count("--table") > 0) {
      if (!verifyFile.empty()) return usageError("give --verify REPLAY or --verify --table DIR, not both");
      if (tableDir.empty()) return usageError("--table needs a folder, and '' is empty");
      return tess::verifyTable(tableDir, data.root, data.title, stdout);
    }
    if (verifyFile.empty()) return usageError("--verify needs a replay (or --table DIR)");
    const tess::VerifyOutcome outcome = tess::verifyReplay(verifyFile, data.root, data.title);
    // Only a verified run writes to stdout; the other verdicts go to stderr, and the exit code
    // tells them apart.
    if (outcome.verdict == tess::Verdict::Verified) std::printf("%s\n", outcome.message.c_str());
    else std::fprintf(stderr, "tessera-sim: %s\n", outcome.message.c_str());
    return tess::exitCodeOf(outcome.verdict);
  }
  if (check) {
    for (const char* option : {"--input", "--replay", "--frames", "--seed", "--dump", "--screenshot", "--no-render",
                               "--clean", "--stage", "--at", "--save-replay", "--ghost"})
      if (app.count(option) > 0)
        return usageError(std::string("--check reads the data folder and plays nothing; leave out ") + option);
    return fix ? tess::runDataFix(data.root, stdout) : tess::runDataCheck(data.root, stdout);
  }

  // Left empty when --frames is absent, which keeps "no limit given" apart from an explicit 0.
  std::optional<std::int64_t> frames;
  if (app.count("--frames") > 0) {
    std::uint64_t n = 0;
    if (!parseNumberOption("--frames", framesText, LargestPass, n, what)) return usageError(what);
    frames = static_cast<std::int64_t>(n);
  }
  std::uint64_t seed = 1;
  if (app.count("--seed") > 0 && !parseNumberOption("--seed", seedText, LargestSeed, seed, what))
    return usageError(what);
  // Parsed before the game starts, so a malformed argument costs no run.
  std::vector<Screenshot> shots;
  for (const std::string& arg : screenshotArgs) {
    Screenshot shot;
    if (!parseScreenshot(arg, shot, what)) return usageError(what);
    shots.push_back(shot);
  }
  if (noRender && !shots.empty()) return usageError("--screenshot needs a rendered picture; leave out --no-render");
  // A replay brings its own script, seed and start, so the options that would override one of them
  // are refused.
  const bool replay = app.count("--replay") > 0;
  if (replay && app.count("--input") > 0) return usageError("give --input or --replay, not both");
  if (replay && app.count("--seed") > 0)
    return usageError("--replay takes the seed from the replay's header; leave out --seed");
  tess::TestPlayRequest testPlay;
  if (!tess::readTestPlayOptions(testPlayOptions, testPlay, what)) return usageError(what);
  if (replay && testPlay.given)
    return usageError("--replay starts where its '# stage:' header says; leave out --stage");

  // The session: the script or the replay that plays, its seed and start, the recording.
  tess::Session session;
  session.faceReadsPad = false;
  session.seed = static_cast<std::uint32_t>(seed);
  session.testPlay = testPlay;
  // The limit is held by the session; the backend further down is made with NoLimit.
  session.passLimit = frames ? *frames : tess::SessionBackend::NoLimit;
  session.picture = noRender ? tess::PassPicture::NotDrawn : tess::PassPicture::Drawn;
  // Empty when neither option was given. From here on, both kinds of script share one path.
  const std::string& scriptFile = replay ? replayFile : inputFile;
  // A finished dump takes over the name it was given, which would destroy the script it was made
  // from.
  if (!dumpFile.empty() && !scriptFile.empty() && sameFile(dumpFile, scriptFile))
    return usageError("--dump '" + tess::printablePath(dumpFile) + "' is the input script itself; name another file");
  if (!scriptFile.empty()) {
    auto parsed = std::make_shared<tess::InputScript>();
    if (replay) {
      if (!tess::readReplayFile(scriptFile, *parsed, what)) return usageError(what);
      // Another pack is a usage error with exit code 2 here, whereas --verify reports it as other
      // data with 4.
      if (const std::string refusal = tess::packRefusal(parsed->pack, data.title); !refusal.empty())
        return usageError(tess::printablePath(scriptFile) + ": " + refusal);
      tess::playReplay(std::move(parsed), session);
    } else {
      tess::ScriptError error;
      if (!tess::readInputScriptFile(scriptFile, *parsed, error))
        return usageError(tess::describeScriptError(scriptFile, error));
      session.script = std::move(parsed);
    }
  } else if (!frames) {
    // A script ends the run by running out. With none, the pass limit is the only end that can be
    // counted on.
    return usageError("with no --input script, give --frames N (nothing else would end the run)");
  }
  tess::SessionGhost ghost;
  // Only reads the ghost. Doing so before the dump is opened means a bad ghost file leaves no
  // temporary file to abandon; the race itself starts once the session has started.
  if (!ghostFile.empty() && !tess::readSessionGhost(ghostFile, ghost, what)) return usageError(what);

  // The dump is written under a temporary name beside it and named at the end of a run that
  // wrote it whole, so that a failed run leaves no half dump (and keeps an older one).
  tess::DumpFile dumpOut;
  // Stays null when no dump was asked for, and the hook and the closing steps test it for that.
  std::FILE* dump = nullptr;
  if (!dumpFile.empty()) {
    if (!dumpOut.open(dumpFile)) {
      std::fprintf(stderr, "tessera-sim: cannot write the dump file '%s': %s\n",
                   tess::printablePath(dumpFile).c_str(), std::strerror(errno));
      return ExitOutputFailed;
    }
    dump = dumpOut.file;
  }
  if (!saveReplayFile.empty()) {
    // Has to come after the script is loaded, so that the recording gets the seed the session will
    // really play with.
    session.recording = std::make_unique<tess::PlaySession>(session.seed);
    session.recording->setPackLine(tess::packLine(data.title));
  }

  // The replay comparisons below apply only while this is still 0, so an output failure is not
  // replaced by exit code 3.
  int status = 0;
  bool dumpFailed = false;
  // Reports the first dump error only: dumpFailed stops further writes and later makes finish drop
  // the dump. The run itself goes on.
  auto dumpFault = [&](int e) {
    std::fprintf(stderr, "tessera-sim: cannot write the dump file '%s': %s\n", tess::printablePath(dumpFile).c_str(),
                 std::strerror(e));
    dumpFailed = true;
    status = ExitOutputFailed;
  };
  tess::SessionBackend backend(data.root, nullptr, tess::SessionBackend::NoLimit);
  backend.setCleanView(clean);
  session.hooks.say = [](const std::string& message) { std::fprintf(stderr, "tessera-sim: %s\n", message.c_str()); };
  // After each pass: its dump line (with the ghost's object while it plays) and its screenshots.
  session.hooks.passEnded = [&](std::int64_t pass, const tess::World& world) {
    // This hook refers to locals of run, so the session must not run passes after they are gone.
    if (dump && !dumpFailed) {
      std::string line = tess::passDumpLine(world, pass, backend.soundsStarted());
      if (const tess::World* shown = tess::shownGhostWorld(session.ghost)) tess::addGhostToDumpLine(line, *shown);
      if (std::fwrite(line.data(), 1, line.size(), dump) != line.size() || std::fputc('\n', dump) == EOF)
        dumpFault(errno);
    }
    // Does not stop at the first match, so several files may ask for the same pass.
    for (Screenshot& shot : shots) {
      if (shot.pass != pass) continue;
      // Set before saving, so that a failed save isn't reported a second time as a pass that never
      // ran.
      shot.written = true;
      std::string why;
      if (!backend.saveScreenshot(shot.file, why)) {
        std::fprintf(stderr, "tessera-sim: cannot write the screenshot '%s': %s\n",
                     tess::printablePath(shot.file).c_str(), why.c_str());
        status = ExitOutputFailed;
      }
    }
  };
  // The pointer refers to a local of run, so the return paths below clear it first.
  tess::installBackend(&backend);
  const tess::SessionStart start = tess::startSession(session, backend, what);
  // When only the test play was refused, the game has already started and must be shut down; that
  // is a usage error with exit code 2. Other start failures return -1. Both abandon the temporary
  // dump.
  if (start != tess::SessionStart::Started) {
    if (start == tess::SessionStart::TestPlayRefused) tess::shutDownGame();
    tess::installBackend(nullptr);
    dumpOut.abandon();
    return start == tess::SessionStart::TestPlayRefused ? usageError(what) : -1;
  }
  // The ghost races on the run's data only, from its own start, on a platform of its own.
  if (ghost.script) {
    // A default that startSessionGhost can change through the reference, for instance to tell
    // other data from a bad request.
    int exitCode = ExitUsage;
    if (!tess::startSessionGhost(data.root, data.title, ghost, what, exitCode)) {
      tess::shutDownGame();
      tess::installBackend(nullptr);
      dumpOut.abandon();
      std::fprintf(stderr, "tessera-sim: %s\n", what.c_str());
      return exitCode;
    }
    // Attached only once the ghost has started, so the passes never meet a half-started one.
    session.ghost = &ghost;
  }

  while (tess::runSessionPass(session)) {
  }
  // The session lets go of the ghost before its race is destroyed, so endSession cannot reach a
  // dead one.
  session.ghost = nullptr;
  ghost.race.reset();
  // the state of the last pass still stands: its check closes the replay
  tess::endSession(session);
  tess::installBackend(nullptr);

  const std::int64_t lastPass = session.lastPass;
  if (dump) {
    // Passing false discards a dump that failed earlier. An error from finish itself is reported
    // only if none was before, which keeps it to one message.
    const int e = dumpOut.finish(!dumpFailed);
    if (e != 0 && !dumpFailed) dumpFault(e);
  }
  // The replay is saved whatever `status` says, so a failed dump or screenshot does not cost the
  // recording.
  if (session.recording) {
    const std::string text = session.recording->recorder().script(tess::headerStamp(std::time(nullptr)), TESSERA_VERSION);
    std::string why;
    if (!tess::replaceFile(saveReplayFile, text.data(), text.size(), why)) {
      std::fprintf(stderr, "tessera-sim: cannot write the replay '%s': %s\n",
                   tess::printablePath(saveReplayFile).c_str(), why.c_str());
      status = ExitOutputFailed;
    }
  }
  const std::optional<tess::ReplayComparison>& comparison = session.comparison;
  // A difference gives exit code 3 only if no write has failed.
  if (status == 0 && comparison && comparison->firstDifference()) status = ExitReplayDiffers;
  // A check past the replay's end checks nothing: the replay is cut short, or the game quit on
  // the way. A run cut by --frames is cut on purpose.
  const bool cutByFrames = comparison && frames && lastPass + 1 == *frames && *frames < session.script->totalPasses;
  // With 1000 scripted passes and --frames 200, a last pass of 199 is a deliberate cut, and the
  // unreached checks are ignored. If the game quits after 150 passes, 150 is not 200, and the
  // missing checks count as a difference.
  if (status == 0 && comparison && !cutByFrames)
    if (const std::optional<std::int64_t> unreached = comparison->firstUnreached(lastPass)) {
      std::fprintf(stderr, "tessera-sim: %s\n", tess::unreachedMessage(lastPass, *unreached).c_str());
      status = ExitReplayDiffers;
    }
  // Runs last and without testing `status`, so a screenshot that was never taken turns exit code 3
  // into 1.
  for (const Screenshot& shot : shots)
    if (!shot.written) {
      std::fprintf(stderr, "tessera-sim: pass %lld never ran, so '%s' was not written\n",
                   static_cast<long long>(shot.pass), tess::printablePath(shot.file).c_str());
      status = ExitOutputFailed;
    }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  // An exception that escapes run ends with one line on stderr and exit code 1, the same code as a
  // failed write.
  try {
    return run(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tessera-sim: %s\n", tess::printable(e.what(), 200).c_str());
  } catch (...) {
    std::fprintf(stderr, "tessera-sim: stopped by an unexpected fault\n");
  }
  return ExitOutputFailed;
}
