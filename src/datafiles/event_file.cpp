// The stage event file ("stage\event.dat"): [Event] blocks whose key = value lines choose a
// stage definition and an event slot and fill that slot's position and stage-change target.
// The reader's block flag and selectors live in readers.eventReader for the whole run.
#include "datafiles/event_file.h"

#include <cstring>

#include "core/sheet_values.h"
#include "datafiles/line_reads.h"
#include "datafiles/reader_state.h"
#include "datafiles/sheet_keys.h"
#include "platform/platform.h"
#include "stages/stage_state.h"

namespace tess {
namespace {

constexpr int ChangeStageItems = 3;  // column, row, stage

// The event the selectors name, or none when either selector lies outside the table: lines
// meant for an event that cannot exist are dropped rather than written into another one.
EventRecord* targetEvent(const ReaderState& readers, StageState& stages) {
  const EventFileReader& r = readers.eventReader;
  if (r.currentStageId < 0 || r.currentStageId >= StageDefinitionCount) return nullptr;
  if (r.currentEventId < 0 || r.currentEventId >= EventSlotCount) return nullptr;
  return &stages.stageDefinitions[r.currentStageId].Events[r.currentEventId];
}

int noteRange(const SheetKey& k, const char* value, int v, ReadReport* report) {
  if (report != nullptr && (v < k.low || v > k.high)) report->note(ReadNote::OutOfRange, k.name, value, v);
  return v;
}

void applyEventKey(ReaderState& readers, StageState& stages, const char* key, const char* value, ReadReport* report) {
  EventFileReader& r = readers.eventReader;
  const SheetKey* k = findSheetKey(eventKeys, eventKeyCount, key);
  if (k == nullptr) {
    if (report != nullptr) report->note(ReadNote::UnknownKey, key, value, 0);
    return;
  }
  if (std::strcmp(key, "EventID") == 0) {
    r.currentEventId = noteRange(*k, value, readInteger(value, key, report), report);
    return;
  }
  if (std::strcmp(key, "StageID") == 0) {
    r.currentStageId = noteRange(*k, value, readInteger(value, key, report), report);
    return;
  }
  EventRecord* e = targetEvent(readers, stages);
  if (e == nullptr) {
    if (report != nullptr) report->note(ReadNote::NoTarget, key, value, 0);
    return;
  }
  if (std::strcmp(key, "PosX") == 0) {
    e->PosX = readInteger(value, key, report);
  } else if (std::strcmp(key, "PosY") == 0) {
    e->PosY = readInteger(value, key, report);
  } else if (std::strcmp(key, "EventType_Move") == 0) {
    e->EventType_Move = noteRange(*k, value, readInteger(value, key, report), report) != 0;
  } else if (std::strcmp(key, "ChangeStage") == 0) {
    int items[ChangeStageItems];
    // A target needs all three numbers; a shorter list changes nothing.
    const int n = parseIntList(value, items, ChangeStageItems, report, key);
    if (n < ChangeStageItems) {
      if (report != nullptr) report->note(ReadNote::ShortList, key, value, n);
      return;
    }
    e->ChangeStageX = items[0];
    e->ChangeStageY = items[1];
    e->ChangeStageNumber = items[2];
  }
}

}  // namespace

void readEventFile(ReaderState& readers, StageState& stages) {
  const int file = openFile("stage\\event.dat");
  if (file == 0) {
    consolePrint("読み込みエラーEventx%d", 0);
    return;
  }
  readEventBytes(fileBytes(file), readers, stages);
  closeFile(file);
}

void readEventBytes(std::span<const unsigned char> bytes, ReaderState& readers, StageState& stages,
                    ReadReport* report) {
  forEachGameLine<EventLineBytes>(bytes, [&](const char* line) { parseEventLine(readers, stages, line, report); });
}

void parseEventLine(ReaderState& readers, StageState& stages, const char* line, ReadReport* report) {
  if (line == nullptr) return;
  EventFileReader& r = readers.eventReader;
  if (std::strstr(line, "[Event]") != nullptr) r.InEvent = true;
  if (std::strstr(line, "[/Event]") != nullptr) r.InEvent = false;
  if (!r.InEvent) return;
  char key[EventLineBytes];
  char value[EventLineBytes];
  if (!splitKeyValue(line, key, sizeof key, value, sizeof value)) {
    if (report != nullptr && line[0] != '\0' && !std::strstr(line, "[Event]") && !std::strstr(line, "[/Event]"))
      report->note(ReadNote::NoEquals, "", line, 0);
    return;
  }
  applyEventKey(readers, stages, key, value, report);
}

}  // namespace tess
