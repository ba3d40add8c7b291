// The picture: the 640 x 480 software surface both faces draw into, and the window that shows it
// with integer scaling and a fullscreen toggle; clear, present and the 60-per-second pacing
// (vsync on a 60 Hz display, a precise timer otherwise), and reading pixels of the picture.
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

#ifndef __EMSCRIPTEN__
// Off the web (platform/web/page_canvas.cpp is the browser's) the page is a plain window.
int SdlBackend::Impl::openPageCanvas() { return openWindow(); }
void SdlBackend::Impl::presentPage() { presentWindow(); }
#endif

// The 640 x 480 picture every draw goes into, and the software renderer that draws there.
int SdlBackend::Impl::createPicture(const char* program) {
  // Rows one pixel longer than the picture: SDL copies rows whose starts are all 16-byte
  // aligned with stores that bypass the cache, many times slower here than a plain copy.
  constexpr int RowPixels = ScreenWidth + 1;
  surfacePixels.assign(static_cast<std::size_t>(RowPixels) * ScreenHeight, 0);
  surface = SDL_CreateRGBSurfaceWithFormatFrom(surfacePixels.data(), ScreenWidth, ScreenHeight, 32,
                                               RowPixels * 4, SDL_PIXELFORMAT_RGB888);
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
  return 0;
}

// The window (or the page's canvas), without a renderer.
int SdlBackend::Impl::createWindow() {
  // The page's canvas keeps the picture's size; the page scales it.
  const Uint32 flags = mode == Mode::Page ? 0 : SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  window = SDL_CreateWindow("Tessera", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, ScreenWidth, ScreenHeight,
                            flags);
  if (!window) {
    reportFatalError(std::string("cannot open the window: ") + SDL_GetError());
    stopVideo();
    SDL_Quit();
    return -1;
  }
  setWindowIcon(window);
  SDL_SetWindowMinimumSize(window, ScreenWidth, ScreenHeight);
  return 0;
}

// The window, its renderer and the texture the picture is shown through.
int SdlBackend::Impl::openWindow() {
  if (createWindow() != 0) return -1;
  windowRenderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  if (!windowRenderer) windowRenderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (windowRenderer)
    windowPicture = SDL_CreateTexture(windowRenderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                      ScreenWidth, ScreenHeight);
  if (!windowPicture) {
    reportFatalError(std::string("cannot create a renderer for the window: ") + SDL_GetError());
    stopVideo();
    SDL_Quit();
    return -1;
  }
  // The logical size scales by the renderer's output size in pixels, so a HiDPI display
  // gets whole device pixels per game pixel; the rest of the window is black border.
  SDL_RenderSetLogicalSize(windowRenderer, ScreenWidth, ScreenHeight);
  SDL_RenderSetIntegerScale(windowRenderer, SDL_TRUE);
  chooseVsync();
  SDL_SetRenderDrawColor(windowRenderer, 0, 0, 0, 255);
  SDL_RenderClear(windowRenderer);
  return 0;
}

// Shows the finished picture in the window, scaled in whole steps.
void SdlBackend::Impl::presentWindow() {
  SDL_RenderFlush(renderer);
  SDL_UpdateTexture(windowPicture, nullptr, surface->pixels, surface->pitch);
  SDL_RenderClear(windowRenderer);
  SDL_RenderCopy(windowRenderer, windowPicture, nullptr, nullptr);
  SDL_RenderPresent(windowRenderer);
}

void SdlBackend::Impl::stopVideo() {
  if (windowPicture) SDL_DestroyTexture(windowPicture);
  windowPicture = nullptr;
  if (windowRenderer) SDL_DestroyRenderer(windowRenderer);
  windowRenderer = nullptr;
  if (window) SDL_DestroyWindow(window);
  window = nullptr;
  if (renderer) SDL_DestroyRenderer(renderer);
  renderer = nullptr;
  if (surface) SDL_FreeSurface(surface);
  surface = nullptr;
  surfacePixels = {};
}

void SdlBackend::Impl::chooseVsync() {
  if (!window || !windowRenderer) return;
  SDL_DisplayMode dm{};
  const int display = SDL_GetWindowDisplayIndex(window);
  const bool sixty = display >= 0 && SDL_GetCurrentDisplayMode(display, &dm) == 0 &&
                     dm.refresh_rate >= LowestVsyncRate && dm.refresh_rate <= HighestVsyncRate;
  vsync = sixty && SDL_RenderSetVSync(windowRenderer, 1) == 0;
  if (!vsync) SDL_RenderSetVSync(windowRenderer, 0);
  resetPacing();
}

void SdlBackend::Impl::resetPacing() {
  pacingFresh = true;
  fastPresents = 0;
}

// The timer: each present waits for its own slot, 1/60 s after the previous one. A present
// that comes more than a frame late starts the slots afresh instead of hurrying to catch up.
void SdlBackend::Impl::pace() {
  if (!paced) return;
  const auto now = Clock::now();
  if (pacingFresh) {
    pacingFresh = false;
    nextFrame = now;
  }
  if (nextFrame > now)
    std::this_thread::sleep_until(nextFrame);
  else if (now - nextFrame > FramePeriod)
    nextFrame = now;
  nextFrame += FramePeriod;
}

void SdlBackend::Impl::toggleFullscreen() {
  // On a page, the page itself answers the fullscreen keys and its button.
  if (!window || mode == Mode::Page) return;
  const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
  SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  resetPacing();
}

void SdlBackend::clear() {
  Impl& s = *impl_;
  if (!s.started || !s.rasterise) return;
  // SDL fills large areas with stores that bypass the cache, which costs the picture most of
  // its frame; black is all zero bytes, so a plain memset does it.
  SDL_RenderFlush(s.renderer);
  std::memset(s.surface->pixels, 0, static_cast<std::size_t>(s.surface->pitch) * s.surface->h);
}

void SdlBackend::present() {
  Impl& s = *impl_;
  if (!s.started) return;
  if (s.mode == Mode::Offscreen) {
    if (s.rasterise) SDL_RenderPresent(s.renderer);
    return;
  }
  if (s.mode == Mode::Page) {
    s.presentPage();
    return;
  }
  if (!s.vsync) s.pace();
  s.presentWindow();
  if (s.vsync) {
    // A driver may accept vsync and not wait for it; then the timer paces instead.
    const auto now = Clock::now();
    const bool fast = !s.pacingFresh && now - s.lastPresent < FramePeriod * FastPresentShare;
    s.fastPresents = fast ? s.fastPresents + 1 : 0;
    s.pacingFresh = false;
    s.lastPresent = now;
    if (s.fastPresents >= FastPresentLimit) {
      SDL_RenderSetVSync(s.windowRenderer, 0);
      s.vsync = false;
      s.resetPacing();
    }
  }
}

Colour SdlBackend::pixelAt(int x, int y) const {
  const Impl& s = *impl_;
  if (!s.started || !s.surface || x < 0 || y < 0 || x >= ScreenWidth || y >= ScreenHeight) return 0;
  SDL_RenderFlush(s.renderer);
  const auto* row = static_cast<const unsigned char*>(s.surface->pixels) + static_cast<std::size_t>(y) * s.surface->pitch;
  Uint32 p = 0;
  std::memcpy(&p, row + static_cast<std::size_t>(x) * 4, 4);
  Uint8 r = 0, g = 0, b = 0;
  SDL_GetRGB(p, s.surface->format, &r, &g, &b);
  return (static_cast<Colour>(r) << 16) | (static_cast<Colour>(g) << 8) | b;
}

}  // namespace tess
