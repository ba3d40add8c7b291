// The game on a web page: the page's canvas face of the platform, with the browser's animation
// frames driving the main loop (0, 1 or 2 passes a frame, 60 a second). The page passes one of:
//   (nothing)                          play from the keyboard, touch or a gamepad, recorded for F9;
//   --replay FILE                      a saved replay plays as `tessera --replay FILE` does;
//   --script FILE --seed S [--fast] [--dump]
//                                      an input script plays as in tessera-sim, every pass reported;
//   --stage N [--at COL,ROW]           test play (the stage editor's), recorded as the window's is;
//   --ghost FILE                       with any of the others but a script: a ghost race, its hero
//                                      drawn by the page over the canvas (tessera_ghost).
//   --speed 25|50|75                   slow motion (the page's ?speed=).
// and with any of them --data PACK.zip, a pack (?pack=URL or dropped) laid over the packed data.
// F9 and F12 reach the game through the page (see web/index.html), which downloads the files;
// the runner's tools (timer, pad display, slow motion, pause, frame advance) are drawn by the page
// around the canvas from what tessera_run_tools answers, and F1's keys from tessera_keys.
#include <emscripten.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/replay/run_pacing.h"
#include "platform/sdl/sdl_overlay.h"
#include "platform/sdl/sdl_run_tools.h"
#include "session/ghost_replay.h"
#include "session/input_script.h"
#include "session/pass_dump.h"
#include "session/replay_checks.h"
#include "session/session.h"
#include "session/session_ghost.h"
#include "shell/game.h"
#include "shell/main/data_option.h"

// What the page learns from the game (defined in JavaScript, on the page's window.tessera).
EM_JS(void, pageLoopEnded, (int scripted), { Module.tesseraEnded(scripted); });
EM_JS(void, pagePassRan, (int passes, double passMs, const char* dumpLine),
      { Module.tesseraPassRan(passes, passMs, dumpLine ? UTF8ToString(dumpLine) : null); });
// Time spent for the passes outside any one of them: a fast frame's one put of its last picture.
EM_JS(void, pagePassesTimed, (double ms), { Module.tesseraPassesTimed(ms); });
EM_JS(void, pageError, (const char* message), { Module.tesseraError(UTF8ToString(message)); });
EM_JS(void, pageGhostNote, (const char* note), { Module.tesseraGhostNote(UTF8ToString(note)); });
EM_JS(void, pageReplayFault, (const char* message), { Module.tesseraReplayFault(UTF8ToString(message)); });

namespace {

constexpr const char* PageDataRoot = "/data";
constexpr const char* PicturePath = "/tmp/picture.png";
// In fast mode a frame runs passes for this long before the browser gets a turn.
constexpr double FastFrameBudgetMs = 12.0;

// The page's program: what its main chose and the session it runs, kept for the animation frames
// and the page's calls after main has handed the loop to the browser.
struct PageRun {
  tess::MountedData data;  // a pack given stays mounted over the packed data
  std::unique_ptr<tess::SessionBackend> backend;
  tess::Session session;   // recording or replaying; no recording in script mode
  tess::SessionGhost ghost;  // --ghost: raced beside the run
  tess::FramePacing frames;
  bool scripted = false;
  bool fast = false;
  bool dump = false;
  double passStart = 0;  // when the pass running began (emscripten_get_now)
  bool ended = false;
  std::string answer;  // the text the last call from the page returned
};

PageRun run;

// What tessera_ghost hands the page: on, x, y, w, h, mirrored, then the cell's w x h RGBA bytes.
constexpr int GhostHeaderInts = 6;
constexpr std::size_t GhostCellBytes = 256 * 256 * 4;  // a larger cell is not drawn
alignas(4) std::uint8_t ghostAnswer[GhostHeaderInts * 4 + GhostCellBytes];

void endLoop() {
  run.ended = true;
  emscripten_cancel_main_loop();
  if (run.backend) run.backend->holdPresents(false);
  // A script run (used up, or the game quit on the way) keeps its last picture for the page
  // to read; a game played from the keyboard that quit shuts down.
  if (!run.scripted) tess::shutDownGame();
  pageLoopEnded(run.scripted ? 1 : 0);
}

std::string dumpLine(std::int64_t pass) {
  return tess::dumpPass(*run.session.world, pass, run.backend->soundsStarted())
      .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// One main-loop pass; false once the loop has ended.
bool onePass() {
  run.passStart = emscripten_get_now();
  if (tess::runSessionPass(run.session)) return true;
  endLoop();
  return false;
}

// After each pass the session ran: the page's report of it (the passes so far, the pass's time
// with its ghost's and its checks), with its dump line if asked.
void reportPass(std::int64_t pass) {
  const double passMs = emscripten_get_now() - run.passStart;
  std::string line;
  if (run.dump) line = dumpLine(pass);
  pagePassRan(static_cast<int>(pass + 1), passMs, run.dump ? line.c_str() : nullptr);
}

void animationFrame() {
  if (run.ended) return;
  if (run.fast) {
    // The browser shows one picture a frame: the passes' presents wait, and the last picture
    // goes on the canvas once, its time counted with the passes'.
    const double start = emscripten_get_now();
    run.backend->holdPresents(true);
    while (emscripten_get_now() - start < FastFrameBudgetMs)
      if (!onePass()) return;
    const double put = emscripten_get_now();
    run.backend->holdPresents(false);
    pagePassesTimed(emscripten_get_now() - put);
    return;
  }
  // Slow motion pays the pass clock in game time; paused, only a step runs a pass.
  const int passes = tess::passesForFrame(run.frames, run.backend->runTools().pacing, emscripten_get_now());
  for (int i = 0; i < passes; ++i)
    if (!onePass()) return;
}

bool readScript(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    pageError(("cannot read the input script " + file).c_str());
    return false;
  }
  std::ostringstream all;
  all << in.rdbuf();
  auto parsed = std::make_shared<tess::InputScript>();
  tess::ScriptError error;
  if (!tess::parseInputScript(all.str(), *parsed, error)) {
    pageError(("input script, line " + std::to_string(error.line) + ": " + error.what).c_str());
    return false;
  }
  run.session.script = std::move(parsed);
  run.scripted = true;
  return true;
}

// "saved\tPATH" or "not saved\tWHY", kept until the next call.
const char* answerFor(const tess::SavedFile& saved) {
  run.answer = saved.ok ? "saved\t" + saved.path : "not saved\t" + saved.why;
  return run.answer.c_str();
}

}  // namespace

// The picture of the last presented pass, before any scaling, as a PNG file in the page's file
// system; its path, or null when there is no picture.
extern "C" EMSCRIPTEN_KEEPALIVE const char* tessera_picture() {
  if (!run.backend || !run.backend->saveScreenshot(PicturePath)) return nullptr;
  return PicturePath;
}

// The dump line of the last pass run (as tessera-sim --dump writes it), or null before the first.
extern "C" EMSCRIPTEN_KEEPALIVE const char* tessera_state() {
  if (!run.backend || run.session.lastPass < 0) return nullptr;
  run.answer = dumpLine(run.session.lastPass);
  return run.answer.c_str();
}

// The ghost's hero as the page draws it over the canvas: six ints (on, x, y, w, h, mirrored; x
// and y in the 640 x 480 picture) and the cell's RGBA bytes, tinted; on = 0: nothing to draw.
extern "C" EMSCRIPTEN_KEEPALIVE const std::uint8_t* tessera_ghost() {
  std::int32_t head[GhostHeaderInts] = {};
  tess::LayerSprite sprite;
  int w = 0, h = 0;
  if (run.backend && tess::sessionGhostSprite(run.ghost, run.session.world.get(), sprite) &&
      run.backend->copyGhostCell(sprite.handle, ghostAnswer + sizeof head, GhostCellBytes, w, h))
    head[0] = 1, head[1] = sprite.x, head[2] = sprite.y, head[3] = w, head[4] = h, head[5] = sprite.mirrored ? 1 : 0;
  std::memcpy(ghostAnswer, head, sizeof head);
  return ghostAnswer;
}

// The ghost's "ghost" object as tessera-sim --ghost dumps it, or null when it shows none.
extern "C" EMSCRIPTEN_KEEPALIVE const char* tessera_ghost_state() {
  const tess::World* shown = tess::shownGhostWorld(run.session.ghost);
  if (shown == nullptr) return nullptr;
  run.answer = tess::ghostDumpText(*shown);
  return run.answer.c_str();
}

// F9: the replay of the run so far, saved in the page's file system for the page to download.
extern "C" EMSCRIPTEN_KEEPALIVE const char* tessera_save_replay() {
  if (!run.session.recording) return answerFor({false, "", "an input script is playing; there is no recording"});
  return answerFor(run.session.recording->saveReplay(std::time(nullptr)));
}

// F12: the picture on show, saved in the page's file system for the page to download.
extern "C" EMSCRIPTEN_KEEPALIVE const char* tessera_save_picture() {
  if (!run.backend) return answerFor({false, "", "the game has not started"});
  return answerFor(run.backend->saveScreenFile());
}

// The runner's tools, asked by the page's keys: `op` 1 is the next slow-motion speed, 2 pause or go
// on, 3 one pass (then paused), anything else changes nothing. The answer, kept until the next
// call, is what the page shows, as JSON: speed, paused, status (the window layer's pacing line),
// the timer's ticks and lines, and the pad word of the last pass with its line.
extern "C" EMSCRIPTEN_KEEPALIVE const char* tessera_run_tools(int op) {
  if (!run.backend) return "{}";
  tess::RunTools& tools = run.backend->runTools();
  if (op == 1) tools.pacing.cycleSpeed();
  if (op == 2) tools.pacing.togglePause();
  if (op == 3) tools.pacing.step();
  nlohmann::json answer;
  answer["speed"] = tools.pacing.speed;
  answer["paused"] = tools.pacing.paused;
  answer["status"] = tools.pacing.statusText();
  answer["ticks"] = tools.timer.ticks();
  answer["timer"] = tess::timerLines(tools.timer, tess::TimerCardSplits);
  answer["pad"] = tools.padWord;
  answer["padText"] = tess::padLine(tools.padWord);
  run.answer = answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return run.answer.c_str();
}

// F1's keys, the window's list in the page's words, as JSON: [[key, action], ...], a heading's
// action null.
extern "C" EMSCRIPTEN_KEEPALIVE const char* tessera_keys() {
  static const std::string answer = [] {
    nlohmann::json lines = nlohmann::json::array();
    for (std::size_t i = 0; i < tess::KeyLineCount; ++i) {
      const tess::KeyLine& line = tess::KeyLines[i];
      if (line.page == tess::NotInPage) continue;
      const char* action = line.page ? line.page : line.action;
      lines.push_back({line.key, action ? nlohmann::json(action) : nlohmann::json(nullptr)});
    }
    return lines.dump();
  }();
  return answer.c_str();
}

int main(int argc, char** argv) {
  std::uint32_t seed = 1;
  std::string scriptFile, replayFile, ghostFile, speedText, packFile;
  tess::TestPlayOptions testPlayOptions;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--script" && i + 1 < argc) {
      scriptFile = argv[++i];
    } else if (arg == "--replay" && i + 1 < argc) {
      replayFile = argv[++i];
    } else if (arg == "--ghost" && i + 1 < argc) {
      ghostFile = argv[++i];
    } else if (arg == "--seed" && i + 1 < argc) {
      seed = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
    } else if (arg == "--stage" && i + 1 < argc) {
      testPlayOptions.stageText = argv[++i];
    } else if (arg == "--at" && i + 1 < argc) {
      testPlayOptions.atText = argv[++i];
    } else if (arg == "--data" && i + 1 < argc) {
      packFile = argv[++i];
    } else if (arg == "--speed" && i + 1 < argc) {
      speedText = argv[++i];
    } else if (arg == "--fast") {
      run.fast = true;
    } else if (arg == "--dump") {
      run.dump = true;
    }
  }
  tess::Session& session = run.session;
  if (!scriptFile.empty()) {
    if (!readScript(scriptFile)) return 2;
    // A script replays as tessera-sim does: seed 1 unless the page gives one, and no recording.
    session.seed = seed;
  } else {
    // Played or replayed as in the window program: the session picks the seed, or reads it
    // with where the replay starts.
    std::string why;
    tess::TestPlayRequest testPlay;
    if (!tess::readTestPlayOptions(testPlayOptions, testPlay, why) ||
        !tess::openSession(replayFile, testPlay, session, why)) {
      pageError(why.c_str());
      return 2;
    }
    // a replay's checks are compared as it plays, as in the window; F5 is left to the browser
  }
  // A pack is checked whole, as the programs check one, and stays mounted over the packed data.
  if (!packFile.empty()) {
    std::string why;
    if (!tess::openData(packFile, PageDataRoot, run.data, why)) {
      // said of the pack as the page was given it: no option, no folder of the page's own
      const std::string option = "--data: ", quotedFile = "'" + packFile + "'";
      if (why.rfind(option, 0) == 0) why.erase(0, option.size());
      if (const std::size_t at = why.find(quotedFile); at != std::string::npos)
        why.replace(at, quotedFile.size(), "'" + packFile.substr(packFile.find_last_of('/') + 1) + "'");
      pageError(why.c_str());
      return 2;
    }
  }
  // a replay recorded on a pack plays on that pack only, as in the window
  if (session.recording) {
    const std::string replayPack = session.script ? session.script->pack : std::string();
    if (const std::string refusal = tess::packRefusal(replayPack, run.data.title); !refusal.empty()) {
      pageError(refusal.c_str());
      return 2;
    }
    session.recording->setPackLine(tess::packLine(run.data.title));
  }
  run.backend = std::make_unique<tess::SessionBackend>(PageDataRoot, nullptr, tess::SessionBackend::NoLimit,
                                                       tess::SdlBackend::Mode::Page);
  tess::SessionBackend& backend = *run.backend;
  if (int speed = tess::FullSpeed; !speedText.empty() && tess::runSpeedNamed(speedText, speed))
    backend.runTools().pacing.speed = speed;
  session.tools = &backend.runTools();
  session.hooks.ghostNote = [](const std::string& note) { pageGhostNote(note.c_str()); };
  session.hooks.say = [](const std::string& message) { pageReplayFault(message.c_str()); };
  session.hooks.passEnded = [](std::int64_t pass, const tess::World&) { reportPass(pass); };
  tess::installBackend(&backend);
  // A test play, or the replay of one, starts in its stage, as the window program starts it.
  std::string why;
  const tess::SessionStart start = tess::startSession(session, backend, why);
  if (start == tess::SessionStart::PlatformFailed) {
    pageError("the game could not start (no canvas?)");
    return 255;
  }
  if (start == tess::SessionStart::TestPlayRefused) {
    pageError(why.c_str());
    return 2;
  }
  // The ghost's world is made and started once, before the first pass, on the page's data.
  if (!ghostFile.empty() && session.recording) {
    int exitCode = 2;
    if (!tess::openSessionGhost(ghostFile, PageDataRoot, run.data.title, run.ghost, why, exitCode)) {
      pageError(why.c_str());
      return exitCode;
    }
    session.ghost = &run.ghost;
  }
  // The browser calls animationFrame before each repaint; main returns into the page.
  emscripten_set_main_loop(animationFrame, 0, 1);
  return 0;
}
