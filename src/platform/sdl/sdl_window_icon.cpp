// The window's identity on the desktop: the class name the desktop file's StartupWMClass
// names (so the menu entry, the dock and the window go together) and the icon, the 64 px
// desktop icon built into the program. Without them the game still runs.
#include <SDL2/SDL_image.h>

#include "platform/sdl/sdl_internal.h"

namespace tess {

// Made at build time from desktop/icons/hicolor/64x64/apps/tessera.png.
extern const unsigned char WindowIconPng[];
extern const std::size_t WindowIconPngSize;

void nameWindowClass() {
  // SDL 2.26 reads the class from these when its video starts; a user's own setting stands.
  SDL_setenv("SDL_VIDEO_X11_WMCLASS", WindowClass, 0);
  SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", WindowClass, 0);
}

SDL_Surface* loadWindowIcon() {
  SDL_RWops* bytes = SDL_RWFromConstMem(WindowIconPng, static_cast<int>(WindowIconPngSize));
  return bytes ? IMG_Load_RW(bytes, 1) : nullptr;
}

void setWindowIcon(SDL_Window* window) {
  SDL_Surface* icon = loadWindowIcon();
  if (!icon) return;
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

}  // namespace tess
