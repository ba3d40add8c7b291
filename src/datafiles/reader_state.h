// The data file readers' part of the one state record: their section flags and selectors, kept
// for the whole run. The shell owns the instance (shell/world.h); `readers` is this part.
#pragma once

namespace tess {

struct CharaSheetReader {
  int InChara, InStatus, InMotion;
  int currentMotionId;
};

struct EventFileReader {
  int InEvent;
  int currentEventId;
  int currentStageId;
};

struct ReaderState {
  CharaSheetReader charaReader;
  EventFileReader eventReader;
};

extern ReaderState& readers;

}  // namespace tess
