// The font file of the desktop faces: fontconfig's match for a Japanese sans-serif, looked up
// once. (The web page's face opens the copy bundled with the page instead.)
#include <fontconfig/fontconfig.h>

#include "platform/sdl/sdl_text_cache.h"

namespace tess {
namespace {

constexpr const char* FontPattern = "sans-serif:lang=ja";

}  // namespace

void SdlTextCache::lookUpFontFile() {
  if (fontLookedUp) return;
  fontLookedUp = true;
  if (!FcInit()) return;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(FontPattern));
  if (!pattern) {
    FcFini();
    return;
  }
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  if (match) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
      fontFile = reinterpret_cast<const char*>(file);
    int index = 0;
    if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) fontIndex = index;
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  // The file name is kept as our own copy; fontconfig is not needed again.
  FcFini();
}

}  // namespace tess
