// The picture: the 640 x 480 software surface both faces draw into, and the window that shows it
// (opened here, with a fullscreen toggle; its presenter, sdl_window_presenter.h, scales the
// picture into it); clear, present and the 60-per-second pacing (vsync on a 60 Hz display with a
// GPU renderer, a precise timer otherwise), and reading pixels.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <thread>

#include "platform/sdl/sdl_internal.h"

namespace tess {
namespace {

using Clock = std::chrono::steady_clock;
constexpr auto FramePeriod = std::chrono::nanoseconds(1'000'000'000 / 60);
// Displays whose refresh rate rounds to one of these pace the game by vsync alone.
constexpr int LowestVsyncRate = 59;
constexpr int HighestVsyncRate = 61;
// Presents that come back this much faster than a frame mean vsync is not really waiting...
constexpr double FastPresentShare = 0.8;
// ...and after this many of them in a row the timer takes over.
constexpr int FastPresentLimit = 20;
// Video drivers that open no window anybody can see.
constexpr const char* InvisibleVideoDrivers[] = {"offscreen", "dummy", "evdev"};

}  // namespace

int SdlBackend::Impl::startVideo() {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  if (mode == Mode::Offscreen) {
    // No video subsystem: nothing here needs a display.
    if (SDL_Init(0) != 0) {
      std::fprintf(stderr, "tessera-sim: cannot start SDL: %s\n", SDL_GetError());
      return -1;
    }
    return createPicture("tessera-sim");
  }
  if (mode == Mode::Page) return openPage();

  // A windowed game leaves the desktop's compositor running.
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  choosePresentPathEarly();
  int videoStarted;
  {
    QuietStderr quiet;
    videoStarted = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }
  if (videoStarted != 0) {
    reportFatalError(std::string("cannot open a display: ") + SDL_GetError());
    return -1;
  }
  // With no display SDL falls back on drivers that show nothing; unless asked for by name,
  // that is no display at all.
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if (driver && (asked == nullptr || asked[0] == '\0')) {
    for (const char* invisible : InvisibleVideoDrivers)
      if (SDL_strcasecmp(driver, invisible) == 0) {
        reportFatalError("cannot open a display: no X11 or Wayland display found (is DISPLAY set?)");
        SDL_Quit();
        return -1;
      }
  }
  if (createPicture("tessera") != 0) return -1;
  return openWindow();
}

// The canvas of the web page: a window of the picture's own size that the page scales.
int SdlBackend::Impl::openPage() {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    reportFatalError(std::string("cannot reach the page's canvas: ") + SDL_GetError());
    return -1;
  }
  if (createPicture("tessera") != 0) return -1;
  return openPageCanvas();
}


// The 640 x 480 picture every draw goes into, and the software renderer that draws there.
int SdlBackend::Impl::createPicture(const char* program) {
  // Rows one pixel longer than the picture: SDL copies rows whose starts are all 16-byte
  // aligned with stores that bypass the cache, many times slower here than a plain copy.
  constexpr int RowPixels = ScreenWidth + 1;
  surfacePixels.assign(static_cast<std::size_t>(RowPixels) * ScreenHeight, 0);
  surface = SDL_CreateRGBSurfaceWithFormatFrom(surfacePixels.data(), ScreenWidth, ScreenHeight, 32,
                                               RowPixels * 4, pictureFormat());
  if (surface) renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) {
    if (mode == Mode::Offscreen)
      std::fprintf(stderr, "%s: cannot create the game's picture: %s\n", program, SDL_GetError());
    else
      reportFatalError(std::string("cannot create the game's picture: ") + SDL_GetError());
    stopVideo();
    SDL_Quit();
    return -1;
  }
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  clearPending = false;
  heldBase.drop();
  heldBase.forget();
  drawLists[0].reset();
  drawLists[1].reset();
  pictureHoldsList = false;
  pictureTouched = true;
  return 0;
}

// The window (or the page's canvas), without a renderer.
int SdlBackend::Impl::createWindow() {
  // The page's canvas keeps the picture's size; the page scales it.
  Uint32 flags = mode == Mode::Page ? 0 : SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  // A fullscreen window is made the desktop's size and place from the start: without a window
  // manager to do it, the window would keep the picture's size while SDL takes it for the screen's.
  SDL_Rect place{static_cast<int>(SDL_WINDOWPOS_CENTERED), static_cast<int>(SDL_WINDOWPOS_CENTERED), ScreenWidth,
                 ScreenHeight};
  if (startFullscreen && mode == Mode::Window) {
    flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Rect desktop{};
    if (SDL_GetDisplayBounds(0, &desktop) == 0 && desktop.w > 0 && desktop.h > 0) place = desktop;
  }
  window = SDL_CreateWindow("Tessera", place.x, place.y, place.w, place.h, flags);
  if (!window) {
    reportFatalError(std::string("cannot open the window: ") + SDL_GetError());
    stopVideo();
    SDL_Quit();
    return -1;
  }
  setWindowIcon(window);
  // No smaller than the picture, unless the desktop itself is.
  SDL_Rect desktop{0, 0, ScreenWidth, ScreenHeight};
  if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window)), &desktop) != 0 || desktop.w <= 0 || desktop.h <= 0)
    desktop = {0, 0, ScreenWidth, ScreenHeight};
  SDL_SetWindowMinimumSize(window, std::min(ScreenWidth, desktop.w), std::min(ScreenHeight, desktop.h));
  return 0;
}

// The way the window presents: as TESSERA_PRESENT says; the framebuffer where no GPU can be
// there; else as the renderer probe, started before SDL opens the display, finds.
void SdlBackend::Impl::choosePresentPathEarly() {
  const char* forced = SDL_getenv(PresentVariable);
  std::string why;
  presentChosen = forced && forcedPresentPath(forced, presentPath, why);
  if (!why.empty()) std::fprintf(stderr, "tessera: %s; choosing by the OpenGL renderer\n", why.c_str());
  if (presentChosen) return;
  // A video driver that shows nothing has no OpenGL worth asking about.
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if (asked)
    for (const char* invisible : InvisibleVideoDrivers)
      if (SDL_strcasecmp(asked, invisible) == 0) {
        presentPath = PresentPath::Framebuffer;
        presentChosen = true;
        return;
      }
  if (!RendererProbe::gpuDeviceSeen()) {
    presentPath = PresentPath::Framebuffer;
    presentChosen = true;
    return;
  }
  rendererProbe.start();
}

// The window and what presents in it: its framebuffer, or a renderer with the picture's texture.
int SdlBackend::Impl::openWindow() {
  if (createWindow() != 0) return -1;
  layerOn = mode == Mode::Window;
  // While the probe still reads the renderer, the game loads its data; the first present decides.
  if (!presentChosen && rendererProbe.running()) {
    presenterPending = true;
    return 0;
  }
  if (openPresenter() == 0) return 0;
  stopVideo();
  SDL_Quit();
  return -1;
}

// The framebuffer, where the choice is the framebuffer and SDL gives one, else the GPU renderer.
int SdlBackend::Impl::openPresenter() {
  presenterPending = false;
  if (!presentChosen) presentPath = presentPathFor(rendererProbe.finish());
  if (presentPath == PresentPath::Framebuffer && openFramebufferPresenter()) return 0;
  presentPath = PresentPath::Gpu;
  if (openGpuPresenter() == 0) return 0;
  presenterFailed = true;
  return -1;
}

// Whether the window would show anything new: the picture, the layer's look, or a window that
// needs its picture again (shown, exposed, resized, fullscreen). Keeps what it compared with; a
// picture nothing was drawn into since is not compared again. Nothing is allocated.
bool SdlBackend::Impl::changedSinceShown() {
  const std::size_t words = static_cast<std::size_t>(surface->pitch / 4) * static_cast<std::size_t>(surface->h);
  const auto* now = static_cast<const Uint32*>(surface->pixels);
  bool changed = showAgain || presenterPending || shownPixels.size() != words ||
                 (pictureTouched && std::memcmp(shownPixels.data(), now, words * 4) != 0);
  pictureTouched = false;
  if (layerOn) {
    readLife();
    readGhost();
    readRunTools();
    const LayerLook look = layer.look(SDL_GetTicks64());
    if (look != shownLook) {
      shownLook = look;
      changed = true;
    }
  }
  if (changed) shownPixels.assign(now, now + words);
  showAgain = false;
  return changed;
}

// SDL's own window surface, or a GPU renderer with the picture's texture; the pacing follows.
bool SdlBackend::Impl::openFramebufferPresenter() {
  if (!presenter.openFramebuffer(window)) return false;
  chooseVsync();
  return true;
}

int SdlBackend::Impl::openGpuPresenter() {
  if (presenter.openGpu(window) != 0) return -1;
  chooseVsync();
  return 0;
}

// Shows the finished picture in the window, scaled, and the layer over it.
void SdlBackend::Impl::presentWindow() {
  if (presenterPending && openPresenter() != 0) closed = true;  // the game ends at the next pump
  if (presenterFailed) return;
  ++windowPresents;
  SDL_RenderFlush(renderer);
  WindowLayer* over = layerOn ? &layer : nullptr;
  if (presenter.renderer) presenter.presentGpu(surface, scaleMode, over);
  else presenter.presentFramebuffer(window, surface, scaleMode, over);
}

void SdlBackend::Impl::stopVideo() {
  rendererProbe.abandon();
  presenterPending = presenterFailed = false;
  layer.release();
  layerOn = false;
  presenter.close();
  if (window) SDL_DestroyWindow(window);
  window = nullptr;
  if (renderer) SDL_DestroyRenderer(renderer);
  renderer = nullptr;
  if (surface) SDL_FreeSurface(surface);
  surface = nullptr;
  surfacePixels = {};
  heldBase.drop();
  heldBase.forget();
}

void SdlBackend::Impl::chooseVsync() {
  if (!window) return;
  if (!presenter.renderer) {
    // The framebuffer does not wait for the display; the timer paces it.
    vsync = false;
    resetPacing();
    return;
  }
  SDL_DisplayMode dm{};
  const int display = SDL_GetWindowDisplayIndex(window);
  const bool sixty = display >= 0 && SDL_GetCurrentDisplayMode(display, &dm) == 0 &&
                     dm.refresh_rate >= LowestVsyncRate && dm.refresh_rate <= HighestVsyncRate;
  vsync = sixty && SDL_RenderSetVSync(presenter.renderer, 1) == 0;
  if (!vsync) SDL_RenderSetVSync(presenter.renderer, 0);
  resetPacing();
}

void SdlBackend::Impl::resetPacing() {
  pacingFresh = true;
  slots.restart();
  fastPresents = 0;
}

// The timer: each present waits for its own slot, one pass's period (1/60 s at full speed, longer
// in slow motion) after the previous one; a present that comes more than a period late starts
// the slots afresh instead of hurrying to catch up (PassSlots, run_pacing.h).
void SdlBackend::Impl::pace() {
  if (!paced) return;
  const std::int64_t now = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
  const std::int64_t at = slots.slotFor(now, passPeriodNs(tools.pacing.speed));
  if (at > now) std::this_thread::sleep_until(Clock::time_point(std::chrono::nanoseconds(at)));
}

void SdlBackend::Impl::toggleFullscreen() {
  // On a page, the page itself answers the fullscreen keys and its button.
  if (!window || mode == Mode::Page) return;
  const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
  // The window takes the desktop's place and size itself, as it does when it opens in fullscreen,
  // and gets its own back on the way out.
  SDL_Rect desktop{};
  if (!full && SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window)), &desktop) == 0 && desktop.w > 0 &&
      desktop.h > 0) {
    SDL_GetWindowPosition(window, &windowedPlace.x, &windowedPlace.y);
    SDL_GetWindowSize(window, &windowedPlace.w, &windowedPlace.h);
    SDL_SetWindowPosition(window, desktop.x, desktop.y);
    SDL_SetWindowSize(window, desktop.w, desktop.h);
  }
  const int failed = SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  if (full && failed == 0 && windowedPlace.w > 0) {
    SDL_SetWindowSize(window, windowedPlace.w, windowedPlace.h);
    SDL_SetWindowPosition(window, windowedPlace.x, windowedPlace.y);
  }
  showAgain = true;
  if (failed != 0) {
    const std::string why = SDL_GetError();
    showTitle(std::string(full ? "Cannot leave fullscreen: " : "Cannot go fullscreen: ") + why);
    std::fprintf(stderr, "tessera: %s fullscreen: %s\n", full ? "cannot leave" : "cannot go", why.c_str());
  }
  resetPacing();
}

// The clear waits for the next draw: a play frame's first draw is an opaque picture over the
// whole screen, and a clear under it would be wasted (drawImage and drawBox cancel it then).
void SdlBackend::Impl::clearNow() {
  clearPending = true;
  heldBase.drop();
}

// What was asked for so far lands in the picture: the renderer's queued copies, then the held
// picture with the opaque draws kept over it, or else the waiting clear. Every draw into the
// picture after it tells the held picture where it drew (HeldBase::drawnOver), so that a next
// frame over the same stage lands only there. SDL fills
// large areas with stores that bypass the cache, which costs the picture most of its frame;
// black is all zero bytes, so a plain memset does it.
void SdlBackend::Impl::settlePicture() {
  SDL_RenderFlush(renderer);
  if (heldBase.held()) {
    heldBase.land(pictureRows());
    return;
  }
  if (!clearPending) return;
  clearPending = false;
  heldBase.forget();
  std::memset(surface->pixels, 0, static_cast<std::size_t>(surface->pitch) * surface->h);
}

// An opaque box over every pixel of the picture is about to come: what waited under it is dropped.
void SdlBackend::Impl::coverPicture() {
  SDL_RenderFlush(renderer);
  clearPending = false;
  heldBase.drop();
}

// An opaque draw over every pixel of the picture: it replaces the waiting clear and whatever
// was held before, and waits itself. The stage's background is drawn this way, and the tiles
// over it wait with it, to land together row band by row band (HeldBase).
void SdlBackend::Impl::holdBase(const PixelRows& source, int sx, int sy) {
  SDL_RenderFlush(renderer);
  clearPending = false;
  heldBase.hold(source, sx, sy);
}

// An opaque draw of `area` over a held picture is kept to land with it (no renderer copy can
// be queued meanwhile: any draw that queues one landed the held picture first); anything else
// settles the picture and is copied at once.
void SdlBackend::Impl::drawOpaque(const PixelRows& from, const BlitArea& area) {
  if (heldBase.held() && heldBase.keep(from, area)) return;
  settlePicture();
  copyRows(from, area, pictureRows());
  heldBase.drawnOver(area);
}

void SdlBackend::holdPresents(bool on) {
  impl_->presentsHeld = on;
  if (!on) putHeldPicture();
}

// Nothing draws between a pass's present and the next pass, so the picture is still the one
// that pass presented.
void SdlBackend::putHeldPicture() {
  Impl& s = *impl_;
  if (!s.heldPicture) return;
  s.heldPicture = false;
  if (s.started && s.mode == Mode::Page) s.presentPage();
}

void SdlBackend::present() {
  Impl& s = *impl_;
  if (!s.started) return;
  s.flushDraws();
  s.settlePicture();
  if (s.mode == Mode::Offscreen) {
    SDL_RenderPresent(s.renderer);
    return;
  }
  if (s.mode == Mode::Page) {
    if (s.presentsHeld)
      s.heldPicture = true;
    else
      s.presentPage();
    return;
  }
  // A pass that shows what the window already shows (the title standing still) presents nothing;
  // the timer keeps its pace.
  if (!s.changedSinceShown()) {
    s.pace();
    return;
  }
  // Slow motion is the timer's: vsync alone would show every pass at the display's rate.
  if (!s.vsync || s.tools.pacing.slowed()) s.pace();
  s.presentWindow();
  if (s.vsync) {
    // A driver may accept vsync and not wait for it; then the timer paces instead.
    const auto now = Clock::now();
    const bool fast = !s.pacingFresh && now - s.lastPresent < FramePeriod * FastPresentShare;
    s.fastPresents = fast ? s.fastPresents + 1 : 0;
    s.pacingFresh = false;
    s.lastPresent = now;
    if (s.fastPresents >= FastPresentLimit) {
      SDL_RenderSetVSync(s.presenter.renderer, 0);
      s.vsync = false;
      s.resetPacing();
    }
  }
}

Colour SdlBackend::windowPixelAt(int x, int y) const {
  const Impl& s = *impl_;
  if (!s.started || !s.window || s.presentPath != PresentPath::Framebuffer || s.presenterPending || s.presenterFailed ||
      s.mode != Mode::Window)
    return 0;
  SDL_Surface* out = SDL_GetWindowSurface(s.window);
  if (!out || x < 0 || y < 0 || x >= out->w || y >= out->h || out->format->BytesPerPixel != 4) return 0;
  const auto* row = static_cast<const unsigned char*>(out->pixels) + static_cast<std::size_t>(y) * out->pitch;
  Uint32 p = 0;
  std::memcpy(&p, row + static_cast<std::size_t>(x) * 4, 4);
  Uint8 r = 0, g = 0, b = 0;
  SDL_GetRGB(p, out->format, &r, &g, &b);
  return (static_cast<Colour>(r) << 16) | (static_cast<Colour>(g) << 8) | b;
}

Colour SdlBackend::pixelAt(int x, int y) const {
  Impl& s = *impl_;  // kept draws and a waiting clear land before the read
  if (!s.started || !s.surface || x < 0 || y < 0 || x >= ScreenWidth || y >= ScreenHeight) return 0;
  s.flushDraws();
  s.settlePicture();
  const auto* row = static_cast<const unsigned char*>(s.surface->pixels) + static_cast<std::size_t>(y) * s.surface->pitch;
  Uint32 p = 0;
  std::memcpy(&p, row + static_cast<std::size_t>(x) * 4, 4);
  Uint8 r = 0, g = 0, b = 0;
  SDL_GetRGB(p, s.surface->format, &r, &g, &b);
  return (static_cast<Colour>(r) << 16) | (static_cast<Colour>(g) << 8) | b;
}

std::uint64_t SdlBackend::pictureDigest() const {
  Impl& s = *impl_;
  if (!s.started || !s.surface) return 0;
  s.flushDraws();
  s.settlePicture();
  std::uint64_t h = 14695981039346656037ull;  // FNV-1a over the rows' pixel words
  for (int y = 0; y < ScreenHeight; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const unsigned char*>(s.surface->pixels) +
                                                      static_cast<std::size_t>(y) * s.surface->pitch);
    for (int x = 0; x < ScreenWidth; ++x) h = (h ^ row[x]) * 1099511628211ull;
  }
  return h;
}

}  // namespace tess
