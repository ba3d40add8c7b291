// What the player saves from the window and how the title says so: F9 writes the replay of the
// run so far, F12 a PNG of the picture just presented (the same picture, and the same PNG
// encoding, as tessera-sim's screenshots, which are written here too).
#include <SDL2/SDL_image.h>

#include <cstdio>
#include <ctime>

#include "platform/replay/play_session.h"
#include "platform/replay/user_files.h"
#include "platform/sdl/sdl_internal.h"

namespace tess {
namespace {

// A message in the title stays this long.
constexpr Uint64 TitleMilliseconds = 2000;

// An SDL stream that appends whatever is written to a byte vector.
size_t appendBytes(SDL_RWops* rw, const void* data, size_t size, size_t count) {
  auto* bytes = static_cast<std::vector<unsigned char>*>(rw->hidden.unknown.data1);
  const auto* first = static_cast<const unsigned char*>(data);
  try {
    bytes->insert(bytes->end(), first, first + size * count);
  } catch (...) {
    return 0;
  }
  return count;
}

Sint64 sizeOfBytes(SDL_RWops* rw) {
  return static_cast<Sint64>(static_cast<std::vector<unsigned char>*>(rw->hidden.unknown.data1)->size());
}

Sint64 seekBytes(SDL_RWops* rw, Sint64 offset, int whence) {
  // Only "where am I" is answered: the stream only grows at its end.
  if (offset == 0 && whence != RW_SEEK_SET) return sizeOfBytes(rw);
  return SDL_SetError("a PNG being encoded cannot seek");
}

size_t readNothing(SDL_RWops*, void*, size_t, size_t) { return 0; }
int closeNothing(SDL_RWops*) { return 0; }

// The toasts name a saved file by its name; its folder is on stderr and in the README.
std::string fileNameOf(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

bool SdlBackend::Impl::encodePicture(std::vector<unsigned char>& png, std::string& why) {
  if (!started || !surface) {
    why = "there is no picture (nothing was drawn)";
    return false;
  }
  SDL_RenderFlush(renderer);
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGB24, 0);
  SDL_RWops* sink = rgb ? SDL_AllocRW() : nullptr;
  bool ok = false;
  if (sink) {
    sink->type = SDL_RWOPS_UNKNOWN;
    sink->size = sizeOfBytes;
    sink->seek = seekBytes;
    sink->read = readNothing;
    sink->write = appendBytes;
    sink->close = closeNothing;
    sink->hidden.unknown.data1 = &png;
    png.clear();
    ok = IMG_SavePNG_RW(rgb, sink, 0) == 0 && !png.empty();
    SDL_FreeRW(sink);
  }
  if (!ok) why = std::string("cannot encode the picture: ") + SDL_GetError();
  if (rgb) SDL_FreeSurface(rgb);
  return ok;
}

bool SdlBackend::saveScreenshot(const std::string& pngPath) {
  std::string why;
  return saveScreenshot(pngPath, why);
}

bool SdlBackend::saveScreenshot(const std::string& pngPath, std::string& why) {
  std::vector<unsigned char> png;
  return impl_->encodePicture(png, why) && replaceFile(pngPath, png.data(), png.size(), why);
}

void SdlBackend::attachSession(PlaySession* session) { impl_->session = session; }
bool SdlBackend::Impl::replaying() const { return session && session->replaying(); }

void SdlBackend::setPaced(bool on) { impl_->paced = on; }

std::string SdlBackend::windowTitle() const {
  const char* title = impl_->window ? SDL_GetWindowTitle(impl_->window) : nullptr;
  return title ? title : "";
}

void SdlBackend::Impl::showTitle(const std::string& text) {
  if (!window) return;
  if (!titleTimed) plainTitle = SDL_GetWindowTitle(window);
  SDL_SetWindowTitle(window, text.c_str());
  titleTimed = true;
  titleShownAt = SDL_GetTicks64();
  // Also in the window's layer, which shows in fullscreen too.
  if (layerOn) layer.showMessage(text, titleShownAt);
}

void SdlBackend::Impl::expireTitle() {
  if (!titleTimed || SDL_GetTicks64() - titleShownAt < TitleMilliseconds) return;
  titleTimed = false;
  if (window) SDL_SetWindowTitle(window, plainTitle.c_str());
}

void SdlBackend::Impl::saveReplay() {
  if (!session) {
    showTitle("Replay not saved: this run is not being recorded");
    std::fprintf(stderr, "tessera: F9 saves a replay, but this run is not being recorded\n");
    return;
  }
  const SavedFile saved = session->saveReplay(std::time(nullptr));
  if (saved.ok) {
    showTitle("Replay saved: " + fileNameOf(saved.path));
    std::fprintf(stderr, "tessera: replay saved to %s\n", nativePath(saved.path).c_str());
  } else {
    showTitle("Replay not saved: " + nativePath(saved.why));
    std::fprintf(stderr, "tessera: replay not saved: %s\n", nativePath(saved.why).c_str());
  }
}

SavedFile SdlBackend::Impl::saveScreenFile() {
  std::vector<unsigned char> png;
  SavedFile saved;
  if (padReads == 0) {
    saved.why = "no picture has been shown yet";
  } else if (encodePicture(png, saved.why)) {
    // The picture on show is the one the last pass presented; passes count from 0.
    const std::string stem = "tessera-" + fileStamp(std::time(nullptr)) + "-p" + std::to_string(padReads - 1);
    saved = saveNewFile(screenshotFolder(), stem, ".png", png.data(), png.size(), false);
  }
  return saved;
}

SavedFile SdlBackend::saveScreenFile() { return impl_->saveScreenFile(); }

void SdlBackend::Impl::captureScreen() {
  const SavedFile saved = saveScreenFile();
  if (saved.ok) {
    showTitle("Screenshot saved: " + fileNameOf(saved.path));
    std::fprintf(stderr, "tessera: screenshot saved to %s\n", nativePath(saved.path).c_str());
  } else {
    showTitle("Screenshot not saved: " + nativePath(saved.why));
    std::fprintf(stderr, "tessera: screenshot not saved: %s\n", nativePath(saved.why).c_str());
  }
}

}  // namespace tess
