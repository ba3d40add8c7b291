// Reads the player's character sheet ("chara\chara.dat") into the player's record: the
// [Status] values and the [Motion] blocks; then loads the sprite sheet of every motion.
// The section flags and the motion selector live in readers.charaReader for the whole run.
#include "datafiles/chara_sheet.h"

#include <cstring>
#include <initializer_list>

#include "characters/actor_state.h"
#include "core/saturating_math.h"
#include "core/sheet_values.h"
#include "datafiles/line_reads.h"
#include "datafiles/reader_state.h"
#include "datafiles/sheet_keys.h"
#include "platform/platform.h"

namespace tess {
namespace {

constexpr int KeyBytes = 64;
constexpr int ValueBytes = 128;
constexpr int NoMotionSelected = -1;  // after a "MotionID" outside 0..9 its keys go nowhere
constexpr int SheetRows = 2;
constexpr int PairItems = 2;          // FAttack: tick, weapon
constexpr int TipItems = 3;           // AttackAreaTip*: row, column, value

// The cut is found by comparing the stored field with the value after the copy, so the note can
// give the length that was really kept.
void storeText(char (&field)[TextFieldBytes], const char* key, const char* value, ReadReport* report) {
  copyTextField(field, TextFieldBytes, value);
  if (report != nullptr && std::strcmp(field, value) != 0)
    report->note(ReadNote::TextCut, key, value, static_cast<int>(std::strlen(field)));
}

// An integer for `k`, noted when it is outside the key's range; Clamped keys store the clamp.
int rangedInteger(const SheetKey& k, const char* value, ReadReport* report) {
  int v = readInteger(value, k.name, report);
  if (v >= k.low && v <= k.high) return v;
  // Only Clamped keys change the number: with a range of 0 to 10, a 12 is stored as 10 under
  // Clamped and as 12 under the other rules, and is noted in both cases.
  if (k.rule == KeyRule::Clamped) v = clampInt(v, k.low, k.high);
  if (report != nullptr) report->note(ReadNote::OutOfRange, k.name, value, v);
  return v;
}

// The result says whether the key is in the status table, not whether something was stored;
// parseCharaSheetLine turns a false into an UnknownKey note.
bool applyStatus(Chara& c, const char* key, const char* value, ReadReport* report) {
  const SheetKey* k = findSheetKey(statusKeys, statusKeyCount, key);
  if (k == nullptr) return false;
  if (k->rule == KeyRule::Text) storeText(c.Name, key, value, report);
  else if (k->charaField != nullptr) c.*k->charaField = rangedInteger(*k, value, report);
  return true;
}

void applyMotionKey(Chara& c, Motion& m, const SheetKey& k, const char* value, ReadReport* report) {
  switch (k.rule) {
    case KeyRule::Integer:
    case KeyRule::Clamped: k.motionInt(m) = rangedInteger(k, value, report); break;
    case KeyRule::Flag: k.motionFlag(m) = rangedInteger(k, value, report) != 0; break;
    case KeyRule::IntegerOrJump:
      // "Jump" takes the value c.Jump has at this moment, so the status line that sets it has to
      // come earlier in the sheet; a later change does not reach the motion.
      k.motionInt(m) = std::strcmp(value, "Jump") == 0 ? c.Jump : readInteger(value, k.name, report);
      break;
    case KeyRule::Text: storeText(m.*k.textField, k.name, value, report); break;
    case KeyRule::FloatInteger: k.motionFloat(m) = static_cast<float>(readInteger(value, k.name, report)); break;
    case KeyRule::Pair: {
      int items[PairItems] = {};
      const int n = parseIntList(value, items, PairItems, report, k.name);
      // Each item is stored on its own: "12" sets LaunchTick to 12 and leaves LaunchWeapon as it
      // was, while "12,1" sets both.
      if (n >= 1) m.LaunchTick = items[0];
      if (n >= 2) m.LaunchWeapon = items[1];
      if (n < PairItems && report != nullptr) report->note(ReadNote::ShortList, k.name, value, n);
      break;
    }
    case KeyRule::DivTimes:
      // the first value into entry 0, each further one into the next; values past eight are dropped
      if (parseIntList(value, m.DivisionTicks, DivTimeCount, report, k.name) == 0 && report != nullptr)
        report->note(ReadNote::ShortList, k.name, value, 0);
      break;
    case KeyRule::TipCell: {
      // For example "1,0,20" puts 20 into row 1, column 0. Both indices come from the file, so
      // they are checked before the table is written.
      int items[TipItems] = {};
      // row, column, value: a short list or a cell outside the table is ignored
      const int n = parseIntList(value, items, TipItems, report, k.name);
      if (n < TipItems) {
        if (report != nullptr) report->note(ReadNote::ShortList, k.name, value, n);
      } else if (items[0] >= 0 && items[0] < TipRows && items[1] >= 0 && items[1] < TipColumns) {
        (m.*k.tipTable)[items[0]][items[1]] = items[2];
      } else if (report != nullptr) {
        report->note(ReadNote::CellOutsideTable, k.name, value, 0);
      }
      break;
    }
    // Selector keys are handled in applyMotion before this switch is reached; Triple and Place
    // keys leave the motion unchanged.
    case KeyRule::Selector:
    case KeyRule::Triple:
    case KeyRule::Place: break;
  }
}

// A MotionID line picks the table entry that later lines fill, so it has to precede them. The
// choice is kept in the reader and survives from line to line, even past the end of a [Motion]
// block.
bool applyMotion(Chara& c, CharaSheetReader& reader, const char* key, const char* value, ReadReport* report) {
  const SheetKey* k = findSheetKey(motionKeys, motionKeyCount, key);
  if (k == nullptr) return false;
  if (k->rule == KeyRule::Selector) {
    const int id = readInteger(value, key, report);
    if (id >= 0 && id < MotionCount) {
      reader.currentMotionId = id;
      // The selector line alone marks the motion as defined, and loadMotionSheets then loads its
      // sheet even if no other key follows.
      c.MotionDefined[id] = true;
    } else {
      // Dropping the selection keeps the lines after a bad MotionID from overwriting the motion
      // chosen before it.
      reader.currentMotionId = NoMotionSelected;
      if (report != nullptr) report->note(ReadNote::OutOfRange, key, value, id);
    }
    return true;
  }
  if (reader.currentMotionId < 0 || reader.currentMotionId >= MotionCount) {
    if (report != nullptr) report->note(ReadNote::NoTarget, key, value, 0);
    // The key is known even though its value is dropped, so true keeps the caller from adding an
    // UnknownKey note to the NoTarget one.
    return true;
  }
  applyMotionKey(c, c.MotionTable[reader.currentMotionId], *k, value, report);
  return true;
}

// Used only for the NoEquals note: a section marker holds no "=" either, but is not a mistake in
// the sheet.
bool isMarkerLine(const char* line) {
  for (const char* marker : {"[Chara]", "[/Chara]", "[Status]", "[/Status]", "[Motion]", "[/Motion]"})
    if (std::strstr(line, marker)) return true;
  return false;
}

}  // namespace

void parseCharaSheetLine(ReaderState& readers, ActorState& actors, const char* line, ReadReport* report) {
  if (line == nullptr) return;
  CharaSheetReader& reader = readers.charaReader;
  // Each marker is searched for anywhere in the line, and the closing one is tested second, so a
  // line with both leaves the section closed.
  if (std::strstr(line, "[Chara]")) reader.InChara = true;
  if (std::strstr(line, "[/Chara]")) reader.InChara = false;
  if (std::strstr(line, "[Status]")) reader.InStatus = true;
  if (std::strstr(line, "[/Status]")) reader.InStatus = false;
  if (std::strstr(line, "[Motion]")) reader.InMotion = true;
  if (std::strstr(line, "[/Motion]")) reader.InMotion = false;
  // The flags above are updated first, so a [Status] or [Motion] marker outside [Chara] still
  // counts once [Chara] opens.
  if (!reader.InChara) return;

  char key[KeyBytes];
  char value[ValueBytes];
  // Without an "=" neither buffer is written, so every use of key and value below depends on
  // hasValue.
  const bool hasValue = splitKeyValue(line, key, KeyBytes, value, ValueBytes);
  Chara& p = player(actors);
  bool known = false;
  if (reader.InStatus && hasValue) known = applyStatus(p, key, value, report);
  // With both sections open a key is offered to both tables. applyMotion stands before the "||" so
  // that it runs even when the status table already knew the key.
  if (reader.InMotion && hasValue) known = applyMotion(p, reader, key, value, report) || known;
  if (report == nullptr || (!reader.InStatus && !reader.InMotion)) return;
  if (!hasValue && line[0] != '\0' && !isMarkerLine(line)) report->note(ReadNote::NoEquals, "", line, 0);
  if (hasValue && !known) report->note(ReadNote::UnknownKey, key, value, 0);
}

void readCharaSheet(ReaderState& readers, ActorState& actors) {
  const int file = openFile("chara\\chara.dat");
  if (file == 0) {
    consolePrint("読み込みエラーCharax%d", 0);
    return;
  }
  // The bytes are parsed before closeFile, while the file they belong to is still open.
  readCharaSheetBytes(fileBytes(file), readers, actors);
  closeFile(file);
}

// The section flags and the selected motion are not reset here, so reading starts in whatever
// state the readers hold.
void readCharaSheetBytes(std::span<const unsigned char> bytes, ReaderState& readers, ActorState& actors,
                         ReadReport* report) {
  forEachGameLine<CharaSheetLineBytes>(bytes,
                                       [&](const char* line) { parseCharaSheetLine(readers, actors, line, report); });
}

void loadMotionSheet(Motion& motion) {
  // CellCount comes from the sheet and can be any int; the clamp limits the number of images asked
  // for, while the motion keeps its own CellCount.
  const int cells = clampInt(motion.CellCount, 0, AnimCellCount);
  loadDividedImage(motion.SheetFile, cells, cells, SheetRows, motion.CellWidth, motion.CellHeight, motion.Images);
  motion.ImagesRef = motion.Images;
}

// Has to run after the sheet is parsed, since parsing sets MotionDefined and the file name and
// cell sizes used here; motions without a MotionID line are skipped.
void loadMotionSheets(ActorState& actors) {
  Chara& p = player(actors);
  for (int id = 0; id < MotionCount; ++id)
    if (p.MotionDefined[id]) loadMotionSheet(p.MotionTable[id]);
}

}  // namespace tess
