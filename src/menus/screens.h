// The per-frame functions of the title menu, the magic screen, the pause menu with its
// confirmation dialog, and the configuration and status screens: each shapes its screen, notes
// it in `menus.shown` for the picture (view/menu_view.h), then tests the presses and acts.
#pragma once

namespace tess {

struct ActorState;
struct MenuState;
struct SharedState;

void runTitleMenu(MenuState& menus, SharedState& shared);
void runMagicScreen(MenuState& menus, SharedState& shared, ActorState& actors);
int countOccupiedSlots(const ActorState& actors);
int firstEmptySlot(const ActorState& actors);
void updateSlotButtons(MenuState& menus, ActorState& actors);
void updateMagicDescription(MenuState& menus, ActorState& actors);
void rearmMagicSlots(ActorState& actors);
void runPauseMenu(MenuState& menus, SharedState& shared);
void runConfirmDialog(MenuState& menus, SharedState& shared);
void runConfigScreen(MenuState& menus, SharedState& shared);
void runStatusScreen(MenuState& menus, SharedState& shared);

}  // namespace tess
