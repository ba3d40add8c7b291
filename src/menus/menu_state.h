// The menus' part of the one state record: the palette, the windows and panels of every
// screen, the magic screen's description and the dialog's sound flag. The shell owns the
// instance (shell/world.h); `menus` is this part. No rule sees it.
#pragma once

#include "menus/widgets.h"

namespace tess {

struct MenuState {
  MenuPalette menuPalette;
  MenuWindow titleMenu;
  MenuWindow pauseMenu;
  MenuWindow confirmDialog;
  MenuWindow configMenu;
  MenuWindow magicMenu;
  MenuPanel statusPanel;
  const char* magicDescription;
  int dialogSoundPlayed;
};


}  // namespace tess
