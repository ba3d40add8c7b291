// The page's canvas on Windows, as on Linux (sdl_canvas_posix.cpp): no browser, so the page is a
// plain window, and the picture is in the window's own format.
#include "platform/sdl/sdl_internal.h"

namespace tess {

int SdlBackend::Impl::openPageCanvas() { return openWindow(); }
void SdlBackend::Impl::presentPage() { presentWindow(); }
Uint32 pictureFormat() { return SDL_PIXELFORMAT_RGB888; }

}  // namespace tess
