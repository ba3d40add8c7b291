// The SDL faces of the platform: a 640 x 480 software picture shown in a resizable window, on a
// web page's canvas, or offscreen with no window, no audio device and no pacing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/native_path.h"
#include "platform/sdl/sdl_present.h"
#include "platform/replay/user_files.h"

namespace tess {

class PlaySession;
struct RunTools;

// What the window's layer draws over the picture for the program: an image of this face (a
// handle it gave), at a place in the 640 x 480 picture, mirrored or not (a ghost race's hero).
struct LayerSprite {
  int handle = 0;
  int x = 0, y = 0;
  bool mirrored = false;
};

// The game's data folder, found from the executable's own path whatever the working folder:
// the first folder of exeFolder/data, exeFolder/../share/tessera and installedDataFolder
// that exists (the first when none does).
std::string findDataRoot(const std::string& exeFolder, const std::string& installedDataFolder);
std::string defaultDataRoot(const char* argv0);
// Whether `path` names a folder (sdl_files_posix.cpp, sdl_files_windows.cpp).
bool isFolder(const std::string& path);

// A fault that ends the window program before it plays: "tessera: <message>" on stderr, and on
// Windows, where a windowed program has no visible stderr, in a message box too.
void reportFatalError(const std::string& message);

class SdlBackend : public Backend {
public:
  // Page: the window is a web page's canvas. The page scales it, the browser's animation
  // frames pace the passes, and the pump never waits.
  enum class Mode { Window, Offscreen, Page };
  SdlBackend(Mode mode, std::string dataRoot);
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  // On, a pass's draw calls are kept and drawn when the picture is needed (the present, a pixel
  // read, images or fonts let go), and not at all when they are the calls the picture was last
  // drawn from, starting with a clear: the window's idle title then draws nothing. The pictures
  // are the same either way. On in the window, off elsewhere unless asked.
  void setKeptDraws(bool on);
  // Both faces: the 640 x 480 picture the last present showed, before any scaling.
  bool saveScreenshot(const std::string& pngPath);
  bool saveScreenshot(const std::string& pngPath, std::string& why);  // why: one line when false

  // Window only: the session records every pass's pad word for F9, or replays a file in place
  // of the keyboard and controller. F12 saves the picture just presented.
  void attachSession(PlaySession* session);
  // F12's file: the picture just presented, in the screenshot folder, named after the time and
  // the pass (the window saves it on the key; a web page asks for it).
  SavedFile saveScreenFile();
  // Off: no waiting between presents (tests of the window face).
  void setPaced(bool on);
  // Page only: while held, a present leaves the picture where it is and putHeldPicture() shows
  // the last one, so a browser frame that runs several passes puts one picture on the canvas.
  void holdPresents(bool on);
  void putHeldPicture();
  std::string windowTitle() const;
  // Window only: a message in the title for a few seconds, as F9 and F12 say what they saved.
  void showTitleMessage(const std::string& text);
  // Window only, before startUp: open in fullscreen (on the desktop's own mode).
  void setStartFullscreen(bool on);
  // Window only: fill the window keeping the picture's shape (the default), or whole steps only.
  // Pictures (F12, screenshots) stay 640 x 480 either way.
  void setScaleMode(ScaleMode mode);
  // What the window's layer shows now, one entry per line of text (empty off the window).
  std::vector<std::string> layerLines() const;
  // The clean view (--clean, F3 toggles it in the window and on the page): the play frame leaves
  // out its debug text and attack boxes, and the window's layer shows the life bar instead.
  void setCleanView(bool on);
  bool cleanView() const override;
  // Window only: where the layer's life bar reads the player's life; false: nothing to show
  // (not in play). Called as the window presents.
  void setLifeSource(std::function<bool(int& life, int& most)> source);
  // Window only: where the layer reads the ghost race's hero as each pass presents; false: none
  // to draw. It is drawn translucent over the scaled picture, never into the picture.
  void setGhostSource(std::function<bool(LayerSprite& sprite)> source);
  // Window only: the race's note at a door, in the layer for a few seconds.
  void showGhostNote(const std::string& text);
  // The cell an image handle draws, as w x h RGBA bytes into `rgba` (at most `capacity` bytes)
  // with the transparent colour at alpha 0 and the ghost's tint on the rest, for a page that
  // draws the ghost itself; false when the handle draws nothing or the cell does not fit.
  bool copyGhostCell(int handle, std::uint8_t* rgba, std::size_t capacity, int& w, int& h) const;
  // The runner's tools (window; the page keeps them for its own page around the canvas): the
  // timer the program feeds after every pass, the speed, pause and frame advance, and whether
  // the layer shows the timer and the pad display.
  RunTools& runTools();
  // How many times the window has shown a picture: a pass whose picture and layer are what the
  // window already shows presents nothing.
  std::int64_t windowPresents() const;
  // The colour (0x00RRGGBB) of one pixel of what the window shows, when it presents through its
  // framebuffer (layer and borders included); 0 outside it or on the GPU path.
  Colour windowPixelAt(int x, int y) const;
  // The colour (0x00RRGGBB) of one pixel of the last presented picture; 0 outside it.
  Colour pixelAt(int x, int y) const;
  // A digest of every pixel of the last presented picture: two pictures alike give one digest
  // (for tests that hold whole runs of pictures to each other).
  std::uint64_t pictureDigest() const;
  // The memory the image table holds (its records and the pixels of every kept picture).
  std::size_t imageTableBytes() const;
  // How many picture files, font faces (each one asked for, opened or not) and sounds are held now.
  struct Held {
    std::size_t pictures = 0, fonts = 0, sounds = 0;
    bool operator==(const Held&) const = default;
  };
  Held held() const;

  void setWindowedMode() override;
  int startUp() override;
  void shutDown() override;
  int pumpMessages() override;
  void selectBackBuffer() override;
  void clear() override;
  void present() override;
  void releaseLoaded() override;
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
