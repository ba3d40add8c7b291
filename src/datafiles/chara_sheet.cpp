// Placeholder until this concern is written.
#include "datafiles/chara_sheet.h"

namespace tess {

void readCharaSheet() {}
void parseCharaSheetLine(const char*) {}
void loadMotionSheets() {}
void loadMotionSheet(Motion&) {}

}  // namespace tess
