// The font file of the web page's face: there is no fontconfig in the browser, so the page
// bundles the Japanese face the desktop finds (IPAGothic), cut to the characters the game can
// show, and the face opens it by path.
#include "platform/sdl/sdl_text_cache.h"

namespace tess {

// Where the page's packed files put the font (see cmake/web_page.cmake).
constexpr const char* PageFontFile = "/fonts/page-font.ttf";

void SdlTextCache::lookUpFontFile() {
  if (fontLookedUp) return;
  fontLookedUp = true;
  fontFile = PageFontFile;
  fontIndex = 0;
}

}  // namespace tess
