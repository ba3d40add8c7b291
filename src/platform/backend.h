// What a face of the platform (SDL window, SDL offscreen, recording fake) supplies.
// The shared platform code forwards the game's calls here and keeps the console,
// the open files and the text conversion itself.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace tess {

class Backend {
public:
  virtual ~Backend() = default;

  virtual void setWindowedMode() {}
  virtual int startUp() = 0;
  virtual void shutDown() = 0;
  virtual int pumpMessages() = 0;
  virtual void selectBackBuffer() {}
  virtual void clear() = 0;
  virtual void present() = 0;  // after the console has been painted

  // Lets go of every image, font and sound (releaseLoadedData); a face that keeps none has nothing to do.
  virtual void releaseLoaded() {}

  virtual void setTransparentColour(int r, int g, int b) = 0;
  virtual int loadImage(const char* path) = 0;
  virtual void loadDividedImage(const char* path, int count, int columns, int rows, int w, int h,
                                int* handles) = 0;
  virtual void drawImage(int x, int y, int handle, int transparent, bool mirrored) = 0;
  virtual void drawBox(int x1, int y1, int x2, int y2, Colour colour) = 0;
  virtual bool cleanView() const { return false; }

  virtual void setDefaultFontSize(int size) = 0;
  virtual int createFont(int pixelSize, int thickness) = 0;
  // font < 0: the default font. text is UTF-8 and never empty.
  virtual void drawText(int x, int y, const char* text, Colour colour, int font) = 0;

  virtual int loadSound(const char* path) = 0;
  virtual void playSound(int handle, int mode) = 0;
  virtual void setSoundVolume(int volume, int handle) = 0;

  virtual int readPad() = 0;

  // Reads a whole data file; false when it cannot be opened.
  virtual bool readFile(const char* path, std::vector<unsigned char>& bytes) = 0;
};

// Makes `backend` the platform of every later call and forgets open files and console lines.
void installBackend(Backend* backend);
Backend* installedBackend();


// legacyToUtf8 as it runs where the C library has no CP932 (the browser's): plain Shift-JIS
// with CP932's own code points, so that a desktop test can hold it to the CP932 one. -1 when
// this C library has no plain Shift-JIS either.
int legacyToUtf8ByShiftJis(const char* text, char* out, int outSize);

// Joins a game path onto a root folder: backslashes become '/', relative paths go under root.
std::string resolveDataPath(const std::string& root, const char* gamePath);
// The same into `out` (`size` bytes), with no memory of its own, a path starting with '\\' taken
// as absolute too; false when it does not fit.
bool dataPathInto(const std::string& root, const char* gamePath, char* out, std::size_t size);

}  // namespace tess
