// The SDL faces' life cycle and message pump: start-up and shut-down of every SDL piece, and
// the one place where SDL events are read (window close, focus, minimise, fullscreen keys,
// controller hot-plug, a lost audio device, F5, F9 and F12). While the window is inactive the
// pump waits.
#include <SDL2/SDL_image.h>

#include "platform/replay/play_session.h"
#include "platform/sdl/sdl_internal.h"

namespace tess {

SdlBackend::SdlBackend(Mode mode, std::string dataRoot) : impl_(new Impl) {
  impl_->mode = mode;
  impl_->dataRoot = std::move(dataRoot);
}

SdlBackend::~SdlBackend() {
  shutDown();
  delete impl_;
}

void SdlBackend::setRasterise(bool on) { impl_->rasterise = impl_->mode != Mode::Offscreen || on; }

void SdlBackend::setWindowedMode() {}

int SdlBackend::startUp() {
  Impl& s = *impl_;
  if (s.started) return 0;
  if (s.mode == Mode::Window) nameWindowClass();
  if (s.startVideo() != 0) return -1;
  IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
  TTF_Init();
  s.lookUpFontFile();
  if (s.mode != Mode::Offscreen) {
    s.startAudio();
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) s.openFirstController();
  }
  s.closed = false;
  s.started = true;
  setDefaultFontSize(s.defaultSize);
  s.resetPacing();
  return 0;
}

void SdlBackend::shutDown() {
  Impl& s = *impl_;
  if (!s.started) return;
  s.started = false;
  s.stopAudio();
  if (s.controller) SDL_GameControllerClose(s.controller);
  s.controller = nullptr;
  s.controllerId = -1;
  s.freeFonts();
  s.freeImages();
  TTF_Quit();
  IMG_Quit();
  s.stopVideo();
  SDL_Quit();
}

namespace {

bool isInactive(const SdlBackend::Impl& s) { return s.minimised || s.hidden || (s.hadFocus && !s.focused); }

void handleEvent(SdlBackend::Impl& s, const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT: s.closed = true; break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE: s.closed = true; break;
        case SDL_WINDOWEVENT_MINIMIZED: s.minimised = true; break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: s.minimised = false; break;
        case SDL_WINDOWEVENT_HIDDEN: s.hidden = true; break;
        case SDL_WINDOWEVENT_SHOWN: s.hidden = false; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: s.hadFocus = s.focused = true; break;
        case SDL_WINDOWEVENT_FOCUS_LOST: s.focused = false; break;
        case SDL_WINDOWEVENT_DISPLAY_CHANGED: s.chooseVsync(); break;
        default: break;
      }
      break;
    case SDL_KEYDOWN: {
      if (e.key.repeat) break;
      s.noteKeyDown(e.key.keysym.scancode);
      const SDL_Keycode k = e.key.keysym.sym;
      const bool altEnter = (k == SDLK_RETURN || k == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT) != 0;
      if (k == SDLK_F11 || altEnter) s.toggleFullscreen();
      if (k == SDLK_F5 && s.session) s.session->requestReload();
      if (k == SDLK_F9) s.saveReplay();
      if (k == SDLK_F12) s.captureScreen();
      break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
      if (s.controller && e.cbutton.which == s.controllerId) s.noteButtonDown(e.cbutton.button);
      break;
    case SDL_CONTROLLERDEVICEADDED: s.controllerAdded(e.cdevice.which); break;
    case SDL_CONTROLLERDEVICEREMOVED: s.controllerRemoved(e.cdevice.which); break;
    case SDL_AUDIODEVICEREMOVED:
      // The mixer's device is the only playback device the game opens.
      if (!e.adevice.iscapture) s.audioLost = true;
      break;
    default: break;
  }
}

}  // namespace

int SdlBackend::pumpMessages() {
  Impl& s = *impl_;
  if (!s.started || s.mode == Mode::Offscreen) return s.closed ? 1 : 0;
  SDL_Event e;
  while (SDL_PollEvent(&e)) handleEvent(s, e);
  s.expireTitle();
  if (s.mode == Mode::Page) {
    // The browser runs no animation frames for a hidden page; its sound pauses meanwhile.
    s.pauseAudio(s.hidden || s.minimised);
    return s.closed ? 1 : 0;
  }
  if (isInactive(s) && !s.closed) {
    // The game stands still: no pass runs, the sound pauses, and on return the pacing
    // starts afresh so that no frames are made up for the time spent waiting.
    s.pauseAudio(true);
    while (isInactive(s) && !s.closed) {
      if (SDL_WaitEvent(&e)) {
        handleEvent(s, e);
        while (SDL_PollEvent(&e)) handleEvent(s, e);
      } else {
        SDL_Delay(10);
      }
    }
    s.pauseAudio(false);
    s.resetPacing();
  }
  return s.closed ? 1 : 0;
}

void SdlBackend::selectBackBuffer() {}

int SdlBackend::readPad() {
  if (!impl_->started) return 0;
  int word = impl_->padWord();
  impl_->tappedBits = 0;
  ++impl_->padReads;
  if (impl_->session) word = impl_->session->padWord(word);
  return word;
}

void SdlBackend::showTitleMessage(const std::string& text) { impl_->showTitle(text); }

}  // namespace tess
