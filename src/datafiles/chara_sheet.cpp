// Placeholder until this concern is written.
#include "datafiles/chara_sheet.h"

namespace tess {

void readCharaSheet() {}
void parseCharaSheetLine(const char*) {}
void loadMotionSheets() {}
void loadMotionSheet(Motion&) {}
int parseDecimal(const char*) { return {}; }

}  // namespace tess
