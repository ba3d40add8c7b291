// The font file of the Windows faces: Windows has no fontconfig and no Japanese face the game can
// count on, so IPAGothic ships beside the programs (fonts\ipag.ttf), as the web page bundles it.
#include "platform/sdl/sdl_text_cache.h"
#include "platform/windows_paths.h"

namespace tess {

void SdlTextCache::lookUpFontFile() {
  if (fontLookedUp) return;
  fontLookedUp = true;
  fontFile = windows::programFolder() + "/fonts/ipag.ttf";
  fontIndex = 0;
}

}  // namespace tess
