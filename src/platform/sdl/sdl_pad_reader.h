// The SDL faces' pad word: the keyboard and the first connected game controller, merged
// (sdl_pad_reader.cpp). The pump hands it SDL's events and the controllers' hot-plug; the window
// updates SDL's controllers through it. A key or button that went down while the window's layer
// showed the keys is the layer's until it is let go.
#pragma once

#include <SDL2/SDL.h>

#include <bitset>

namespace tess {

struct SdlPadReader {
  bool ownUpdates = false;  // the window: SDL's own update of its controllers is off
  SDL_GameController* controller = nullptr;
  SDL_JoystickID controllerId = -1;
  bool controllersStarted = false;
  Uint64 controllersLookedAt = 0;  // the last update of SDL's controllers (ticks)
  std::bitset<SDL_NUM_SCANCODES> swallowedKeys;  // went down for the layer; not the game's till up
  unsigned swallowedButtons = 0;
  // Keys and buttons that went down since the last pad read: a tap shorter than a frame still
  // shows in the next pad word.
  int tappedBits = 0;

  void start(bool window);
  void stop();
  void updateControllers();  // the window's pump, before it reads events
  void openFirstController();
  void controllerAdded(int deviceIndex);
  void controllerRemoved(SDL_JoystickID id);
  void noteKeyDown(SDL_Scancode key);
  void noteButtonDown(int button);
  // The state the pump last brought in, with the taps since the last read; reads no events.
  int word() const;
};

}  // namespace tess
