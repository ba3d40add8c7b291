// The SDL faces of the platform: a resizable window with a 640 x 480 logical picture, or
// an offscreen 640 x 480 software surface with no window, no audio device and no pacing.
#pragma once

#include <cstddef>
#include <string>

#include "platform/backend.h"

namespace tess {

// The "data" folder beside the executable, found from the executable's own path.
std::string defaultDataRoot(const char* argv0);

class SdlBackend : public Backend {
public:
  enum class Mode { Window, Offscreen };
  SdlBackend(Mode mode, std::string dataRoot);
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  // Offscreen only.
  void setRasterise(bool on);                       // off: draw calls go through, nothing is rasterised
  bool saveScreenshot(const std::string& pngPath);  // the picture the last present showed
  // The colour (0x00RRGGBB) of one pixel of the last presented offscreen picture; 0 outside it.
  Colour pixelAt(int x, int y) const;
  // The memory the image table holds (its records and the pixels of every kept picture).
  std::size_t imageTableBytes() const;

  void setWindowedMode() override;
  int startUp() override;
  void shutDown() override;
  int pumpMessages() override;
  void selectBackBuffer() override;
  void clear() override;
  void present() override;
  void setTransparentColour(int r, int g, int b) override;
  int loadImage(const char* path) override;
  void loadDividedImage(const char* path, int count, int columns, int rows, int w, int h, int* handles) override;
  void drawImage(int x, int y, int handle, int transparent, bool mirrored) override;
  void drawBox(int x1, int y1, int x2, int y2, Colour colour) override;
  void setDefaultFontSize(int size) override;
  int createFont(int pixelSize, int thickness) override;
  void drawText(int x, int y, const char* text, Colour colour, int font) override;
  int loadSound(const char* path) override;
  void playSound(int handle, int mode) override;
  void setSoundVolume(int volume, int handle) override;
  int readPad() override;
  bool readFile(const char* path, std::vector<unsigned char>& bytes) override;

  struct Impl;  // defined in sdl_internal.h, shared by the face's source files

private:
  Impl* impl_;
};

}  // namespace tess
