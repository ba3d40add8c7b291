// Key events pushed into SDL's queue, as the window face's pump reads them (tests that run the
// window on SDL's invisible video driver).
#pragma once

#include <SDL2/SDL.h>

namespace tess {

inline void pushKey(Uint32 type, SDL_Scancode code) {
  SDL_Event e{};
  e.type = type;
  e.key.type = type;
  e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.scancode = code;
  e.key.keysym.sym = SDL_GetKeyFromScancode(code);
  SDL_PushEvent(&e);
}

}  // namespace tess
