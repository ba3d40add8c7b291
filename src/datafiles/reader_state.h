// The data file readers' part of the one state record: their section flags and selectors (and
// the stage file's open block), kept for the whole run. The shell owns the instance
// (shell/world.h); `readers` is this part.
#pragma once

#include "stages/stage.h"

namespace tess {

struct CharaSheetReader {
  bool InChara, InStatus, InMotion;  // inside [Chara], [Status], [Motion]
  int currentMotionId;
};

struct EventFileReader {
  bool InEvent;
  int currentEventId;
  int currentStageId;
};

// The stage file's block being read: it replaces its definition only when it closes.
struct StageFileReader {
  bool InStage;
  bool numbered;  // the block gave a StageNumber from 0 to 9
  StageInfo block;
};

struct ReaderState {
  CharaSheetReader charaReader;
  EventFileReader eventReader;
  StageFileReader stageReader;
};


}  // namespace tess
