// The SDL faces' life cycle and message pump: start-up and shut-down of every SDL piece, and
// the one place where SDL events are read (window close, focus, minimise, fullscreen keys,
// controller hot-plug, a lost audio device, F3's clean view, F5, F9, F12 and the layer's F1). While the window is
// inactive, or the layer shows the keys, the pump waits and the game stands still.
#include <SDL2/SDL_image.h>

#include "platform/replay/play_session.h"
#include "platform/sdl/sdl_internal.h"

namespace tess {

SdlBackend::SdlBackend(Mode mode, std::string dataRoot) : impl_(new Impl) {
  impl_->mode = mode;
  impl_->dataRoot = std::move(dataRoot);
  impl_->keepDraws = mode == Mode::Window;
}

SdlBackend::~SdlBackend() {
  shutDown();
  delete impl_;
}

void SdlBackend::setWindowedMode() {}

void SdlBackend::setStartFullscreen(bool on) { impl_->startFullscreen = on; }

void SdlBackend::setScaleMode(ScaleMode mode) {
  impl_->scaleMode = mode;
  impl_->redrawWhileStill = impl_->showAgain = true;
}

void SdlBackend::setCleanView(bool on) {
  impl_->clean = on;
  impl_->redrawWhileStill = impl_->showAgain = true;
}

bool SdlBackend::cleanView() const { return impl_->clean; }

void SdlBackend::setLifeSource(std::function<bool(int& life, int& most)> source) { impl_->lifeSource = std::move(source); }

// The life bar shows in the clean view while the program says there is a life to show.
void SdlBackend::Impl::readLife() {
  int life = 0, most = 0;
  const bool on = clean && lifeSource && lifeSource(life, most);
  layer.setLife(on, life, most);
}

RunTools& SdlBackend::runTools() { return impl_->tools; }

// The timer and the pad word while they are shown, and what the pacing is doing.
void SdlBackend::Impl::readRunTools() {
  layer.setRunTools(tools.timerShown ? &tools.timer : nullptr, tools.padShown ? tools.padWord : -1, tools.pacing);
}

std::int64_t SdlBackend::windowPresents() const { return impl_->windowPresents; }

std::vector<std::string> SdlBackend::layerLines() const {
  return impl_->layerOn ? impl_->layer.lines(SDL_GetTicks64()) : std::vector<std::string>{};
}

int SdlBackend::startUp() {
  Impl& s = *impl_;
  if (s.started) return 0;
  if (s.mode == Mode::Window) nameWindowClass();
  if (s.startVideo() != 0) return -1;
  IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
  TTF_Init();
  s.text.lookUpFontFile();
  s.layer.setFont(s.text.fontFile, s.text.fontIndex);
  s.layer.start(SDL_GetTicks64());
  if (s.mode != Mode::Offscreen) {
    s.mixer.start();
    s.pad.start(s.mode == Mode::Window);
  }
  s.closed = false;
  s.started = true;
  setDefaultFontSize(s.text.defaultSize);
  s.resetPacing();
  return 0;
}

void SdlBackend::shutDown() {
  Impl& s = *impl_;
  if (!s.started) return;
  s.started = false;
  s.mixer.stop();
  s.pad.stop();
  s.freeFonts();
  s.freeImages();
  s.layer.release();
  TTF_Quit();
  IMG_Quit();
  s.stopVideo();
  SDL_Quit();
}

SdlBackend::Held SdlBackend::held() const {
  const Impl& s = *impl_;
  Held h;
  h.pictures = s.sheets.size();
  h.fonts = s.text.fonts.size() + (s.text.defaultFont.font != nullptr ? 1 : 0);
  h.sounds = s.mixer.sounds.size();
  return h;
}

// F5: the pictures, fonts and sounds closed as at shut-down, with the devices left open; the
// loads that follow read their files again.
void SdlBackend::releaseLoaded() {
  Impl& s = *impl_;
  if (!s.started) return;
  s.mixer.freeSounds();
  s.freeFonts();
  s.freeImages();
}

namespace {

// While the keys show, the pump wakes this often for the layer's messages to come and go.
constexpr int StillWakeMilliseconds = 100;

// A replay plays on in the background; only a minimised (or hidden) window stops it.
bool isInactive(const SdlBackend::Impl& s) {
  return s.minimised || s.hidden || (s.hadFocus && !s.focused && !s.replaying());
}
// Paused, the game stands still until a step lets one pass through.
bool pausedHere(const SdlBackend::Impl& s) { return s.tools.pacing.paused && !s.tools.pacing.stepWanted; }
bool standsStill(const SdlBackend::Impl& s) { return isInactive(s) || s.layer.keysShown() || pausedHere(s); }

void handleEvent(SdlBackend::Impl& s, const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT: s.closed = true; break;
    case SDL_WINDOWEVENT:
      s.showAgain = true;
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
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED: s.redrawWhileStill = true; break;
        default: break;
      }
      break;
    case SDL_KEYDOWN: {
      const SDL_Scancode code = e.key.keysym.scancode;
      if (code < 0 || code >= SDL_NUM_SCANCODES) break;
      if (s.layerOn && code == SDL_SCANCODE_F1) {
        if (!e.key.repeat) s.layer.showKeys(!s.layer.keysShown());
        s.redrawWhileStill = true;
        break;
      }
      if (s.layer.keysShown()) {
        // A key pressed while the keys show is the window's until it is let go; Escape closes.
        s.pad.swallowedKeys.set(code);
        if (code == SDL_SCANCODE_ESCAPE) {
          s.layer.showKeys(false);
          break;
        }
      }
      if (e.key.repeat) break;
      if (!s.pad.swallowedKeys.test(code)) s.pad.noteKeyDown(code);
      const SDL_Keycode k = e.key.keysym.sym;
      const bool altEnter = (k == SDLK_RETURN || k == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT) != 0;
      if (k == SDLK_F11 || altEnter) s.toggleFullscreen();
      if (k == SDLK_F3) {
        s.clean = !s.clean;
        s.showAgain = s.redrawWhileStill = true;
      }
      if (k == SDLK_F5 && s.session) s.session->requestReload();
      if (s.mode == SdlBackend::Mode::Window && runToolsKey(s.tools, k)) {
        s.readRunTools();
        s.resetPacing();  // a new speed, or play going on, keeps its pace from now
        s.showAgain = s.redrawWhileStill = true;
      }
      if (k == SDLK_F9) s.saveReplay();
      if (k == SDLK_F12) s.captureScreen();
      break;
    }
    case SDL_KEYUP:
      if (e.key.keysym.scancode >= 0 && e.key.keysym.scancode < SDL_NUM_SCANCODES)
        s.pad.swallowedKeys.reset(e.key.keysym.scancode);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
      if (!s.pad.controller || e.cbutton.which != s.pad.controllerId) break;
      if (e.cbutton.button >= 32) break;
      if (s.layer.keysShown()) s.pad.swallowedButtons |= 1u << e.cbutton.button;
      else if ((s.pad.swallowedButtons & (1u << e.cbutton.button)) == 0) s.pad.noteButtonDown(e.cbutton.button);
      break;
    case SDL_CONTROLLERBUTTONUP:
      if (s.pad.controller && e.cbutton.which == s.pad.controllerId && e.cbutton.button < 32)
        s.pad.swallowedButtons &= ~(1u << e.cbutton.button);
      break;
    case SDL_CONTROLLERDEVICEADDED: s.pad.controllerAdded(e.cdevice.which); break;
    case SDL_CONTROLLERDEVICEREMOVED: s.pad.controllerRemoved(e.cdevice.which); break;
    case SDL_AUDIODEVICEREMOVED:
      // The mixer's device is the only playback device the game opens.
      if (!e.adevice.iscapture) s.mixer.lost = true;
      break;
    default: break;
  }
}

}  // namespace

int SdlBackend::pumpMessages() {
  Impl& s = *impl_;
  if (!s.started || s.mode == Mode::Offscreen) return s.closed ? 1 : 0;
  SDL_Event e;
  s.pad.updateControllers();
  while (SDL_PollEvent(&e)) handleEvent(s, e);
  s.expireTitle();
  if (s.mode == Mode::Page) {
    // The browser runs no animation frames for a hidden page; its sound pauses meanwhile.
    s.mixer.pause(s.hidden || s.minimised);
    return s.closed ? 1 : 0;
  }
  if (standsStill(s) && !s.closed) {
    // The game stands still: no pass runs, the sound pauses, and on return the pacing
    // starts afresh so that no frames are made up for the time spent waiting. The last
    // picture is shown again when the window needs it or the layer changes.
    s.mixer.pause(true);
    s.redrawWhileStill = true;
    while (standsStill(s) && !s.closed) {
      if (s.redrawWhileStill && !s.minimised && !s.hidden && s.padReads > 0) s.presentWindow();
      s.redrawWhileStill = false;
      const bool timed = s.layer.keysShown() || pausedHere(s);
      const bool woke = timed ? SDL_WaitEventTimeout(&e, StillWakeMilliseconds) : SDL_WaitEvent(&e);
      if (woke) handleEvent(s, e);
      else if (!timed) SDL_Delay(10);
      // A controller's buttons pressed while the keys show are the window's, so they are read
      // at every wake.
      s.pad.updateControllers();
      while (SDL_PollEvent(&e)) handleEvent(s, e);
      s.expireTitle();
      if (s.layer.expire(SDL_GetTicks64())) s.redrawWhileStill = true;
    }
    s.mixer.pause(false);
    s.resetPacing();
    s.showAgain = true;
  }
  s.tools.pacing.takePass();  // a step waiting while paused is this pass
  return s.closed ? 1 : 0;
}

void SdlBackend::selectBackBuffer() {}

int SdlBackend::readPad() {
  if (!impl_->started) return 0;
  int word = impl_->mode == Mode::Offscreen ? 0 : impl_->pad.word();
  impl_->pad.tappedBits = 0;
  ++impl_->padReads;
  if (impl_->session) word = impl_->session->padWord(word);
  impl_->tools.padWord = word;
  if (impl_->layerOn && impl_->replaying()) impl_->layer.setReplay(impl_->session->passes(), impl_->session->replayLength());
  if (impl_->session && !impl_->recordingFullSaid && impl_->session->recorder().full()) {
    impl_->recordingFullSaid = true;
    impl_->showTitle("Recording full: F9 saves the first " + std::to_string(impl_->session->recorder().passes()) +
                     " passes");
  }
  return word;
}

void SdlBackend::showTitleMessage(const std::string& text) { impl_->showTitle(text); }

}  // namespace tess
