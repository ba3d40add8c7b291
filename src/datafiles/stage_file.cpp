// The stage file ("stage\stages.dat"): [Stage] blocks of key = value lines, each gathered into
// a fresh record and put in place of the definition its StageNumber names when the block
// closes. Values are kept inside the game's tables (sheet_keys.cpp); the open block lives in
// readers.stageReader.
#include "datafiles/stage_file.h"

#include <cstring>

#include "core/saturating_math.h"
#include "core/sheet_values.h"
#include "datafiles/line_reads.h"
#include "datafiles/reader_state.h"
#include "datafiles/sheet_keys.h"
#include "platform/platform.h"
#include "stages/stage_state.h"

namespace tess {
namespace {

constexpr int PlaceItems = 2;  // x, y

int keptInteger(const SheetKey& k, const char* value, ReadReport* report) {
  int v = readInteger(value, k.name, report);
  if (v >= k.low && v <= k.high) return v;
  if (k.rule == KeyRule::Clamped || k.rule == KeyRule::Place) v = clampInt(v, k.low, k.high);
  if (report != nullptr) report->note(ReadNote::OutOfRange, k.name, value, v);
  return v;
}

void storeText(char (&field)[StagePathBytes], const char* key, const char* value, ReadReport* report) {
  copyTextField(field, StagePathBytes, value);
  if (report != nullptr && std::strcmp(field, value) != 0)
    report->note(ReadNote::TextCut, key, value, static_cast<int>(std::strlen(field)));
}

// "X,Y": both numbers, each kept within the key's range; false for a shorter list.
bool readPlace(const SheetKey& k, const char* value, StagePlace& place, ReadReport* report) {
  int items[PlaceItems] = {};
  const int n = parseIntList(value, items, PlaceItems, report, k.name);
  if (n < PlaceItems) {
    if (report != nullptr) report->note(ReadNote::ShortList, k.name, value, n);
    return false;
  }
  for (int& v : items) {
    const int kept = clampInt(v, k.low, k.high);
    if (kept != v && report != nullptr) report->note(ReadNote::OutOfRange, k.name, value, kept);
    v = kept;
  }
  place = StagePlace{items[0], items[1]};
  return true;
}

void applyStageKey(StageFileReader& r, const char* key, const char* value, ReadReport* report) {
  const SheetKey* k = findSheetKey(stageKeys, stageKeyCount, key);
  if (k == nullptr) {
    if (report != nullptr) report->note(ReadNote::UnknownKey, key, value, 0);
    return;
  }
  StageInfo& b = r.block;
  if (k->stageText != nullptr) {
    storeText(b.*k->stageText, key, value, report);
  } else if (k->stageField == &StageInfo::StageNumber) {
    const int n = readInteger(value, key, report);
    r.numbered = n >= k->low && n <= k->high;
    if (!r.numbered && report != nullptr) report->note(ReadNote::OutOfRange, key, value, n);
    b.StageNumber = n;
  } else if (k->stageField != nullptr) {
    b.*k->stageField = keptInteger(*k, value, report);
  } else if (std::strcmp(key, "Boss") == 0) {
    if (readPlace(*k, value, b.BossPlace, report)) b.BossPlaced = true;
  } else if (std::strcmp(key, "Enemy") == 0) {
    StagePlace place{};
    if (!readPlace(*k, value, place, report)) return;
    // one line a slot, in slot order; lines past the last slot are dropped
    if (b.EnemyPlaceCount >= StageSlotCount) {
      if (report != nullptr) report->note(ReadNote::ExtraItems, key, value, StageSlotCount);
      return;
    }
    b.EnemyPlaces[clampInt(b.EnemyPlaceCount, 0, StageSlotCount - 1)] = place;
    ++b.EnemyPlaceCount;
  }
}

}  // namespace

void parseStageLine(ReaderState& readers, StageState& stages, const char* line, ReadReport* report) {
  if (line == nullptr) return;
  StageFileReader& r = readers.stageReader;
  const bool opens = std::strstr(line, "[Stage]") != nullptr;
  const bool closes = std::strstr(line, "[/Stage]") != nullptr;
  if (opens) {
    r.InStage = true;
    r.numbered = false;
    r.block = StageInfo{};
    // a block that names no warden's slot has no warden (BossIndex -1), Boss= line or not
    r.block.BossIndex = NoWardenSlot;
  }
  if (closes) {
    if (r.InStage && r.numbered && r.block.StageNumber >= 0 && r.block.StageNumber < StageDefinitionCount)
      stages.stageDefinitions[r.block.StageNumber] = r.block;
    r.InStage = false;
  }
  if (!r.InStage || opens || closes) return;
  char key[StageLineBytes];
  char value[StageLineBytes];
  if (!splitKeyValue(line, key, sizeof key, value, sizeof value)) {
    if (report != nullptr && line[0] != '\0') report->note(ReadNote::NoEquals, "", line, 0);
    return;
  }
  applyStageKey(r, key, value, report);
}

void readStageFile(ReaderState& readers, StageState& stages) {
  const int file = openFile("stage\\stages.dat");
  if (file == 0) return;  // optional: the built-in definitions stand
  readStageBytes(fileBytes(file), readers, stages);
  closeFile(file);
}

void readStageBytes(std::span<const unsigned char> bytes, ReaderState& readers, StageState& stages,
                    ReadReport* report) {
  forEachGameLine<StageLineBytes>(bytes, [&](const char* line) { parseStageLine(readers, stages, line, report); });
}

}  // namespace tess
