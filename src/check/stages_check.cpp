// The stage file's checks for `tessera-sim --check`: the file read again through the game's
// reader with a listener, block by block, then each stage it fills looked at against its files.
#include "check/stages_check.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <map>
#include <memory>

#include "characters/tile_collision.h"
#include "combat/enemy_setup.h"
#include "datafiles/sheet_keys.h"
#include "datafiles/stage_file.h"
#include "platform/backend.h"
#include "platform/file_bounds.h"
#include "platform/sdl/sdl_bounded_load.h"
#include "check/data_check_text.h"
#include "stages/stage_files.h"

namespace tess {
namespace {

// Positions from the file plus sizes from the motions, summed where no int overflows.
long long wide(int v) { return v; }

// The same file under two names: the backslash form goes to resolveDataPath(), the slash form into
// findings and the set of files looked at.
constexpr const char* StagesPath = "stage\\stages.dat";
constexpr const char* StagesFile = "stage/stages.dat";
constexpr int TileSheetSide = 5 * TileSize;  // 5 x 5 cells of 32

std::string display(const char* gamePath) {
  std::string p = gamePath;
  std::replace(p.begin(), p.end(), '\\', '/');
  return p;
}

// The whole file, read within the text files' bound; the reason when it cannot be read so.
bool readBytes(const std::string& path, std::string& bytes, std::string* why = nullptr) {
  std::vector<unsigned char> data;
  const FileStatus status = readBoundedFile(path.c_str(), TextFileLimit, data);
  if (!status.ok()) {
    if (why != nullptr) *why = describeFileStatus(status, TextFileLimit);
    return false;
  }
  bytes.assign(data.begin(), data.end());
  return true;
}

// The game's reads of a text file with a buffer of `size`: each read's text and its line.
struct Read {
  // The bytes of one read, which need not be a whole line: a line too long for the buffer arrives
  // as several reads. A lone LF can stand inside the text, since it ends no line for the game.
  std::string text;
  int line;
  bool cut;
};

// Calls the game's line reader until it reports the end or `most` reads are made, so the checker
// splits the file exactly where the game does. A `most` of 0 gives no reads.
std::vector<Read> readsOf(const std::string& bytes, int size, int most) {
  const std::vector<unsigned char> data(bytes.begin(), bytes.end());
  std::vector<Read> reads;
  std::vector<char> buffer(static_cast<std::size_t>(size));
  std::size_t position = 0;
  int line = 1;
  while (static_cast<int>(reads.size()) < most) {
    const std::size_t begin = position;
    const int n = readLineFrom(data, position, buffer.data(), size);
    if (n < 0) break;
    // A read that met a line end moves the position further than the n bytes it kept. When both
    // are equal and data remains, the buffer filled up first. The test for remaining data spares a
    // last line that merely lacks its line end.
    const bool cut = position - begin == static_cast<std::size_t>(n) && position < data.size();
    reads.push_back(Read{std::string(buffer.data(), static_cast<std::size_t>(n)), line, cut});
    // Counts the LFs in the bytes just consumed. A cut read that passed no LF leaves the number
    // alone, so the rest of a long line is reported at the same line as its start.
    line += static_cast<int>(std::count(bytes.begin() + static_cast<long>(begin), bytes.begin() + static_cast<long>(position), '\n'));
  }
  return reads;
}

// What the checker keeps of one block for the stage checks.
struct Block {
  int first = 0;                     // the [Stage] line
  // Holds every line with an '=' in the block, unknown keys and Enemy included.
  std::map<std::string, int> lines;  // key -> its (last) line
  // In file order; checkStage() pairs entry i with EnemyPlaces[i] to find the line to blame for a
  // guard's place.
  std::vector<int> enemyLines;
};

// Works in two passes. readBlocks() feeds the file to the game's parser, which calls note() for
// each thing it skips or changes, and records which lines each block came from. checkStage() then
// takes the values from the caller's world and only the line numbers from those blocks. The root
// is copied, but the world, the sink and the set are borrowed and must outlive the checker.
class StagesChecker : public ReadReport {
public:
  StagesChecker(std::string root, const World& game, const FindingSink& sink, std::set<std::string>& looked)
      : root_(std::move(root)), game_(game), sink_(sink), looked_(looked) {}

  void run();
  void note(ReadNote what, const char* key, const char* value, int kept) override;

private:
  std::string root_;
  // Must already hold the definitions and motions read from the same data folder; otherwise the
  // values in the findings would not belong to the lines they are reported at.
  const World& game_;
  const FindingSink& sink_;
  // Keyed by the slash form of the name, so a picture or map shared by several stages counts as
  // one file.
  std::set<std::string>& looked_;
  std::unique_ptr<World> scratch_ = std::make_unique<World>();
  // Has to stay declared after scratch_: members are initialised in order of declaration, and this
  // reference is bound to what scratch_ points at.
  World& world = *scratch_;  // the stage file's reader reads into a world of its own
  // Set before each parseStageLine() call, because note() is not told the line it is called for.
  int line_ = 0;
  std::map<int, Block> blocks_;  // by stage number: the block that filled it

  void add(const std::string& file, int line, bool error, const std::string& m) { sink_(file, line, error, m); }
  void add(int line, bool error, const std::string& m) { add(StagesFile, line, error, m); }
  std::string path(const char* gamePath) const { return resolveDataPath(root_, gamePath); }
  // Falls back to the [Stage] line when the block lacks the key, so a finding about an absent or
  // built-in value still leads to the right block.
  int lineOf(const Block& b, const char* key) const {
    const auto it = b.lines.find(key);
    return it == b.lines.end() ? b.first : it->second;
  }
  void readBlocks(const std::string& bytes);
  void checkStage(int number, const Block& b);
  bool staysInside(const Block& b, const char* key, const char* gamePath);
  bool readTextFile(const Block& b, const char* key, const char* gamePath, std::string& bytes);
  void checkPicture(const Block& b, const char* key, const char* gamePath, int least);
  void checkBody(const StageInfo& s, const std::vector<std::string>& rows, const int* codes, bool mapRead,
                 long long left, long long top, long long right, long long bottom, int line,
                 const std::string& what);
};

// Called back from inside parseStageLine(), once for each thing the reader has to say about the
// current line. Both key and value become strings at once, so neither may be null. Kinds that
// change what the stage becomes are errors, while an ignored line without '=' or a number with
// trailing text is a warning. `kept` is the value the game goes on with, or for a short list the
// count of numbers found.
void StagesChecker::note(ReadNote what, const char* key, const char* value, int kept) {
  const std::string k = key, v = value;
  // Null for a key that is not in the table, hence the test under OutOfRange, the one case that
  // needs the entry's limits.
  const SheetKey* entry = findSheetKey(stageKeys, stageKeyCount, key);
  switch (what) {
    case ReadNote::UnknownKey: {
      std::string keys;
      for (int i = 0; i < stageKeyCount; ++i) keys += (i ? ", " : "") + std::string(stageKeys[i].name);
      add(line_, true, "unknown key " + quoted(k) + " in [Stage]; the game ignores the line (keys here: " + keys + ")");
      break;
    }
    case ReadNote::NoEquals: add(line_, false, "line " + quoted(v) + " in [Stage] has no '=' and is ignored"); break;
    case ReadNote::NotDecimal: add(line_, true, k + " value " + quoted(v) + " is not a decimal integer: the game reads 0"); break;
    case ReadNote::TrailingText:
      add(line_, false, k + " value " + quoted(v) + " is not a plain decimal integer: the game reads " + std::to_string(kept));
      break;
    case ReadNote::BeyondInt: add(line_, true, k + " value " + quoted(v) + " is beyond the int range"); break;
    case ReadNote::OutOfRange:
      // A short value is shown bare, as a number reads best; a longer one goes through quoted() so
      // that the line stays bounded.
      if (entry != nullptr)
        add(line_, true, k + " " + (v.size() <= ExcerptBytes ? shown(v) : quoted(v)) + " is outside " + std::to_string(entry->low) + " to " + std::to_string(entry->high) +
                             ": " + (entry->outside ? entry->outside : "") + " (it keeps " + std::to_string(kept) + ")");
      break;
    case ReadNote::ShortList:
      add(line_, true, k + " needs two numbers (x, y in pixels), got " + std::to_string(kept) + " in " + quoted(v) +
                           ": the game ignores the line");
      break;
    case ReadNote::ExtraItems:
      add(line_, true, k + " lines place slots 0 to " + std::to_string(StageSlotCount - 1) +
                           "; the game drops this one and any after it");
      break;
    // `v` is the whole value as written, before the cut. One byte of the field is taken by the
    // terminator, which is why the message gives StagePathBytes - 1.
    case ReadNote::TextCut:
      add(line_, true, k + " " + quoted(v) + " is " + std::to_string(v.size()) + " bytes; the field keeps " +
                           std::to_string(StagePathBytes - 1) + ", so the game reads another name");
      break;
    case ReadNote::NoTarget:
    case ReadNote::CellOutsideTable: break;
  }
}

// Lets the game's parser decide what is inside a block and compares its state before and after
// each line, instead of keeping a second set of rules here. A block is stored in blocks_ only once
// it is closed and has a valid StageNumber, so checkStage() never sees one the game drops.
void StagesChecker::readBlocks(const std::string& bytes) {
  // Looks for an LF at the very start or without a CR before it, and stops at the first: a file
  // saved with LF line ends would otherwise give one finding for each line. This runs on the raw
  // bytes because the game's reads no longer show where the file's own lines end.
  for (std::size_t i = bytes.find('\n'); i != std::string::npos; i = bytes.find('\n', i + 1))
    if (i == 0 || bytes[i - 1] != '\r') {
      add(1 + static_cast<int>(std::count(bytes.begin(), bytes.begin() + static_cast<long>(i), '\n')), true,
          "the line ends with a lone LF, which is no line end to the game: write CR LF");
      break;
    }
  const std::vector<Read> reads = readsOf(bytes, StageLineBytes, INT32_MAX);
  // A reference to the live reader, not a copy: r.InStage means the state before the line above
  // the parseStageLine() call and the state after it below.
  const StageFileReader& r = world.stageReader;
  Block block;
  for (const Read& read : reads) {
    line_ = read.line;
    const std::string& t = read.text;
    if (read.cut)
      add(line_, true, "the line is longer than " + std::to_string(StageLineBytes - 1) +
                           " bytes: the game reads the rest as a line of its own");
    const bool opens = t.find("[Stage]") != std::string::npos, closes = t.find("[/Stage]") != std::string::npos;
    // `block` still belongs to the earlier, unclosed block here; it is replaced only after the
    // parse, so block.first names the right line.
    if (opens && r.InStage)
      add(block.first, true, "the [Stage] block is not closed before line " + std::to_string(line_) + ": the game drops it");
    if (closes && !r.InStage && !opens) add(line_, false, "[/Stage] closes nothing");
    // This and the next two values are copied before the parse, since the closing line can change
    // the reader's state and the code below needs to know which block was being closed.
    const bool wasIn = r.InStage;
    const bool numbered = r.numbered;
    const int number = r.block.StageNumber;
    parseStageLine(world, world, t.c_str(), this);
    // A line with both tags counts as an opening one, since this test comes before the closing
    // one. Starting from an empty Block keeps the lines of a dropped block from leaking into the
    // next.
    if (opens) {
      block = Block{};
      block.first = line_;
      continue;
    }
    if (closes && wasIn) {
      if (!numbered) {
        add(block.first, true, "the block has no StageNumber from 0 to 9: it fills no stage");
      } else {
        // The later block replaces the earlier one, so only the block whose values the game keeps
        // is checked against its files.
        if (blocks_.count(number))
          add(block.first, false, "a second block for stage " + std::to_string(number) + " (the first at line " +
                                      std::to_string(blocks_[number].first) + "): the game keeps this one");
        blocks_[number] = block;
      }
      continue;
    }
    const std::size_t eq = t.find('=');
    // A line inside a block without '=' has already been reported through note() as NoEquals, and
    // a stray [/Stage] above, so neither needs a second finding here.
    if (eq == std::string::npos || closes) continue;
    if (!r.InStage) {
      add(line_, false, quoted(t) + " is outside [Stage] ... [/Stage]: the game ignores it");
      continue;
    }
    // Everything before the first '=', untrimmed: a space before the '=' makes it another key.
    const std::string key = t.substr(0, eq);
    // Enemy is the one key meant to repeat, each line placing one more guard, so it gets no
    // warning about repeats. An unknown key gets none either, as note() has reported it already.
    if (key == "Enemy") {
      block.enemyLines.push_back(line_);
    } else if (block.lines.count(key) && findSheetKey(stageKeys, stageKeyCount, key.c_str())) {
      add(line_, false, "repeated key " + quoted(key) + " (first at line " + std::to_string(block.lines[key]) +
                            "): the game keeps the last");
    }
    // Overwritten on each repeat, so that lineOf() leads to the last line, the one whose value the
    // game uses.
    block.lines[key] = line_;
  }
  if (r.InStage) add(block.first, true, "the [Stage] block is never closed: the game drops it");
}

// False, with an error at the key's line, when the name would leave the data folder: then
// neither the game nor the checker opens it.
bool StagesChecker::staysInside(const Block& b, const char* key, const char* gamePath) {
  const char* fault = gamePathFault(gamePath);
  if (fault == nullptr) return true;
  add(lineOf(b, key), true, std::string(key) + " names " + quoted(display(gamePath)) +
                                ", which is outside the data folder (" + fault +
                                "): the game opens nothing and takes it for an unreadable file");
  return false;
}

// The name is tested before anything is opened, and the file counts as looked at even when it
// turns out to be missing. On failure `bytes` keeps what it held before, so callers must go by the
// result.
bool StagesChecker::readTextFile(const Block& b, const char* key, const char* gamePath, std::string& bytes) {
  if (!staysInside(b, key, gamePath)) return false;
  const std::string file = display(gamePath);
  looked_.insert(file);
  std::string why;
  if (readBytes(path(gamePath), bytes, &why)) return true;
  add(lineOf(b, key), true, std::string(key) + " names " + quoted(file) + ", which is " + why);
  return false;
}

// An empty name is no mistake here and gives no finding. `least` is the smallest side allowed in
// pixels: 160 for the tile sheet, and 1 for pictures that only have to load.
void StagesChecker::checkPicture(const Block& b, const char* key, const char* gamePath, int least) {
  if (gamePath[0] == '\0' || !staysInside(b, key, gamePath)) return;
  const std::string file = display(gamePath);
  looked_.insert(file);
  std::string why;
  SDL_Surface* s = loadBoundedPicture(path(gamePath), why);
  if (s == nullptr) {
    add(lineOf(b, key), true, std::string(key) + " names " + quoted(file) + ", which cannot be loaded (" + why +
                                  "): the game draws nothing in its place");
    return;
  }
  if (s->w < least || s->h < least)
    add(lineOf(b, key), true, std::string(key) + " " + quoted(file) + " is " + std::to_string(s->w) + " x " +
                                  std::to_string(s->h) + "; the game cuts 5 x 5 tiles of 32 from it (" +
                                  std::to_string(least) + " x " + std::to_string(least) + ")");
  // The surface belongs to this function once loaded, and its size is still needed for the message
  // above, so it is freed last.
  SDL_FreeSurface(s);
}

// Checks one body, given as a box in map pixels whose right and bottom edges lie just outside it,
// and reports at most one finding. It first tests the box against the map's edges, which needs
// only MapRows, then looks for solid tiles under it. `mapRead` must be true only when both the
// rows and the pass codes are complete.
void StagesChecker::checkBody(const StageInfo& s, const std::vector<std::string>& rows, const int* codes, bool mapRead,
                              long long left, long long top, long long right, long long bottom, int line,
                 const std::string& what) {
  const std::string box = " (x " + std::to_string(left) + " to " + std::to_string(right) + ", y " +
                          std::to_string(top) + " to " + std::to_string(bottom) + ")";
  // A MapRows of zero or less gives a height of 0 instead of a negative one. The product is taken
  // in long long so that a large MapRows cannot overflow.
  const long long height = static_cast<long long>(std::max(s.MapRows, 0)) * TileSize;
  if (left < 0 || top < 0 || right > MapWidth * TileSize || bottom > height) {
    add(line, true, what + box + " is outside the map of stage " + std::to_string(s.StageNumber) + " (" +
                        std::to_string(MapWidth * TileSize) + " x " + std::to_string(height) + " pixels)");
    return;
  }
  if (!mapRead) return;
  // inside the map from here on, so every tile index fits an int
  const int firstRow = static_cast<int>(top / TileSize), lastRow = static_cast<int>((bottom - 1) / TileSize);
  // The 1 taken off keeps a body that only touches the next tile out of it. With tiles of 32, a
  // box from 20 to 64 covers columns 0 and 1, since 63 / 32 is 1; 64 / 32 would wrongly add column
  // 2.
  const int firstCol = static_cast<int>(left / TileSize), lastCol = static_cast<int>((right - 1) / TileSize);
  for (int r = firstRow; r <= lastRow && r < static_cast<int>(rows.size()); ++r)
    for (int c = firstCol; c <= lastCol; ++c) {
      const std::string& row = rows[static_cast<std::size_t>(r)];
      // A row may be shorter than the map is wide; the cells past its end count as tile code 0. In
      // a row of two characters, column 2 is such a cell.
      const int code = c < static_cast<int>(row.size()) ? tileCodeOf(static_cast<unsigned char>(row[static_cast<std::size_t>(c)])) : 0;
      if (codes[code] == SolidPassCode) {
        add(line, true, what + box + " is inside rock at column " + std::to_string(c) + ", row " + std::to_string(r) +
                            " of stage " + std::to_string(s.StageNumber));
        // One rock tile is enough: a body deep in a wall would otherwise repeat the finding for
        // each tile it covers.
        return;
      }
    }
}

// `number` has passed the reader's range check, so it can index stageDefinitions. The order
// matters: the map and the pass codes are read first because the checks of the bodies depend on
// both, and the slot checks at the end need no file at all.
void StagesChecker::checkStage(int number, const Block& b) {
  const StageInfo& s = game_.stageDefinitions[number];
  const std::string name = "stage " + std::to_string(number);
  // Without a map nothing further can be judged, so the stage gets this one finding and its other
  // files are not opened.
  if (s.MapFile[0] == '\0') {
    add(b.first, true, name + " has no MapFile: no door and no --stage can start it");
    return;
  }
  checkPicture(b, "TileImageFile", s.TileImageFile, TileSheetSide);
  checkPicture(b, "BackgroundImage", s.BackgroundFile, 1);
  checkPicture(b, "MarkerImage", s.MarkerFile, 1);
  // the map's rows as the game reads them, and the pass codes
  std::vector<std::string> rows;
  bool mapRead = false;
  std::string bytes;
  if (readTextFile(b, "MapFile", s.MapFile, bytes)) {
    // Reads no further than MapRows lines, so extra lines in the map file go unmentioned and a
    // smaller count can only mean that the file ended early.
    for (const Read& read : readsOf(bytes, MapLineBuffer, std::max(s.MapRows, 0)))
      rows.push_back(read.text.substr(0, MapWidth));
    if (s.MapRows <= 0)
      add(lineOf(b, "MapRows"), true, name + " reads no map rows (MapRows " + std::to_string(s.MapRows) + ")");
    else if (static_cast<int>(rows.size()) < s.MapRows)
      add(lineOf(b, "MapRows"), true, "MapRows " + std::to_string(s.MapRows) + ", but " + quoted(display(s.MapFile)) +
                                          " has " + std::to_string(rows.size()) +
                                          " rows: the game stops at its end and loads neither the tiles nor the pass codes");
    else
      mapRead = true;
  }
  // All zero at first, so a read shorter than three characters leaves the remaining codes of its
  // group at 0.
  int codes[TileCodeCount] = {};
  bool passRead = false;
  if (s.PassFile[0] == '\0') {
    add(b.first, true, name + " has no PassFile: nothing in it is solid");
  } else if (readTextFile(b, "PassFile", s.PassFile, bytes)) {
    const std::vector<Read> reads = readsOf(bytes, PassReadBuffer, PassReads);
    passRead = static_cast<int>(reads.size()) == PassReads;
    // Each read carries up to three codes: read 0 fills codes 0 to 2 and read 2 fills codes 6 to
    // 8. Nothing is taken from a file with too few reads, because passRead is part of the loop's
    // condition.
    for (int i = 0; passRead && i < PassReads; ++i)
      for (int j = 0; j < 3 && j < static_cast<int>(reads[static_cast<std::size_t>(i)].text.size()); ++j)
        codes[3 * i + j] = static_cast<signed char>(reads[static_cast<std::size_t>(i)].text[static_cast<std::size_t>(j)]);
  }
  // Both halves are needed to tell rock from floor. When either is incomplete, checkBody() still
  // tests the map's edges but does not look at tiles.
  const bool rock = mapRead && passRead;

  // BodyOffset is relative to the hero's position and is added to each edge: a start at x 100 with
  // a left offset of -10 gives a left edge of 90.
  const Motion& stand = game_.chara[0].MotionTable[DefaultMotion];
  // a stage with no start of its own is entered by doors (and by --stage with --at)
  if (b.lines.count("StartX") || b.lines.count("StartY"))
    checkBody(s, rows, codes, rock, wide(s.StartX) + stand.BodyOffset.left, wide(s.StartY) + stand.BodyOffset.top, wide(s.StartX) + stand.BodyOffset.right,
              wide(s.StartY) + stand.BodyOffset.bottom,
            lineOf(b, "StartX"), "the hero's standing body at the start (" + std::to_string(s.StartX) + ", " +
                                     std::to_string(s.StartY) + ")");
  // Enemy places are centres, so half a size is taken off and added on: with a half width of 16, a
  // guard at x 100 spans 84 to 116.
  const HalfSize guard = guardHalfSize(), warden = wardenHalfSize();
  const int placed = std::min(s.EnemyPlaceCount, StageSlotCount);
  // Bounded by the lines seen as well as by the slots, since `i` indexes both enemyLines and
  // EnemyPlaces.
  for (int i = 0; i < placed && i < static_cast<int>(b.enemyLines.size()); ++i) {
    const StagePlace& p = s.EnemyPlaces[i];
    const int line = b.enemyLines[static_cast<std::size_t>(i)];
    // With EnemyCount 2, a third Enemy line is slot 2 and only gets a warning; its place is not
    // checked, because no guard will stand there.
    if (i >= s.EnemyCount) {
      add(line, false, "Enemy line " + std::to_string(i + 1) + " places slot " + std::to_string(i) +
                           ", but EnemyCount is " + std::to_string(s.EnemyCount) + ": the game does not use it");
      continue;
    }
    checkBody(s, rows, codes, rock, wide(p.X) - guard.width, wide(p.Y) - guard.height, wide(p.X) + guard.width,
              wide(p.Y) + guard.height, line,
              "guard " + std::to_string(i) + " at (" + std::to_string(p.X) + ", " + std::to_string(p.Y) + ")");
  }
  // The warden's place is checked only when the stage has a slot for it; a place without one gets
  // the warning below instead.
  if (s.BossPlaced && s.BossIndex >= 0 && s.BossIndex < StageSlotCount)
    checkBody(s, rows, codes, rock, wide(s.BossPlace.X) - warden.width, wide(s.BossPlace.Y) - warden.height,
              wide(s.BossPlace.X) + warden.width, wide(s.BossPlace.Y) + warden.height, lineOf(b, "Boss"),
              "the warden at (" + std::to_string(s.BossPlace.X) + ", " + std::to_string(s.BossPlace.Y) + ")");
  // a place for a warden the block has no slot for
  if (s.BossPlaced && s.BossIndex == NoWardenSlot)
    add(lineOf(b, "Boss"), false,
        std::string("Boss places the warden, but ") +
            (b.lines.count("BossIndex") ? "BossIndex is -1" : "the block has no BossIndex line") +
            ": the stage has no warden (give BossIndex=N, the warden's slot, or leave out Boss=)");
  // the slots: guards 0 .. EnemyCount-1, the warden in BossIndex, the first ActiveCount take part
  if (s.EnemyCount > s.ActiveCount)
    add(lineOf(b, "ActiveCount"), false,
        "ActiveCount " + std::to_string(s.ActiveCount) + " leaves guards " + std::to_string(s.ActiveCount) + " to " +
            std::to_string(s.EnemyCount - 1) + " standing still and unseen (EnemyCount " + std::to_string(s.EnemyCount) + ")");
  // Slots count from 0, so ActiveCount 3 covers slots 0 to 2 and a warden in slot 3 is the first
  // one left out. With ActiveCount 0 this warning is not given.
  if (s.ActiveCount > 0 && s.BossIndex >= s.ActiveCount && s.BossIndex < StageSlotCount)
    add(lineOf(b, "BossIndex"), false, "the warden's slot " + std::to_string(s.BossIndex) +
                                           " is not among the ActiveCount " + std::to_string(s.ActiveCount) +
                                           " slots that take part: it is never drawn (for no warden, write "
                                           "BossIndex=-1 or leave the line out)");
  // Guards fill slots 0 to EnemyCount - 1: with EnemyCount 3, a BossIndex of 2 shares the last
  // guard's slot, while 3 is free. This is tested apart from the ActiveCount checks, so one stage
  // can get both warnings.
  if (s.BossIndex >= 0 && s.BossIndex < s.EnemyCount)
    add(lineOf(b, "BossIndex"), false, "the warden's slot " + std::to_string(s.BossIndex) +
                                           " is one of the guards' (0 to " + std::to_string(s.EnemyCount - 1) +
                                           "): the warden takes it");
}

// Returns without a finding when the stage file cannot be read, and then does not count it as
// looked at. The built-in definitions go into the scratch world before the parse, so that the
// reader starts from a filled table. The checks come last because a later block can still replace
// an earlier one for the same stage. They run in order of stage number, and only for stages that a
// block in the file filled.
void StagesChecker::run() {
  std::string bytes;
  if (!readBytes(path(StagesPath), bytes)) return;  // optional: the built-in stages
  looked_.insert(StagesFile);
  fillStageDefinitions(world);
  readBlocks(bytes);
  for (const auto& [number, block] : blocks_) checkStage(number, block);
}

}  // namespace

// The checker lives only for this call and keeps nothing afterwards; its results are what it hands
// to `add` and puts in `looked`. `game` must have been filled from the same folder beforehand.
void checkStagesFile(const std::string& dataRoot, const World& game, const FindingSink& add,
                     std::set<std::string>& looked) {
  StagesChecker(dataRoot, game, add, looked).run();
}

}  // namespace tess
