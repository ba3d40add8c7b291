// Placeholder until this concern is written.
#include "menus/screens.h"

namespace tess {

// Empty bodies, with 0 from the two int functions; the signatures differ from those in screens.h,
// so these define separate overloads.
void runTitleMenu() {}
void runMagicScreen() {}
int countOccupiedSlots() { return {}; }
int firstEmptySlot() { return {}; }
void updateSlotButtons() {}
void updateMagicDescription() {}
void rearmMagicSlots() {}
void runPauseMenu() {}
void runConfirmDialog() {}
void runConfigScreen() {}
void drawVolumeBar(int, int, int, int, int, int) {}
void runStatusScreen() {}

}  // namespace tess
