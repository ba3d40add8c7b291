// The data checker behind `tessera-sim --check`. It runs the game's start-up and first stage
// start on the recording platform to learn every file the game loads, reads the character
// sheet and the event file again through the game's readers with a listener attached, and
// looks at line ends, encoding, line lengths, sections, keys, values, maps, pass codes,
// events and the pictures and sounds (decoded with SDL_image and SDL_mixer).
#include "check/data_check.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include "characters/tile_collision.h"
#include "combat/enemy_setup.h"
#include "core/sheet_values.h"
#include "datafiles/chara_sheet.h"
#include "datafiles/event_file.h"
#include "datafiles/sheet_keys.h"
#include "platform/backend.h"
#include "platform/file_bounds.h"
#include "platform/native_path.h"
#include "platform/sdl/sdl_bounded_load.h"
#include "platform/recording/recording_backend.h"
#include "shell/game.h"
#include "shell/world.h"
#include "check/data_check_text.h"
#include "sim/environment.h"
#include "check/stages_check.h"
#include "stages/stage_files.h"

namespace tess {
namespace {

// A file gets at most this many findings before one line counts the rest.
constexpr int FindingsPerFile = 50;
// Largest number of single-character edits at which nearestKey still offers a suggestion. The
// search starts one above it and accepts only smaller distances, so exactly two edits still
// qualify.
constexpr int NearestKeyDistance = 2;
// Indexed by motion id, so the order must follow the ids that player control chooses. If
// PlayedMotionCount grows without a new name here, the added entry is a null pointer, and building
// the message in checkCharaSheet would read through it.
const char* const MotionNames[PlayedMotionCount] = {"stand", "walk", "jump", "crouch", "attack", "throw", "cast"};

// ---- small text helpers ----

std::string lowered(std::string s) {
  // The cast to unsigned char is needed because tolower is undefined for negative values, and keys
  // read from a Shift-JIS file can hold bytes above 127.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Counts the insertions, deletions and replacements that turn a into b, keeping a single row of
// the usual table. row[j] is the distance from the part of a handled so far to the first j
// characters of b. For "Jmp" and "Jump" the result is 1.
int editDistance(const std::string& a, const std::string& b) {
  std::vector<int> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = static_cast<int>(j);
  for (std::size_t i = 1; i <= a.size(); ++i) {
    int diagonal = row[0];
    row[0] = static_cast<int>(i);
    for (std::size_t j = 1; j <= b.size(); ++j) {
      // The old row[j] must be saved before it is overwritten: it is the value above this cell and
      // becomes the diagonal of the next column.
      const int up = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = up;
    }
  }
  return row[b.size()];
}

// Strips blanks and tabs only. Text made of nothing else gives an empty string, and that early
// return keeps the substr below from starting at npos.
std::string trimmed(const std::string& s) {
  const std::size_t a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

std::string keyList(const SheetKey* table, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += (i ? ", " : "") + std::string(table[i].name);
  return out;
}

// The known key a mistyped one most likely meant, or "".
std::string nearestKey(const std::string& key, const SheetKey* table, int count) {
  // Blanks are removed before comparing, so a key that is wrong only because of surrounding blanks
  // returns its own known name. SheetListener::note relies on this to tell that case from a
  // misspelling.
  const std::string t = trimmed(key);
  std::string best;
  int bestDistance = NearestKeyDistance + 1;
  for (int i = 0; i < count; ++i) {
    const std::string name = table[i].name;
    if (t == name || lowered(t) == lowered(name)) return name;
    const int d = editDistance(lowered(t), lowered(name));
    // Short names get a tighter limit than two edits, or almost anything would resemble them. For
    // a two-letter name the bound is 2 / 2 + 1 = 2, so one edit is accepted and two are not; from
    // four letters on, two edits pass. On a tie the earlier key of the table stays.
    if (d < bestDistance && d < static_cast<int>(name.size()) / 2 + 1) {
      bestDistance = d;
      best = name;
    }
  }
  return best;
}

// Game paths use backslashes, findings use forward slashes. This form is also the key of looked_
// and counts_, so a file must be converted before it is recorded there, while opening it needs the
// game path.
std::string displayPath(const char* gamePath) {
  std::string p = gamePath;
  std::replace(p.begin(), p.end(), '\\', '/');
  return p;
}

// INT_MIN and INT_MAX stand for an open end of the range, so a key with no upper bound reads "at
// least 0" instead of showing the largest int.
std::string range(int low, int high) {
  if (low == INT_MIN) return "at most " + std::to_string(high);
  if (high == INT_MAX) return "at least " + std::to_string(low);
  return std::to_string(low) + " to " + std::to_string(high);
}

// ---- the game's reads of a text file ----

struct GameRead {
  std::string text;
  int line = 0;      // the editor line the read starts on
  bool cut = false;  // the buffer filled before the line end: the rest comes back as the next read
  std::size_t begin = 0;
};

int lineOf(const std::string& bytes, std::size_t offset) {
  return 1 + static_cast<int>(std::count(bytes.begin(), bytes.begin() + static_cast<long>(offset), '\n'));
}

// Splits a file with the game's own line reader and the buffer size passed in, so an overlong line
// falls apart here at the same places as in the game. Stops at the reader's negative result or
// after maxReads reads.
std::vector<GameRead> gameReads(const std::string& bytes, int bufferSize, int maxReads = INT_MAX) {
  const std::vector<unsigned char> data(bytes.begin(), bytes.end());
  std::vector<GameRead> reads;
  std::size_t position = 0;
  std::vector<char> buffer(static_cast<std::size_t>(bufferSize));
  int line = 1;
  std::size_t counted = 0;
  while (static_cast<int>(reads.size()) < maxReads) {
    const std::size_t begin = position;
    const int n = readLineFrom(data, position, buffer.data(), bufferSize);
    if (n < 0) break;
    // Counts only the LFs between the start of the previous read and the start of this one.
    // Calling lineOf for each read would count from the top of the file every time.
    line += static_cast<int>(
        std::count(bytes.begin() + static_cast<long>(counted), bytes.begin() + static_cast<long>(begin), '\n'));
    counted = begin;
    GameRead r;
    r.text.assign(buffer.data(), static_cast<std::size_t>(n));
    r.line = line;
    r.begin = begin;
    // A read that met a line end consumes more bytes than it returns. Equal counts with data left
    // over mean the buffer filled first. The last line of a file without a line end also has equal
    // counts, but nothing follows it, so it isn't cut.
    r.cut = position - begin == static_cast<std::size_t>(n) && position < data.size();
    reads.push_back(r);
  }
  return reads;
}

// ---- the pictures and sounds ----

struct Picture {
  // The size is meaningful only while fault is None. For the other faults, why holds the text that
  // pictureProblem puts into its message.
  FileStatus file;    // how the file opened
  LoadFault fault = LoadFault::None;
  int w = 0, h = 0;
  std::string why;
};

// Probes the file before decoding, so a missing or unreadable file is told apart from a picture
// that is refused or cannot be decoded. Only the size is kept; the surface is freed here.
Picture inspectPicture(const std::string& path) {
  Picture p;
  p.file = probeFile(path.c_str(), PictureFileLimit);
  if (!p.file.ok()) {
    p.fault = LoadFault::File;
    p.why = describeFileStatus(p.file, PictureFileLimit);
    return p;
  }
  SDL_Surface* s = loadBoundedPicture(path, p.why, &p.fault);
  if (s == nullptr) return p;
  p.w = s->w;
  p.h = s->h;
  SDL_FreeSurface(s);
  return p;
}

// What the game does with a picture it could not load, for a message: "does not exist", "is
// unreadable (...)", "is refused (...)", "cannot be decoded (...)".
std::string pictureProblem(const Picture& p) {
  switch (p.fault) {
    case LoadFault::None:
      return "";
    case LoadFault::File:
      // A missing file gets its own wording because "is" plus the reason would not read as a
      // sentence for it.
      return p.file.fault == FileFault::Missing ? "does not exist" : "is " + p.why;
    case LoadFault::Refused:
      return "is refused (" + p.why + ")";
    case LoadFault::Undecoded:
      return "cannot be decoded (" + p.why + ")";
  }
  return "";
}

// An audio device that plays nowhere, so sounds can be decoded the way the game loads them.
class SoundDecoder {
public:
  // Switches SDL to its dummy audio driver before the audio subsystem starts, since the variable
  // is read at that point. The previous value is remembered for the destructor. If any step fails,
  // open() stays false and checkSound falls back to a check without decoding.
  SoundDecoder() {
    const char* driver = SDL_getenv("SDL_AUDIODRIVER");
    // Copied into a string because the pointer may not survive the SDL_setenv below, which changes
    // the same variable.
    if (driver != nullptr) driverBefore_ = driver;
    hadDriver_ = driver != nullptr;
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    initialised_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (!initialised_) return;
    Mix_Init(MIX_INIT_MP3);
    open_ = Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
  }
  // Undoes only what the constructor achieved, in reverse: the device, then the mixer, then the
  // audio subsystem. The environment comes last, and is restored even if the audio never started.
  ~SoundDecoder() {
    if (open_) Mix_CloseAudio();
    if (initialised_) {
      Mix_Quit();
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    // A variable that did not exist before is removed, not set to an empty text, so later code
    // finds the environment as it was.
    if (hadDriver_)
      SDL_setenv("SDL_AUDIODRIVER", driverBefore_.c_str(), 1);
    else
      unsetEnvironmentVariable("SDL_AUDIODRIVER");
  }
  // A copy would close the device and restore the environment a second time when it is destroyed.
  SoundDecoder(const SoundDecoder&) = delete;
  SoundDecoder& operator=(const SoundDecoder&) = delete;
  bool open() const { return open_; }
  // None when the file decodes, else why not.
  LoadFault decode(const std::string& path, std::string& why) const {
    // Needs open() to be true. The chunk is freed at once because only the outcome matters.
    LoadFault fault = LoadFault::None;
    Mix_Chunk* chunk = loadBoundedSound(path, why, &fault);
    if (chunk != nullptr) Mix_FreeChunk(chunk);
    return fault;
  }

private:
  bool initialised_ = false;
  bool open_ = false;
  bool hadDriver_ = false;
  std::string driverBefore_;
};

// ---- what the game loads ----

struct Load {
  std::string op;  // "loadImage", "loadDivided", "loadSound", "openFile"
  std::string path;
  // Filled only for "loadDivided"; for the other calls they stay 0, which makes checkPicture skip
  // the cell arithmetic.
  int count = 0, columns = 0, rows = 0, w = 0, h = 0;
};

// Runs the game's start-up and the first stage start on the recording platform and lists
// every file they ask for, in order, each once.
std::vector<Load> filesTheGameLoads(const std::string& dataRoot, std::unique_ptr<World>& after) {
  // The recording backend lives on this function's stack, so it is uninstalled before the function
  // returns. The world is handed to the caller through after, because the later checks look at
  // what the game stored in it.
  RecordingBackend fake;
  fake.dataRoot = dataRoot;
  installBackend(&fake);
  after = std::make_unique<World>();
  World& world = *after;
  GameOptions options;
  options.fixedSeed = true;
  startUpGame(options, world);
  // Entry 1 is the stage whose start position checkPlaces treats as the start of a new game. The
  // stage start run here is therefore that of stage 1; run() goes through the maps and pass files
  // of the other stages itself.
  world.currentStage = world.stageDefinitions[1];
  placePlayerAtStart(world, world);
  startStage(world, world);
  installBackend(nullptr);
  std::vector<Load> loads;
  std::set<std::string> seen;
  for (const RecordedCall& c : fake.calls) {
    if (c.op != "loadImage" && c.op != "loadDivided" && c.op != "loadSound" && c.op != "openFile") continue;
    // The key joins the call and the path, so a path asked for by two kinds of call is listed once
    // for each. For a repeated call the first one stays, with its cell layout.
    if (!seen.insert(c.op + "|" + c.text).second) continue;
    Load l{c.op, c.text};
    if (c.op == "loadDivided") {
      // A recorded call has only general-purpose fields. For a divided picture, flag carries the
      // number of cells, x and y the columns and rows, and x2 and y2 the size of one cell.
      l.count = c.flag;
      l.columns = c.x;
      l.rows = c.y;
      l.w = c.x2;
      l.h = c.y2;
    }
    loads.push_back(l);
  }
  return loads;
}

// ---- the checker ----

class Checker {
public:
  // Keeps a reference to the result, which must outlive the checker. Findings go into it through
  // add(); countTheRest() must follow run().
  Checker(std::string root, DataCheckResult& result) : root_(std::move(root)), result_(result) {}

  void run();

private:
  std::string root_;
  DataCheckResult& result_;
  // Display paths of the files looked at, whether or not they could be read. Being a set, it
  // counts a file used in several places once; its size becomes the file count in the result.
  std::set<std::string> looked_;
  std::unique_ptr<World> game_;  // the world after start-up and the first stage start
  std::unique_ptr<World> scratch_ = std::make_unique<World>();
  // Bound to *scratch_, so scratch_ has to stay declared above it: members are initialised in the
  // order of their declaration.
  World& world = *scratch_;  // the readers' own world, fresh for each file they read
  std::vector<Load> loads_;
  // Created by checkSound at the first sound file that opens, so a folder without such a file
  // never touches the audio device or the environment.
  std::unique_ptr<SoundDecoder> sound_;

  // what the sheet check learns for the later checks
  std::map<int, int> motionLine_;  // motion id -> the line of its MotionID
  // Motion id to the line of its gfile, where picture findings are placed. checkMotionSheets falls
  // back to motionLine_ when a motion has no entry.
  std::map<int, int> gfileLine_;
  std::map<int, std::map<std::string, int>> motionKeyLine_;  // motion id -> key (a tip with its cell) -> line
  // The line of the sheet's last read. Motions that are missing altogether have no line of their
  // own and are reported here.
  int sheetEndLine_ = 1;

  // what the map checks learn
  struct MapView {
    bool read = false;  // all MapRows rows were read, so the pass codes are loaded too
    // rows and rowLines run in parallel: entry r is the r-th read of the file, cut to MapWidth,
    // and the line it came from. After a cut line the two counts differ, since one line then fills
    // several rows.
    std::vector<std::string> rows;
    std::vector<int> rowLines;
  };
  // Keyed by the game path as the stage names it, not by the display path. Looking up a map that
  // was never checked creates an empty view whose read is false, and checkBodyAt then skips its
  // search for solid tiles.
  std::map<std::string, MapView> maps_;
  struct PassView {
    bool read = false;
    // The raw characters of the pass file, indexed by tile code, so that they compare directly
    // with SolidPassCode: '1' is 49.
    int codes[TileCodeCount] = {};
  };
  std::map<std::string, PassView> passes_;

  // the events the file wrote: (stage, event) -> lines of their keys
  struct EventLines {
    // A line of 0 means the file never gave that key. first is set for each recorded event and
    // serves as the fallback for the others.
    int first = 0, posX = 0, posY = 0, change = 0;
  };
  std::map<std::pair<int, int>, EventLines> events_;

  // how many findings each file has had, and those beyond FindingsPerFile
  struct Count {
    int shown = 0, moreErrors = 0, moreWarnings = 0;
  };
  std::map<std::string, Count> counts_;

  // Findings of the checks go through here, which enforces the limit per file. Those beyond it
  // leave no text, only a count by kind, so the totals and the exit code still include them.
  void add(const std::string& file, int line, bool error, const std::string& message) {
    Count& c = counts_[file];
    if (c.shown < FindingsPerFile) {
      ++c.shown;
      result_.findings.push_back({file, line, error, message});
    } else {
      ++(error ? c.moreErrors : c.moreWarnings);
    }
  }

public:
  // One finding per file that had more than FindingsPerFile: how many more, of which kind.
  void countTheRest() {
    // Call once, after the last check. A second call would add the hidden counts to the totals
    // again and append the notes twice.
    for (const auto& [file, c] : counts_) {
      if (c.moreErrors + c.moreWarnings == 0) continue;
      result_.hiddenErrors += c.moreErrors;
      result_.hiddenWarnings += c.moreWarnings;
      // INT_MAX as its line makes the sort in checkDataFolder put the note behind the file's other
      // findings. The summary mark set below keeps errors() and warnings() from counting the note
      // itself on top of the hidden totals.
      DataFinding more{file, INT_MAX, c.moreErrors > 0,
                       std::to_string(c.moreErrors + c.moreWarnings) + " more findings in this file (" +
                           std::to_string(c.moreErrors) + " errors, " + std::to_string(c.moreWarnings) +
                           " warnings) are not shown; mend the ones above and check again"};
      more.summary = true;
      result_.findings.push_back(more);
    }
  }

private:
  std::string pathOf(const char* gamePath) const { return resolveDataPath(root_, gamePath); }
  bool readText(const char* gamePath, std::string& bytes, const std::string& ifMissing);

  bool checkLineEnds(const std::string& file, const std::string& bytes);
  void checkEncoding(const std::string& file, const std::string& bytes);
  void checkLongReads(const std::string& file, const std::vector<GameRead>& reads, int keeps);

  void checkCharaSheet();
  void checkMotionSheets();
  void checkMotionBoxes();
  void checkEventFile();
  void checkMap(const StageInfo& s);
  void checkPassFile(const char* gamePath);
  void checkPlaces();
  void checkBodyAt(const StageInfo& s, std::int64_t left, std::int64_t top, const std::string& file, int line,
                   const std::string& what);
  void checkFixedFiles();
  void checkPicture(const Load& l, const std::string& file, int line, const std::string& what);
  void checkSound(const Load& l);

  // The listener needs add() and the scratch world's reader flags, both private.
  friend class SheetListener;
};

// Turns the readers' notes into findings at the line being read. For the character sheet the
// key table is that of the open section, read from the reader's own flags.
class SheetListener : public ReadReport {
public:
  SheetListener(Checker& c, std::string file, bool charaSheet)
      : checker_(c), file_(std::move(file)), charaSheet_(charaSheet) {}
  // Must be set before each line is handed to a reader: notes arrive during the parse and are
  // filed under this number.
  int line = 0;
  bool selectorBad = false;  // a selector outside 0..9 was reported; the lines it orphans are not

  void note(ReadNote what, const char* key, const char* value, int kept) override;

private:
  Checker& checker_;
  std::string file_;
  bool charaSheet_;
  void add(bool error, const std::string& m) { checker_.add(file_, line, error, m); }
  std::string section() const {
    if (!charaSheet_) return "[Event]";
    const CharaSheetReader& r = checker_.world.charaReader;
    // Both flags are on when one block was opened inside the other, and the reader then takes the
    // line for both.
    if (r.InStatus && r.InMotion) return "[Status] and [Motion]";
    return r.InStatus ? "[Status]" : "[Motion]";
  }
  // The table of the open section (for a line in both, [Motion]'s, whose keys are the many).
  const SheetKey* table(int& count) const {
    if (!charaSheet_) {
      count = eventKeyCount;
      return eventKeys;
    }
    if (checker_.world.charaReader.InMotion) {
      count = motionKeyCount;
      return motionKeys;
    }
    count = statusKeyCount;
    return statusKeys;
  }
  // Searches the motion keys first and then the status keys, whichever section is open, because a
  // note says nothing about the table its key came from. Returns null for a key in neither, which
  // the cases in note() allow for.
  const SheetKey* entryOf(const char* key) const {
    if (!charaSheet_) return findSheetKey(eventKeys, eventKeyCount, key);
    const SheetKey* k = findSheetKey(motionKeys, motionKeyCount, key);
    return k ? k : findSheetKey(statusKeys, statusKeyCount, key);
  }
};

// Called by the game's readers in the middle of a line. What kept means depends on the note: the
// stored value for numbers, a count of items for lists, a count of bytes for a text that was cut.
void SheetListener::note(ReadNote what, const char* key, const char* value, int kept) {
  const std::string k = key, v = value;
  const SheetKey* entry = entryOf(key);
  int count = 0;
  const SheetKey* keys = table(count);
  switch (what) {
    case ReadNote::UnknownKey: {
      std::string m = "unknown key " + quoted(k) + " in " + section();
      const std::string near = nearestKey(k, keys, count);
      // The key is already known to be unknown, so if trimming makes it equal to a real name, the
      // blanks are the only fault. The message then spells out the corrected line instead of
      // asking whether that name was meant.
      if (!near.empty() && trimmed(k) == near)
        m += ": blanks around the key are part of it, so the game ignores the line (write '" + near + "=" +
             trimmed(shown(v)) + "')";
      else if (!near.empty())
        m += "; did you mean '" + near + "'? The game ignores the line";
      else
        m += "; the game ignores the line";
      add(true, m + " (keys here: " + keyList(keys, count) + ")");
      break;
    }
    case ReadNote::NoEquals:
      add(false, "line " + quoted(v) + " in " + section() + " has no '=' and is ignored");
      break;
    case ReadNote::NotDecimal:
      add(true, k + " value " + quoted(v) + " is not a decimal integer: the game reads 0");
      break;
    case ReadNote::TrailingText:
      // The file does not say what the game does (Defence=5O is read as 5): an error.
      add(true, k + " value " + quoted(v) + " is not a plain decimal integer: the game reads " + std::to_string(kept) +
                    " and ignores the rest");
      break;
    case ReadNote::BeyondInt:
      add(true, k + " value " + quoted(v) + " is beyond what the game stores (-2147483648 to 2147483647): it keeps " +
                    std::to_string(kept));
      break;
    case ReadNote::OutOfRange: {
      if (entry == nullptr) break;
      const bool flag = entry->rule == KeyRule::Flag;
      // The default message shows the value the game holds. For a clamped key that value already
      // lies inside the range, so the message is rebuilt from the text in the file and names the
      // kept value separately.
      std::string m = k + " " + std::to_string(kept) + " is outside " + range(entry->low, entry->high);
      if (entry->rule == KeyRule::Clamped)
        m = k + " " + trimmed(shown(v)) + " is outside " + range(entry->low, entry->high) + ": the game keeps " +
            std::to_string(kept);
      else if (entry->outside != nullptr)
        m += ": " + std::string(entry->outside);
      if (entry->rule == KeyRule::Selector) selectorBad = true;
      // A flag outside its range is only a warning; for the other rules the same note is an error
      // and affects the exit code.
      add(!flag, m);
      break;
    }
    case ReadNote::NoTarget:
      if (!selectorBad) add(true, k + " goes nowhere: no valid selector (MotionID, EventID, StageID) comes before it");
      break;
    case ReadNote::ShortList: {
      // How many numbers the rule of the key needs: two for a pair, one for division times, three
      // for tip cells and triples.
      const int need = entry == nullptr                   ? 0
                       : entry->rule == KeyRule::Pair     ? 2
                       : entry->rule == KeyRule::DivTimes ? 1
                                                          : 3;
      const char* items = entry == nullptr                  ? ""
                          : entry->rule == KeyRule::Pair    ? " (tick, weapon)"
                          : entry->rule == KeyRule::TipCell ? " (row, column, value)"
                          : entry->rule == KeyRule::Triple  ? " (column, row, stage)"
                                                            : "";
      // A pair with one number still has its first half stored, whereas the other lists are
      // dropped whole when they are short. With no number at all, nothing is stored under any
      // rule.
      std::string effect = kept == 0 || (entry && entry->rule != KeyRule::Pair) ? "the game ignores the line"
                                                                                : "the game sets only the first";
      add(true, k + " needs " + std::to_string(need) + " numbers" + items + ", got " + std::to_string(kept) + " in " +
                    quoted(v) + ": " + effect);
      break;
    }
    case ReadNote::ExtraItems:
      add(true, k + " takes at most " + std::to_string(kept) + " numbers; the game drops the rest of " + quoted(v));
      break;
    case ReadNote::CellOutsideTable:
      add(true, k + " " + quoted(v) +
                    " names a cell outside the table (rows 0 to 7, columns 0 to 3): the game "
                    "ignores the line");
      break;
    case ReadNote::TextCut:
      // One byte of the field is taken by the terminating zero.
      add(true, k + " " + quoted(v) + " is " + std::to_string(v.size()) + " bytes; the field keeps " +
                    std::to_string(TextFieldBytes - 1) + ", so the game reads its first " + std::to_string(kept));
      break;
  }
}

bool Checker::readText(const char* gamePath, std::string& bytes, const std::string& ifMissing) {
  const std::string file = displayPath(gamePath);
  looked_.insert(file);
  std::vector<unsigned char> data;
  const FileStatus status = readBoundedFile(pathOf(gamePath).c_str(), TextFileLimit, data);
  if (!status.ok()) {
    // The game opens the file the same way and takes each of these as a missing file.
    add(file, 0, true, describeFileStatus(status, TextFileLimit) + ": " + ifMissing);
    return false;
  }
  bytes.assign(data.begin(), data.end());
  return true;
}

// Returns false only for an LF without CR. The reader would then join lines together, and later
// findings would describe that instead of the file's real content. A lone CR or a missing last
// line end is reported, but the other checks go on.
bool Checker::checkLineEnds(const std::string& file, const std::string& bytes) {
  int loneFeeds = 0, firstFeed = 0, loneReturns = 0, firstReturn = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) {
      if (loneFeeds++ == 0) firstFeed = lineOf(bytes, i);
    } else if (bytes[i] == '\r' && (i + 1 >= bytes.size() || bytes[i + 1] != '\n')) {
      if (loneReturns++ == 0) firstReturn = lineOf(bytes, i);
    }
  }
  if (loneFeeds > 0) {
    // A final LF would make lineOf count an empty line after it, so one is taken off: "a\nb\n"
    // gives 3 - 1 = 2. back() is defined here because at least one LF was found.
    const int lines = lineOf(bytes, bytes.size()) - (bytes.back() == '\n' ? 1 : 0);
    add(file, firstFeed, true,
        std::to_string(loneFeeds) + (loneFeeds == 1 ? " line ends" : " lines end") +
            " in LF without CR: the game ends a line only at CR LF, so it reads lines " + std::to_string(firstFeed) +
            " to " + std::to_string(lines) +
            " as one long line, cut every few bytes (save the file with CR LF line ends; the rest of "
            "the file is checked once it has them)");
    return false;
  }
  if (loneReturns > 0)
    add(file, firstReturn, true, "a CR without LF: the game reads it as part of the line, not as a line end");
  // The game reads the last line the same without its end; an editor that drops it may
  // have dropped more.
  if (!bytes.empty() && bytes.back() != '\n')
    add(file, lineOf(bytes, bytes.size()), false, "the last line has no CR LF");
  return true;
}

// Looks only at lines with bytes above the ASCII range, since plain ASCII reads the same either
// way. UTF-8 is tried before Shift-JIS because the same bytes can be valid in both.
void Checker::checkEncoding(const std::string& file, const std::string& bytes) {
  std::size_t start = 0;
  int line = 1;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    std::string text = bytes.substr(start, end - start);
    if (!text.empty() && text.back() == '\r') text.pop_back();
    if (hasHighBytes(text)) {
      if (validUtf8(text)) {
        add(file, line, true,
            "the file is UTF-8, not Shift-JIS: the game reads " + quoted(text) + " as '" + fromShiftJis(text) +
                "' (save it as Shift-JIS)");
        // One UTF-8 line is taken as the answer for the whole file, so the check ends here instead
        // of repeating the message for each line. Lines that are not Shift-JIS are reported one by
        // one.
        return;
      }
      if (!decodesAsShiftJis(text)) add(file, line, true, "bytes that are not Shift-JIS in " + quoted(text));
    }
    start = end + 1;
    ++line;
  }
}

// Joins a cut read with the reads that continue it and files one error for the line. If the reader
// keeps 9 bytes, a line of 20 comes back as 9, 9 and 2, and the message names bytes 10 to 20 as
// the part that is read separately.
void Checker::checkLongReads(const std::string& file, const std::vector<GameRead>& reads, int keeps) {
  for (std::size_t i = 0; i < reads.size(); ++i) {
    if (!reads[i].cut) continue;
    std::size_t j = i;
    std::string rest;
    while (j + 1 < reads.size() && reads[j].cut) rest += reads[++j].text;
    const int total = static_cast<int>(reads[i].text.size() + rest.size());
    add(file, reads[i].line, true,
        "line is " + std::to_string(total) + " bytes; the reader keeps " + std::to_string(keeps) +
            " a line, so the game reads bytes " + std::to_string(reads[i].text.size() + 1) + " to " +
            std::to_string(total) + " (" + quoted(rest) + ") as a line of their own");
    // Jumps to the last piece of the line; otherwise a line in three pieces would be reported
    // again from its second one.
    i = j;
  }
}

// Feeds the sheet line by line to the game's own parser. The listener reports bad values while
// this loop watches the structure: nesting, unclosed blocks, repeated keys and lines outside a
// section. The line numbers it collects are used by the motion checks that follow.
void Checker::checkCharaSheet() {
  const char* path = "chara\\chara.dat";
  const std::string file = displayPath(path);
  std::string bytes;
  if (!readText(path, bytes,
                "the game prints 読み込みエラーCharax0 and the hero has no life, no motions and no pictures"))
    return;
  if (bytes.empty()) {
    add(file, 1, true, "the file is empty: the hero has no life, no motions and no pictures");
    return;
  }
  if (!checkLineEnds(file, bytes)) return;
  checkEncoding(file, bytes);
  const std::vector<GameRead> reads = gameReads(bytes, CharaSheetLineBytes);
  checkLongReads(file, reads, CharaSheetLineBytes - 1);
  sheetEndLine_ = reads.empty() ? 1 : reads.back().line;

  // The scratch world is shared by the readers' checks, so each starts from a reset one; section
  // flags left over from another file would distort the results.
  resetWorld(world);
  SheetListener listener(*this, file, true);
  CharaSheetReader& r = world.charaReader;
  // outsideReported is -1 while no run of lines outside [Chara] is open. The other line numbers
  // are 0 until their marker or key has been seen.
  int charaLine = 0, statusLine = 0, motionLine = 0, outsideReported = -1, maxlifeLine = 0;
  bool jumpSeen = false, blockHasId = false;
  std::map<std::string, int> statusSeen;
  std::map<int, std::map<std::string, int>> motionSeen;
  for (const GameRead& read : reads) {
    const std::string& t = read.text;
    const int line = read.line;
    auto has = [&](const char* marker) { return t.find(marker) != std::string::npos; };
    // A copy of the reader's state before the line is parsed. Whether a marker opens inside
    // another block, or closes nothing, depends on this earlier state; the key checks further down
    // need the state after the line.
    const CharaSheetReader before = r;
    if (has("[Chara]") && before.InChara)
      add(file, line, false, "[Chara] opened again (first at line " + std::to_string(charaLine) + ")");
    if (has("[/Chara]") && !before.InChara) add(file, line, false, "[/Chara] closes nothing");
    if (has("[Status]")) {
      if (before.InMotion)
        add(file, line, true,
            "[Status] inside the [Motion] block of line " + std::to_string(motionLine) +
                ": the lines after it count for both");
      else if (before.InStatus)
        add(file, line, false,
            "[Status] opened again without [/Status] (first at line " + std::to_string(statusLine) + ")");
      // Updated only after the messages above, which name the line of the block that was open
      // before.
      statusLine = line;
    }
    if (has("[Motion]")) {
      if (before.InStatus)
        add(file, line, true,
            "[Motion] inside the [Status] block of line " + std::to_string(statusLine) +
                ": the lines after it count for both");
      else if (before.InMotion)
        add(file, line, false,
            "the [Motion] block of line " + std::to_string(motionLine) + " is not closed before this one");
      motionLine = line;
      blockHasId = false;
    }
    if (has("[/Status]") && !before.InStatus) add(file, line, false, "[/Status] closes nothing");
    if (has("[/Motion]") && !before.InMotion) add(file, line, false, "[/Motion] closes nothing");
    // The reader keeps its current motion id from one block to the next, so a block without
    // MotionID writes into the motion selected before it. The message takes that id from the state
    // before the closing line.
    if (has("[/Motion]") && before.InMotion && !blockHasId)
      add(file, line, false,
          "the [Motion] block of line " + std::to_string(motionLine) +
              " has no MotionID: its keys go on filling motion " + std::to_string(before.currentMotionId));
    if (has("[Chara]")) charaLine = line;

    listener.line = line;
    parseCharaSheetLine(world, world, t.c_str(), &listener);

    const std::size_t eq = t.find('=');
    if (eq == std::string::npos) continue;
    const std::string key = t.substr(0, eq);
    // A run of key lines outside [Chara] gives one error, at its first line. outsideReported stays
    // set through the run and returns to -1 at the first key line inside, so a later run is
    // reported anew.
    if (!r.InChara) {
      if (outsideReported < 0)
        add(file, line, true,
            quoted(t) +
                " is outside [Chara] ... [/Chara]: the game ignores it and the lines after it up to the next [Chara]");
      outsideReported = line;
      continue;
    }
    outsideReported = -1;
    if (!r.InStatus && !r.InMotion) {
      add(file, line, false, quoted(t) + " is outside [Status] and [Motion]: the game ignores it");
      continue;
    }
    std::string value = t.substr(eq + 1);
    // Not an either-or with the motion case below: with nested blocks both flags are set, and the
    // key is tracked for each section.
    if (r.InStatus) {
      if (findSheetKey(statusKeys, statusKeyCount, key.c_str())) {
        if (statusSeen.count(key))
          add(file, line, false,
              "repeated key '" + key + "' (first at line " + std::to_string(statusSeen[key]) +
                  "): the game keeps the last");
        statusSeen[key] = line;
        if (key == "Jump") jumpSeen = true;
        if (key == "Maxlife") maxlifeLine = line;
      }
    }
    if (r.InMotion) {
      const SheetKey* k = findSheetKey(motionKeys, motionKeyCount, key.c_str());
      if (k == nullptr) continue;
      if (k->rule == KeyRule::Selector) {
        // Evaluated afresh at each MotionID. A valid one clears the mark, so keys without a target
        // are reported again from there on.
        listener.selectorBad = r.currentMotionId < 0;
        blockHasId = true;
        if (r.currentMotionId >= 0) {
          // A second block for the same id is only a warning, because its keys simply overwrite
          // the earlier ones. motionLine_ then moves to the newer block.
          if (motionLine_.count(r.currentMotionId))
            add(file, line, false,
                "motion " + std::to_string(r.currentMotionId) + " defined again (first at line " +
                    std::to_string(motionLine_[r.currentMotionId]) + "): its keys overwrite the first");
          motionLine_[r.currentMotionId] = line;
        }
        continue;
      }
      // Keys under a refused MotionID reach no motion, so they cannot count as repeats.
      if (r.currentMotionId < 0) continue;
      std::string seenKey = key;
      // Tip keys occur once per table cell, so row and column become part of the name; otherwise a
      // second cell would look like a repeat. A list starting with 1 and 0 gives
      // AttackAreaTipX[1][0], the form checkMotionBoxes uses to find the line.
      if (k->rule == KeyRule::TipCell) {
        int items[3] = {};
        if (parseIntList(value.c_str(), items, 3) == 3)
          seenKey += "[" + std::to_string(items[0]) + "][" + std::to_string(items[1]) + "]";
      }
      auto& seen = motionSeen[r.currentMotionId];
      if (seen.count(seenKey))
        add(file, line, false,
            "repeated key '" + seenKey + "' in motion " + std::to_string(r.currentMotionId) + " (first at line " +
                std::to_string(seen[seenKey]) + "): the game keeps the last");
      seen[seenKey] = line;
      if (key == "gfile") gfileLine_[r.currentMotionId] = line;
      if (key == "vy" && value == "Jump" && !jumpSeen)
        add(file, line, false, "vy=Jump comes before any [Status] Jump: the game stores 0");
    }
  }
  // Handed over for checkMotionBoxes, which runs later and places its findings on the lines of the
  // individual keys.
  motionKeyLine_ = motionSeen;
  if (r.InMotion)
    add(file, motionLine, false, "the [Motion] block of line " + std::to_string(motionLine) + " is never closed");
  if (r.InStatus)
    add(file, statusLine, false, "the [Status] block of line " + std::to_string(statusLine) + " is never closed");
  if (r.InChara) add(file, charaLine, false, "[Chara] of line " + std::to_string(charaLine) + " is never closed");

  const Chara& p = player(world);
  // Applies only if the sheet never sets Maxlife. A Maxlife line that holds a bad value is left to
  // the listener's notes.
  if (maxlifeLine == 0 && p.Maxlife <= 0)
    add(file, statusLine ? statusLine : 1, true,
        "no Maxlife in [Status]: the hero has no life (it is never restarted and never falls)");
  for (int id = 0; id < PlayedMotionCount; ++id)
    if (!p.MotionDefined[id])
      add(file, sheetEndLine_, true,
          "motion " + std::to_string(id) + " (" + MotionNames[id] +
              ") is not defined: player control plays motions 0 to 6, and an undefined one draws nothing");
}

// Works on the world left by the real start-up, not the scratch world, so it sees the cell counts
// and file names the game ended up with. The line numbers still come from checkCharaSheet, which
// must run first.
void Checker::checkMotionSheets() {
  const Chara& p = game_->chara[0];
  const std::string file = displayPath("chara\\chara.dat");
  for (int id = 0; id < MotionCount; ++id) {
    if (!p.MotionDefined[id]) continue;
    const Motion& m = p.MotionTable[id];
    const int line = gfileLine_.count(id) ? gfileLine_[id] : (motionLine_.count(id) ? motionLine_[id] : 1);
    if (m.SheetFile[0] == '\0') {
      add(file, line, true, "motion " + std::to_string(id) + " has no gfile: it draws nothing");
      continue;
    }
    const int cells = std::clamp(m.CellCount, 0, AnimCellCount);
    if (cells == 0) add(file, line, false, "motion " + std::to_string(id) + " has animpat 0: it draws nothing");
    // Cells are cut from the sheet starting at 0, but the cycle starts at FirstCell. With 4 cells
    // and a first cell of 2, animationImage cycles through 2 to 5 while only 0 to 3 exist, so the
    // message says that drawing stops from max(4, 2) = 4 on.
    if (m.FirstCell > 0 && cells > 0)
      add(file, line, false,
          "motion " + std::to_string(id) + " starts its cycle at cell " + std::to_string(m.FirstCell) +
              ", but only cells 0 to " + std::to_string(cells - 1) + " are cut from the sheet: from cell " +
              std::to_string(std::max(cells, m.FirstCell)) + " on it draws nothing");
    // The result is null for an acceptable path, else the reason. The picture is not opened in
    // that case, just as the game opens nothing.
    if (const char* fault = gamePathFault(m.SheetFile)) {
      add(file, line, true,
          "motion " + std::to_string(id) + "'s gfile " + quoted(displayPath(m.SheetFile)) +
              " is outside the data folder (" + fault + "): the game opens nothing and draws nothing for it");
      continue;
    }
    // Describes the sheet as a divided load with as many columns as cells. checkPicture works out
    // the rows from count and columns, so just one row of cells has to fit into the picture,
    // although rows says 2.
    Load l{"loadDivided", m.SheetFile, cells, cells, 2, m.CellWidth, m.CellHeight};
    checkPicture(l, file, line, "motion " + std::to_string(id) + "'s gfile");
  }
}

// The boxes of each motion, as the game stored them: an offset or a size larger than the
// largest map puts the box outside every map wherever the character stands.
void Checker::checkMotionBoxes() {
  std::int64_t mapW = 0, mapH = 0;
  for (const StageInfo& st : game_->stageDefinitions)
    if (st.MapFile[0] != '\0') {
      mapW = std::max<std::int64_t>(mapW, static_cast<std::int64_t>(MapWidth) * TileSize);
      mapH = std::max<std::int64_t>(mapH, static_cast<std::int64_t>(st.MapRows) * TileSize);
    }
  // Without a stage that has a map there is nothing to measure the boxes against.
  if (mapW == 0 || mapH == 0) return;
  const std::string file = displayPath("chara\\chara.dat");
  const std::string largest = "the largest map is " + std::to_string(mapW) + " x " + std::to_string(mapH) + " pixels";
  const Chara& p = game_->chara[0];
  for (int id = 0; id < MotionCount; ++id) {
    if (!p.MotionDefined[id]) continue;
    const Motion& m = p.MotionTable[id];
    const auto& lines = motionKeyLine_[id];
    auto lineOfKey = [&](const std::string& key) {
      auto it = lines.find(key);
      if (it != lines.end()) return it->second;
      return motionLine_.count(id) ? motionLine_[id] : 1;
    };
    bool reported = false;
    // Accepts an offset up to one full map side in either direction: against a side of 1000, -1000
    // passes and -1001 is reported. Once reported is set, the other edges of the same box stay
    // silent, so a bad box gives one finding.
    auto offset = [&](const std::string& key, std::int64_t value, std::int64_t side, const char* box) {
      if (reported || (value >= -side && value <= side)) return;
      add(file, lineOfKey(key), true,
          key + " " + std::to_string(value) + " puts motion " + std::to_string(id) + "'s " + box +
              " outside every map, wherever the character stands (" + largest + ")");
      reported = true;
    };
    // The bounds are 64-bit, so subtracting two extreme int offsets cannot overflow. Only a box
    // that is too large is reported; a negative extent passes.
    auto extent = [&](const std::string& key, std::int64_t low, std::int64_t high, std::int64_t side,
                      const char* box) {
      if (reported || high - low <= side) return;
      add(file, lineOfKey(key), true,
          "motion " + std::to_string(id) + "'s " + box + " is " + std::to_string(high - low) +
              " pixels across, more than any map holds (" + largest + ")");
      reported = true;
    };
    offset("x1", m.BodyOffset.left, mapW, "body box");
    offset("x2", m.BodyOffset.right, mapW, "body box");
    offset("y1", m.BodyOffset.top, mapH, "body box");
    offset("y2", m.BodyOffset.bottom, mapH, "body box");
    extent("x2", m.BodyOffset.left, m.BodyOffset.right, mapW, "body box");
    extent("y2", m.BodyOffset.top, m.BodyOffset.bottom, mapH, "body box");
    // The hit box is judged apart from the body box, so a finding for one does not silence the
    // other.
    reported = false;
    offset("atari_x1", truncToInt(m.HitOffset.left), mapW, "hit box");
    offset("atari_x2", truncToInt(m.HitOffset.right), mapW, "hit box");
    offset("atari_y1", truncToInt(m.HitOffset.top), mapH, "hit box");
    offset("atari_y2", truncToInt(m.HitOffset.bottom), mapH, "hit box");
    for (int row = 0; row < TipRows; ++row)
      for (int col = 0; col < TipColumns; ++col) {
        // A box with no area hits nothing wherever it is (the sheet parks unused rows far off).
        reported = m.AttackAreaTipWidth[row][col] <= 0 || m.AttackAreaTipHeight[row][col] <= 0;
        const std::string cell = "[" + std::to_string(row) + "][" + std::to_string(col) + "]";
        offset("AttackAreaTipX" + cell, m.AttackAreaTipX[row][col], mapW, "attack box");
        offset("AttackAreaTipY" + cell, m.AttackAreaTipY[row][col], mapH, "attack box");
        offset("AttackAreaTipWidth" + cell, m.AttackAreaTipWidth[row][col], mapW, "attack box");
        offset("AttackAreaTipHeight" + cell, m.AttackAreaTipHeight[row][col], mapH, "attack box");
      }
  }
}

void Checker::checkPicture(const Load& l, const std::string& file, int line, const std::string& what) {
  const Picture pic = inspectPicture(pathOf(l.path.c_str()));
  const std::string name = quoted(l.path);
  if (pic.fault != LoadFault::None) {
    add(file, line, true, what + " " + name + " " + pictureProblem(pic) + ": the game draws nothing for it");
    return;
  }
  // Only a divided picture with at least one cell has a layout to compare with the picture's size.
  if (l.op != "loadDivided" || l.count <= 0 || l.columns <= 0) return;
  if (l.w <= 0 || l.h <= 0) {
    add(file, line, true,
        what + " " + name + " is cut into cells of " + std::to_string(l.w) + " x " + std::to_string(l.h) +
            " pixels, which hold nothing");
    return;
  }
  // Rounds up to whole rows: 10 cells in 4 columns need (10 + 3) / 4 = 3 rows. A last row that is
  // only partly filled still needs its full height.
  const std::int64_t usedRows = (static_cast<std::int64_t>(l.count) + l.columns - 1) / l.columns;
  // With fewer cells than columns only the used columns must fit. The products are 64-bit because
  // cell sizes come from the data files and could overflow an int.
  const std::int64_t needW = static_cast<std::int64_t>(std::min(l.count, l.columns)) * l.w, needH = usedRows * l.h;
  if (needW > pic.w || needH > pic.h)
    add(file, line, true,
        what + " " + name + " is " + std::to_string(pic.w) + " x " + std::to_string(pic.h) + " pixels, but its " +
            std::to_string(l.count) + " cells of " + std::to_string(l.w) + " x " + std::to_string(l.h) + " need " +
            std::to_string(needW) + " x " + std::to_string(needH) + ": the cells outside the picture draw nothing");
}

void Checker::checkEventFile() {
  const char* path = "stage\\event.dat";
  const std::string file = displayPath(path);
  std::string bytes;
  if (!readText(path, bytes, "the game prints 読み込みエラーEventx0 and no stage can be left through a door")) return;
  if (bytes.empty()) {
    add(file, 1, true, "the file is empty: no stage can be left through a door");
    return;
  }
  if (!checkLineEnds(file, bytes)) return;
  checkEncoding(file, bytes);
  const std::vector<GameRead> reads = gameReads(bytes, EventLineBytes);
  checkLongReads(file, reads, EventLineBytes - 1);

  // Clears what the character sheet left in the scratch world. The stage table is filled again
  // before any event line is parsed.
  resetWorld(world);
  fillStageDefinitions(world);
  SheetListener listener(*this, file, false);
  EventFileReader& r = world.eventReader;
  int blockLine = 0;
  std::map<std::pair<int, int>, std::map<std::string, int>> seen;
  for (const GameRead& read : reads) {
    const std::string& t = read.text;
    const bool opens = t.find("[Event]") != std::string::npos, closes = t.find("[/Event]") != std::string::npos;
    // r.InEvent is still the state before this line here, because the parser is called further
    // down. After that call the same flag describes the line itself.
    if (opens && r.InEvent)
      add(file, read.line, false,
          "the [Event] block of line " + std::to_string(blockLine) + " is not closed before this one");
    if (closes && !r.InEvent && !opens) add(file, read.line, false, "[/Event] closes nothing");
    if (opens) blockLine = read.line;
    listener.line = read.line;
    parseEventLine(world, world, t.c_str(), &listener);
    const std::size_t eq = t.find('=');
    if (eq == std::string::npos) continue;
    const std::string key = t.substr(0, eq);
    if (!r.InEvent) {
      add(file, read.line, false, quoted(t) + " is outside [Event] ... [/Event]: the game ignores it");
      continue;
    }
    const SheetKey* k = findSheetKey(eventKeys, eventKeyCount, key.c_str());
    if (k == nullptr) continue;
    if (k->rule == KeyRule::Selector) {
      // An event is addressed by two selectors, so both ids are tested at either one. A valid
      // StageID does not lift the mark while EventID is out of range.
      listener.selectorBad = r.currentEventId < 0 || r.currentEventId >= EventSlotCount || r.currentStageId < 0 ||
                             r.currentStageId >= StageDefinitionCount;
      continue;
    }
    // Besides skipping lines without a target, this keeps wrong ids out of events_. checkPlaces
    // indexes the stage table and its events with those keys and does not test them again.
    if (r.currentStageId < 0 || r.currentStageId >= StageDefinitionCount || r.currentEventId < 0 ||
        r.currentEventId >= EventSlotCount)
      continue;
    const auto target = std::make_pair(r.currentStageId, r.currentEventId);
    auto& keys = seen[target];
    if (keys.count(key))
      add(file, read.line, false,
          "repeated key '" + key + "' for event " + std::to_string(target.second) + " of stage " +
              std::to_string(target.first) + " (first at line " + std::to_string(keys[key]) +
              "): the game keeps the last");
    keys[key] = read.line;
    // The entry is created by the first key that sets something. A block holding only selectors
    // leaves none, so checkPlaces reports its event as never filled if the stage uses it.
    EventLines& lines = events_[target];
    if (lines.first == 0) lines.first = read.line;
    if (key == "PosX") lines.posX = read.line;
    if (key == "PosY") lines.posY = read.line;
    if (key == "ChangeStage") lines.change = read.line;
  }
  if (r.InEvent)
    add(file, blockLine, false, "the [Event] block of line " + std::to_string(blockLine) + " is never closed");
}

// Checks the rows as the game reads them and keeps them for checkBodyAt. Each early return leaves
// the view's read false, so no body is tested against a map the game would not finish loading.
void Checker::checkMap(const StageInfo& s) {
  const std::string file = displayPath(s.MapFile);
  MapView& view = maps_[s.MapFile];
  std::string bytes;
  if (!readText(s.MapFile, bytes,
                "the game prints 読み込みエラー1 and plays stage " + std::to_string(s.StageNumber) +
                    " with nothing drawn and nothing solid"))
    return;
  if (bytes.empty()) {
    add(file, 1, true,
        "the map is empty: the game plays stage " + std::to_string(s.StageNumber) +
            " with nothing drawn and nothing solid");
    return;
  }
  if (!checkLineEnds(file, bytes)) return;
  const std::vector<GameRead> all = gameReads(bytes, MapLineBuffer);
  const int rows = s.MapRows;
  // The game loads MapRows reads, not lines. A cut line therefore uses up more than one row and
  // pushes the rows below it down.
  const std::vector<GameRead> reads(all.begin(), all.begin() + std::min<long>(rows, static_cast<long>(all.size())));
  for (std::size_t r = 0; r < reads.size(); ++r) {
    const GameRead& read = reads[r];
    const int row = static_cast<int>(r);
    std::string text = read.text;
    if (read.cut) {
      std::size_t j = r;
      std::string rest;
      while (j + 1 < all.size() && all[j].cut) rest += all[++j].text;
      add(file, read.line, true,
          "row " + std::to_string(row) + " is " + std::to_string(text.size() + rest.size()) +
              " characters; the game keeps " + std::to_string(MapWidth) + ", drops characters " +
              std::to_string(MapWidth + 1) + " to " + std::to_string(text.size()) + " and reads the rest as row " +
              std::to_string(row + 1));
    } else if (static_cast<int>(text.size()) > MapWidth) {
      add(file, read.line, true,
          "row " + std::to_string(row) + " is " + std::to_string(text.size()) + " characters; the game keeps " +
              std::to_string(MapWidth) + " and drops characters " + std::to_string(MapWidth + 1) + " to " +
              std::to_string(text.size()));
    } else if (static_cast<int>(text.size()) < MapWidth && !(r > 0 && reads[r - 1].cut)) {
      // The last piece of a cut line is exempt: its shortness follows from the cut, which was
      // already reported with the row before it.
      add(file, read.line, true,
          "row " + std::to_string(row) + " is " + std::to_string(text.size()) + " characters, not " +
              std::to_string(MapWidth) + ": columns " + std::to_string(text.size()) + " to " +
              std::to_string(MapWidth - 1) +
              " keep whatever the grid held before (after a stage change, the other stage's tiles)");
    }
    // Characters past the grid's width are dropped, so the tile codes are checked only on the part
    // the game keeps.
    if (static_cast<int>(text.size()) > MapWidth) text.resize(MapWidth);
    int bad = 0, firstBad = -1;
    for (std::size_t c = 0; c < text.size(); ++c)
      if (text[c] < '0' || text[c] > '3') {
        if (bad++ == 0) firstBad = static_cast<int>(c);
      }
    if (bad > 0)
      add(file, read.line, true,
          std::to_string(bad) + (bad == 1 ? " character" : " characters") + " in row " + std::to_string(row) +
              (bad == 1 ? " is not" : " are not") + " tile codes 0 to 3 (first " +
              quoted(std::string(1, text[static_cast<std::size_t>(firstBad)])) + " at column " +
              std::to_string(firstBad) + "): the game shows them as empty");
    view.rows.push_back(text);
    view.rowLines.push_back(read.line);
  }
  if (static_cast<int>(reads.size()) < rows) {
    add(file, reads.empty() ? 1 : reads.back().line, true,
        "the map has " + std::to_string(reads.size()) + " rows; stage " + std::to_string(s.StageNumber) + " reads " +
            std::to_string(rows) +
            ", so the game stops at the end of the file and loads neither the tile picture nor the pass codes: nothing "
            "is drawn and nothing is solid");
    return;
  }
  // Reached only when the file supplied each row the stage asks for.
  view.read = true;
  // A single empty read after the last row is tolerated.
  if (all.size() > reads.size() && !(all.size() == reads.size() + 1 && all.back().text.empty()))
    add(file, all[reads.size()].line, false,
        "the map has more than " + std::to_string(rows) + " rows; stage " + std::to_string(s.StageNumber) + " reads " +
            std::to_string(rows) + " and ignores the rest");
}

void Checker::checkPassFile(const char* gamePath) {
  const std::string file = displayPath(gamePath);
  PassView& view = passes_[gamePath];
  std::string bytes;
  if (!readText(gamePath, bytes, "the game prints 読み込みエラー2 and no tile is solid")) return;
  if (!checkLineEnds(file, bytes)) return;
  // Limited to the number of reads the game makes. Each takes up to three characters or stops at a
  // line end, so nine codes on one line fill the three reads, while a code on each line gives
  // three in all.
  const std::vector<GameRead> reads = gameReads(bytes, PassReadBuffer, PassReads);
  if (static_cast<int>(reads.size()) < PassReads) {
    add(file, reads.empty() ? 1 : reads.back().line, true,
        "the game makes three reads of up to three codes and gets only " + std::to_string(reads.size()) +
            ": it sets no pass code, so no tile is solid");
    return;
  }
  view.read = true;
  std::vector<int> missing;
  for (int i = 0; i < PassReads; ++i) {
    for (int j = 0; j < 3; ++j) {
      // Tile code from read and position: the third character of the second read is code 3 * 1 + 2
      // = 5.
      const int code = 3 * i + j;
      const std::string& t = reads[static_cast<std::size_t>(i)].text;
      // The character is stored as a signed number, so bytes above 127 turn negative. A code the
      // read does not reach becomes 0, which is passable.
      view.codes[code] = j < static_cast<int>(t.size()) ? static_cast<signed char>(t[static_cast<std::size_t>(j)]) : 0;
      if (j >= static_cast<int>(t.size()))
        missing.push_back(code);
      else if (t[static_cast<std::size_t>(j)] != '0' && t[static_cast<std::size_t>(j)] != '1')
        add(file, reads[static_cast<std::size_t>(i)].line, false,
            "pass code " + quoted(std::string(1, t[static_cast<std::size_t>(j)])) + " of tile code " +
                std::to_string(code) + ": only '1' is solid, anything else is passable");
    }
  }
  if (!missing.empty()) {
    std::string codes;
    for (int c : missing) codes += (codes.empty() ? "" : ", ") + std::to_string(c);
    add(file, reads[0].line, true,
        "tile codes " + codes +
            " get no pass code and are passable: each of the game's three reads takes three "
            "characters, and a line end cuts a read short (write the nine codes on one line)");
  }
  // Reads the file again without the limit to find anything behind the part the game uses. The
  // first non-empty remainder is reported, and the search ends there.
  const std::vector<GameRead> rest = gameReads(bytes, PassReadBuffer);
  for (std::size_t i = PassReads; i < rest.size(); ++i)
    if (!rest[i].text.empty()) {
      add(file, rest[i].line, false, "the game reads nine pass codes; what follows them is not read");
      break;
    }
}

// Takes the top left corner of the body in pixels, not the character's position. It first tests
// the box against the map's edges, then looks for a solid tile under it. 64-bit values keep
// extreme positions from the data files from overflowing.
void Checker::checkBodyAt(const StageInfo& s, std::int64_t left, std::int64_t top, const std::string& file, int line,
                          const std::string& what) {
  const Motion& m = game_->chara[0].MotionTable[0];
  const std::int64_t right = static_cast<std::int64_t>(left) + (static_cast<std::int64_t>(m.BodyOffset.right) - m.BodyOffset.left),
                     bottom = static_cast<std::int64_t>(top) + (static_cast<std::int64_t>(m.BodyOffset.bottom) - m.BodyOffset.top);
  const std::string box = " (x " + std::to_string(left) + " to " + std::to_string(right) + ", y " +
                          std::to_string(top) + " to " + std::to_string(bottom) + ")";
  const MapView& map = maps_[s.MapFile];
  // right and bottom are exclusive edges, so a body that ends exactly on the map's border is
  // accepted.
  if (left < 0 || top < 0 || right > MapWidth * TileSize || bottom > static_cast<std::int64_t>(s.MapRows) * TileSize) {
    add(file, line, true,
        what + " puts the hero's standing body" + box + " outside the map of stage " + std::to_string(s.StageNumber) +
            " (" + std::to_string(MapWidth * TileSize) + " x " + std::to_string(s.MapRows * TileSize) + " pixels)");
    return;
  }
  const PassView& pass = passes_[s.PassFile];
  if (!map.read || !pass.read) return;
  // The - 1 keeps a body that ends on a tile line out of the next tile. With tiles of 32 pixels, a
  // body from 64 to 96 covers row 2 only, since 95 / 32 is 2.
  for (std::int64_t r = top / TileSize; r <= (bottom - 1) / TileSize && r < static_cast<std::int64_t>(map.rows.size());
       ++r)
    for (std::int64_t c = left / TileSize; c <= (right - 1) / TileSize; ++c) {
      const std::string& row = map.rows[static_cast<std::size_t>(r)];
      const int code = c < static_cast<std::int64_t>(row.size())
                           ? tileCodeOf(static_cast<unsigned char>(row[static_cast<std::size_t>(c)]))
                           : 0;
      if (pass.codes[code] == SolidPassCode) {
        add(file, line, true,
            what + " puts the hero's standing body" + box + " inside rock at column " + std::to_string(c) + ", row " +
                std::to_string(r) + " of stage " + std::to_string(s.StageNumber));
        // One finding is enough for a position; a body deep in rock would otherwise report each
        // tile it touches.
        return;
      }
    }
}

// Joins what the earlier checks collected: map rows, pass codes and the lines of the events. It
// must run after them, or positions would be compared with empty views and each used event would
// look unfilled.
void Checker::checkPlaces() {
  const StageInfo* defs = game_->stageDefinitions;
  // the start of a new game and of every restart
  const StageInfo& first = defs[1];
  const Motion& stand = game_->chara[0].MotionTable[0];
  const MapView& map = maps_[first.MapFile];
  const int startRow = first.StartY / TileSize;
  const int line = startRow >= 0 && startRow < static_cast<int>(map.rowLines.size())
                       ? map.rowLines[static_cast<std::size_t>(startRow)]
                       : 1;
  // The start is a character position, so the standing motion's offsets are added to get the
  // body's corner, as updateBoxAndSpan does. A door's target below is passed as the corner itself.
  checkBodyAt(first, static_cast<std::int64_t>(first.StartX) + stand.BodyOffset.left, static_cast<std::int64_t>(first.StartY) + stand.BodyOffset.top,
              displayPath(first.MapFile), line,
              "the start position (" + std::to_string(first.StartX) + ", " + std::to_string(first.StartY) + ")");

  const std::string file = displayPath("stage\\event.dat");
  // the events a stage uses but the file never fills: a door at (0, 0) that leads to stage 0
  for (int stage = 0; stage < StageDefinitionCount; ++stage) {
    if (defs[stage].MapFile[0] == '\0') continue;
    for (int id = 0; id < eventsInUse(defs[stage]); ++id)
      if (!events_.count({stage, id}))
        add(file, 0, true,
            "stage " + std::to_string(stage) + " uses event " + std::to_string(id) +
                ", but no block fills it: it sits at column 0, row 0 and leads nowhere (give it StageID=" +
                std::to_string(stage) + ", EventID=" + std::to_string(id) + ")");
  }
  for (const auto& [target, lines] : events_) {
    const auto [stage, id] = target;
    const StageInfo& s = defs[stage];
    const EventRecord& e = s.Events[id];
    const std::string name = "event " + std::to_string(id) + " of stage " + std::to_string(stage);
    if (s.MapFile[0] == '\0') {
      add(file, lines.first, false,
          name + ": stage " + std::to_string(stage) + " has no map, so the event is never used");
      continue;
    }
    if (id >= eventsInUse(s)) {
      add(file, lines.first, false,
          name + " is never drawn or touched: stage " + std::to_string(stage) + " uses " +
              (eventsInUse(s) == 0 ? std::string("no events") : "events 0 to " + std::to_string(eventsInUse(s) - 1)));
      continue;
    }
    const bool xOutside = e.PosX < 0 || e.PosX >= MapWidth, yOutside = e.PosY < 0 || e.PosY >= s.MapRows;
    // A wrong column takes precedence when both coordinates lie outside; if the key was never
    // written, the finding moves to the event's first line.
    const int posLine = xOutside ? lines.posX : lines.posY;
    if (xOutside || yOutside)
      add(file, posLine ? posLine : lines.first, true,
          name + " at column " + std::to_string(e.PosX) + ", row " + std::to_string(e.PosY) +
              " lies outside the map (" + std::to_string(MapWidth) + " columns, " + std::to_string(s.MapRows) +
              " rows)");
    if (!e.EventType_Move) continue;
    const int changeLine = lines.change ? lines.change : lines.first;
    const int to = e.ChangeStageNumber;
    // The range is tested before defs[to] is read, because the number comes straight from the
    // event file.
    if (to < 0 || to >= StageDefinitionCount || defs[to].MapFile[0] == '\0') {
      std::string withMaps;
      for (int k = 0; k < StageDefinitionCount; ++k)
        if (defs[k].MapFile[0] != '\0') withMaps += (withMaps.empty() ? "" : ", ") + std::to_string(k);
      add(file, changeLine, true,
          "ChangeStage of " + name + " names stage " + std::to_string(to) +
              ", which has no map (stages with maps: " + withMaps + ")");
      continue;
    }
    // ChangeStageX and ChangeStageY count tiles, so they are multiplied by the tile size to get
    // pixels.
    checkBodyAt(defs[to], static_cast<std::int64_t>(e.ChangeStageX) * TileSize,
                static_cast<std::int64_t>(e.ChangeStageY) * TileSize, file, changeLine,
                "ChangeStage of " + name + " to column " + std::to_string(e.ChangeStageX) + ", row " +
                    std::to_string(e.ChangeStageY));
    // the door plays it, but a test play or a shared link of that stage starts at its start
    if (defs[to].StartX == 0 && defs[to].StartY == 0)
      add(file, changeLine, false,
          "ChangeStage of " + name + " leads into stage " + std::to_string(to) +
              ", which has no start: --stage " + std::to_string(to) +
              " needs --at, and a link to it cannot be played (give it StartX= and StartY=, in pixels, in its "
              "[Stage] block of stage/stages.dat)");
  }
}

void Checker::checkSound(const Load& l) {
  const std::string file = displayPath(l.path.c_str());
  looked_.insert(file);
  const std::string path = pathOf(l.path.c_str());
  const FileStatus status = probeFile(path.c_str(), SoundFileLimit);
  if (!status.ok()) {
    add(file, 0, true, describeFileStatus(status, SoundFileLimit) + ": the game plays nothing in its place and says nothing");
    return;
  }
  // Created only once a sound has passed the probe, and then shared by the sounds that follow.
  if (!sound_) sound_ = std::make_unique<SoundDecoder>();
  std::string why;
  // Without a device here the header is still checked; only the decode is left out.
  const LoadFault fault = sound_->open() ? sound_->decode(path, why) : checkBoundedSound(path, why);
  if (fault == LoadFault::Refused)
    add(file, 0, true, "is refused (" + why + "): the game plays nothing in its place");
  else if (fault != LoadFault::None)
    add(file, 0, true, "cannot be decoded (" + why + "): the game plays nothing in its place");
}

void Checker::checkFixedFiles() {
  // The paths of the motion sheets. checkMotionSheets has already judged these at their lines in
  // the character sheet, so the loop below skips them.
  std::set<std::string> sheets;
  const Chara& p = game_->chara[0];
  for (int id = 0; id < MotionCount; ++id)
    if (p.MotionDefined[id]) sheets.insert(p.MotionTable[id].SheetFile);
  for (const Load& l : loads_) {
    if (l.op == "openFile") continue;  // the text files have their own checks
    if (l.op == "loadSound") {
      checkSound(l);
      continue;
    }
    if (sheets.count(l.path)) continue;  // checked with the sheet's lines
    const std::string file = displayPath(l.path.c_str());
    looked_.insert(file);
    // Inspected here first so that a picture that cannot be opened or decoded gets a message
    // without a "the picture" prefix. If it loads, checkPicture inspects it again and compares its
    // size with the cells.
    const Picture pic = inspectPicture(pathOf(l.path.c_str()));
    if (pic.fault == LoadFault::File)
      add(file, 0, true, pic.why + ": the game draws nothing in its place and says nothing");
    else if (pic.fault != LoadFault::None)
      add(file, 0, true, pictureProblem(pic) + ": the game draws nothing in its place");
    else
      checkPicture(l, file, 0, "the picture");
  }
}

void Checker::run() {
  // Must come first: it creates game_, which the other checks read, and the list of loads for
  // checkFixedFiles.
  loads_ = filesTheGameLoads(root_, game_);
  checkCharaSheet();
  // checkMotionSheets does not record the pictures it opens, so they are added to the looked-at
  // files here, leaving out names that lead outside the data folder.
  for (int id = 0; id < MotionCount; ++id)
    if (game_->chara[0].MotionDefined[id] && game_->chara[0].MotionTable[id].SheetFile[0] != '\0' &&
        gamePathFault(game_->chara[0].MotionTable[id].SheetFile) == nullptr)
      looked_.insert(displayPath(game_->chara[0].MotionTable[id].SheetFile));
  checkMotionSheets();
  checkMotionBoxes();
  checkEventFile();
  std::set<std::string> passFiles;
  // a name that leaves the data folder is opened by neither; the stage file's check reports it
  for (const StageInfo& s : game_->stageDefinitions) {
    if (s.MapFile[0] == '\0') continue;
    // A map shared by several stages is checked once, against the row count of the first stage
    // that names it.
    if (!maps_.count(s.MapFile) && gamePathFault(s.MapFile) == nullptr) checkMap(s);
    if (s.PassFile[0] != '\0' && gamePathFault(s.PassFile) == nullptr && passFiles.insert(s.PassFile).second)
      checkPassFile(s.PassFile);
  }
  checkPlaces();
  checkFixedFiles();
  // Findings about the stage file go through add() as well, so the limit per file holds for them
  // too. The set of looked-at files is passed along and must be counted only after this call.
  checkStagesFile(
      root_, *game_,
      [this](const std::string& file, int line, bool error, const std::string& message) { add(file, line, error, message); },
      looked_);
  result_.files = static_cast<int>(looked_.size());
}

}  // namespace

int DataCheckResult::errors() const {
  // Adds the errors that were counted but not shown. The closing note of a file is left out,
  // because the hidden counts already cover what it stands for.
  return hiddenErrors + static_cast<int>(std::count_if(findings.begin(), findings.end(),
                                                       [](const DataFinding& f) { return f.error && !f.summary; }));
}

int DataCheckResult::warnings() const {
  return hiddenWarnings + static_cast<int>(std::count_if(findings.begin(), findings.end(),
                                                         [](const DataFinding& f) { return !f.error && !f.summary; }));
}

DataCheckResult checkDataFolder(const std::string& dataRoot) {
  DataCheckResult result;
  Checker checker(dataRoot, result);
  checker.run();
  checker.countTheRest();
  // by file, in the order the files were first named, then by line
  std::map<std::string, std::size_t> order;
  // emplace leaves an existing name alone, so each file keeps the position of its first finding:
  // the first file gets 0, the next new one 1.
  for (const DataFinding& f : result.findings) order.emplace(f.file, order.size());
  std::stable_sort(result.findings.begin(), result.findings.end(), [&](const DataFinding& a, const DataFinding& b) {
    const std::size_t fa = order[a.file], fb = order[b.file];
    return fa != fb ? fa < fb : a.line < b.line;
  });
  return result;
}

std::string formatFinding(const DataFinding& f) {
  // the file's name can come from a data file too: the whole line is escaped; it is written with
  // the system's separators (stage\stages.dat on Windows)
  const std::string file = nativePath(f.file);
  if (f.summary) return escapedLine(file + ": note: " + f.message);
  std::string where = file;
  if (f.line > 0) where += ":" + std::to_string(f.line);
  return escapedLine(where + ": " + (f.error ? "error: " : "warning: ") + f.message);
}

int runDataCheck(const std::string& dataRoot, std::FILE* out) {
  const DataCheckResult result = checkDataFolder(dataRoot);
  for (const DataFinding& f : result.findings) std::fprintf(out, "%s\n", formatFinding(f).c_str());
  const int e = result.errors(), w = result.warnings();
  std::fprintf(out, "%d error%s, %d warning%s in %d files\n", e, e == 1 ? "" : "s", w, w == 1 ? "" : "s", result.files);
  // The result tells whether there were errors; warnings alone still give 0.
  return e > 0 ? 1 : 0;
}

}  // namespace tess
