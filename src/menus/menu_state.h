// The menus' part of the one state record: the palette, the windows and panels of every
// screen, the magic screen's description, the dialog's sound flag and what the pass showed.
// The shell owns the instance (shell/world.h); `menus` is this part. No rule sees it.
#pragma once

#include "menus/widgets.h"

namespace tess {

enum PauseChildShown { ShownNoChild = 0, ShownConfig = 1, ShownStatus = 2, ShownDialog = 3 };

// The screens a pass showed, for its picture (view/menu_view.h): each screen is shaped before its
// press test and drawn as it stood then. The shell clears it at the start of every pass.
struct MenuShown {
  bool title;
  bool magic;
  bool pause;                   // the pause menu's window
  PauseChildShown pauseChild;  // the screen or dialog over it
  int musicLevel, effectLevel;  // the configuration's bars, before the press test moved them
};

struct MenuState {
  MenuPalette menuPalette;
  MenuWindow titleMenu;
  MenuWindow pauseMenu;
  MenuWindow confirmDialog;
  MenuWindow configMenu;
  MenuWindow magicMenu;
  MenuPanel statusPanel;
  const char* magicDescription;
  bool dialogSoundPlayed;
  MenuShown shown;
};


}  // namespace tess
