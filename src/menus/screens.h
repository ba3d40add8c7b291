// The per-frame functions of the title menu, the magic screen, the pause menu with its
// confirmation dialog, and the configuration and status screens.
#pragma once

namespace tess {

void runTitleMenu();
void runMagicScreen();
int countOccupiedSlots();
int firstEmptySlot();
void updateSlotButtons();
void updateMagicDescription();
void rearmMagicSlots();
void runPauseMenu();
void runConfirmDialog();
void runConfigScreen();
void drawVolumeBar(int x, int y, int w, int h, int level, int segments);
void runStatusScreen();

}  // namespace tess
