// The inside of the SDL faces, shared by their source files: the window or offscreen surface,
// frame pacing and the image table; the text cache (sdl_text_cache.h), the mixer (sdl_mixer.h)
// and the pad reader (sdl_pad_reader.h) are records of their own.
#pragma once

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <chrono>
#include <functional>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_draw_list.h"
#include "platform/sdl/sdl_mixer.h"
#include "platform/sdl/sdl_pad_reader.h"
#include "platform/sdl/sdl_text_cache.h"
#include "platform/sdl/sdl_window_presenter.h"
#include "platform/sdl/sprite_blit.h"
#include "platform/sdl/sprite_blit_held.h"
#include "platform/sdl/sdl_overlay.h"
#include "platform/sdl/sdl_present.h"
#include "platform/sdl/sdl_run_tools.h"

namespace tess {

constexpr int ScreenWidth = 640;
constexpr int ScreenHeight = 480;

// sdl_window_icon.cpp: the window's class name (the desktop file's StartupWMClass) and icon.
constexpr const char* WindowClass = "tessera";
void nameWindowClass();          // before the video subsystem starts
SDL_Surface* loadWindowIcon();   // the built-in icon, RGBA; nullptr if it cannot be decoded
void setWindowIcon(SDL_Window* window);

// One loaded image file, kept for the rest of the run: its pixels in the picture's own format
// for plain draws (and mirrored, made on the first mirrored plain draw), and with the transparent
// colour keyed out to alpha 0, which says what a transparent draw copies. Only a file whose own
// alpha lies between 0 and 0xFF somewhere is blended by SDL, through textures of the keyed pixels.
struct ImageSheet {
  std::string file;  // the game's path, as it was first asked for
  Uint32 key = 0;    // the transparent colour it was keyed with (0x00RRGGBB)
  SDL_Surface* plainPixels = nullptr;
  SDL_Surface* keyedPixels = nullptr;
  SDL_Surface* mirroredPixels = nullptr;  // nullptr until the sheet is first drawn mirrored and plain
  bool seeThrough = false;    // some pixel is not fully opaque
  bool partialAlpha = false;  // some pixel is neither fully opaque nor fully transparent
  SDL_Texture* keyed = nullptr;          // partialAlpha only
  SDL_Texture* mirroredKeyed = nullptr;  // partialAlpha only, from the first mirrored transparent draw
  int width = 0, height = 0;
};

// What an image handle draws: a rectangle of a sheet (sheet < 0: nothing). An opaque cell has
// no see-through pixel, so a transparent draw of it is a plain copy.
struct ImageCell {
  int sheet = -1;
  SDL_Rect rect{0, 0, 0, 0};
  bool opaque = false;
  int runs = -1;  // its runs in Impl::cellRuns, from its first transparent draw
};

// The runs a transparent draw of a cell copies (the part of it inside its sheet), each way round.
struct CellRuns {
  RunPicture straight, mirrored;
  bool haveStraight = false, haveMirrored = false;
};

// One way a sheet was cut, and the handles it gave: cells = 0 is the whole image.
struct ImageCut {
  int sheet = -1;
  int cells = 0, columns = 0, width = 0, height = 0;
  int firstHandle = 0;
};

// Drops what libraries print on stderr while it lives (their search for a display or a sound
// device); the game reports what matters itself. (sdl_quiet_stderr_posix.cpp; on Windows, where
// the libraries print nothing of the kind, it does nothing.)
class QuietStderr {
public:
  QuietStderr();
  ~QuietStderr();
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

private:
  int saved_ = -1;
};

// The picture's pixel format: 0x00RRGGBB words (RGB888), or on the web page the bytes R, G, B, 255
// its canvas takes as they are (ABGR8888, sdl_canvas_web.cpp). Draws go through the
// surface's format, so both give the same colours.
Uint32 pictureFormat();

struct SdlBackend::Impl {
  Mode mode;
  std::string dataRoot;
  bool started = false;
  bool presentsHeld = false;   // the page: presents wait for putHeldPicture()
  bool heldPicture = false;    // a present came while they were held

  // Both faces draw into the same 640 x 480 software picture with SDL's software renderer, so
  // the window shows, pixel for pixel, what the headless runner's screenshots show. The window
  // only presents that picture, scaled: copied into the window's framebuffer surface where the
  // only OpenGL renderer is a software one, else through a streaming texture of a GPU renderer.
  SDL_Renderer* renderer = nullptr;  // draws into `surface`
  SDL_Surface* surface = nullptr;    // the picture
  std::vector<Uint32> surfacePixels;  // its memory
  SDL_Window* window = nullptr;
  PresentPath presentPath = PresentPath::Gpu;
  bool presentChosen = false;              // known before the window opens: no probe to wait for
  RendererProbe rendererProbe;             // the OpenGL renderer's name, read aside
  bool presenterPending = false;           // the probe still runs; the first present chooses
  bool presenterFailed = false;            // neither way could present: the game ends
  WindowPresenter presenter;               // sdl_window_presenter.h
  ScaleMode scaleMode = ScaleMode::Fit;
  bool startFullscreen = false;
  SDL_Rect windowedPlace{0, 0, 0, 0};      // the window's place before F11 took it fullscreen
  // The window's own layer over the picture (sdl_overlay.h); never in Page mode.
  WindowLayer layer;
  bool layerOn = false;
  bool clean = false;                                  // the clean view
  std::function<bool(int&, int&)> lifeSource;          // the life bar's reading (window only)
  void readLife();                                     // into the layer, before it is drawn
  std::function<bool(LayerSprite&)> ghostSource;      // the ghost race's hero (window only)
  void readGhost();                                    // into the layer, before it is drawn (sdl_ghost.cpp)
  RunTools tools;                                      // timer, pad display, slow motion, pause
  void readRunTools();                                 // into the layer, before it is drawn

  // sdl_draw_list.cpp: the pass's draw calls, kept (the window's) and drawn when the picture is
  // needed, or not at all when the picture already holds what they draw.
  bool keepDraws = false;
  DrawList drawLists[2];
  int pendingList = 0;            // drawLists[pendingList]: the pass's so far; the other, the last drawn
  bool pictureHoldsList = false;  // the picture is exactly what the last drawn list draws
  bool pictureTouched = true;     // drawn into since the window last compared it with what it showed
  bool keepDraw(const DrawCall& call, const char* text = nullptr);  // false: draw it now
  void flushDraws();    // before the picture is read: the kept draws land, unless it holds them
  void letGoOfDraws();  // before images or fonts are let go: the kept draws land, and a list
                        // drawn before may draw another picture after
  void clearNow();
  void drawImageNow(int x, int y, int handle, int transparent, bool mirrored);
  void drawBoxNow(int x1, int y1, int x2, int y2, Colour colour);
  void drawTextNow(int x, int y, const char* text, Colour colour, int font);  // font -1: the default

  // What the window last showed, so that a pass showing the same presents nothing.
  std::vector<Uint32> shownPixels;
  LayerLook shownLook;
  bool showAgain = true;  // the window needs its picture again whatever it is
  std::int64_t windowPresents = 0;
  bool changedSinceShown();

  // message pump
  bool closed = false;
  bool minimised = false;
  bool hidden = false;
  bool hadFocus = false;
  bool focused = false;

  // pacing
  bool vsync = false;
  bool pacingFresh = true;
  PassSlots slots;  // the timer's slots, one pass's period apart at the chosen speed
  std::chrono::steady_clock::time_point lastPresent{};
  int fastPresents = 0;

  // images
  SDL_Color transparent{255, 0, 255, 255};
  std::vector<ImageSheet> sheets;
  std::vector<ImageCell> cells;  // handle h is cells[h - 1]
  std::vector<ImageCut> cuts;
  std::vector<CellRuns> cellRuns;

  SdlTextCache text;  // sdl_text_cache.h

  SdlMixer mixer;  // sdl_mixer.h

  SdlPadReader pad;  // sdl_pad_reader.h

  // sdl_video.cpp
  int startVideo();
  int createPicture(const char* program);
  int createWindow();
  int openWindow();
  void choosePresentPathEarly();
  int openPresenter();
  int openGpuPresenter();
  bool openFramebufferPresenter();
  int openPage();
  // the page's canvas (sdl_canvas_web.cpp in the browser)
  int openPageCanvas();
  void presentPage();
  void presentWindow();
  void stopVideo();
  void resetPacing();
  void pace();
  void chooseVsync();
  void toggleFullscreen();
  // The clear a frame starts with waits until a draw needs it, and an opaque picture over the
  // whole picture (a stage's background) until a draw other than an opaque one over it does
  // (sdl_video.cpp).
  bool clearPending = false;
  HeldBase heldBase;
  void settlePicture();  // before a draw or a read: queued copies, the held picture or the waiting clear land
  void coverPicture();   // before an opaque box over the whole picture: the clear and any held picture are dropped
  void holdBase(const PixelRows& source, int sx, int sy);  // an opaque draw over the whole picture
  void drawOpaque(const PixelRows& from, const BlitArea& area);  // kept over the held picture, or copied now
  // the layer's part of the pump (sdl_backend.cpp)
  bool replaying() const;
  bool redrawWhileStill = false;
  bool recordingFullSaid = false;  // the window needs the picture again while the game stands still
  // sdl_images.cpp
  int findSheet(const char* path) const;
  int addSheet(const char* path, SDL_Surface* loaded);
  int findCut(int sheet, int count, int columns, int w, int h) const;
  bool mirrorSheet(ImageSheet& sheet, bool keyedToo);
  const RunPicture* runsOf(ImageCell& cell, const SDL_Rect& inside, bool mirrored);
  PixelRows pictureRows() const;
  void freeImages();
  void freeFonts();  // the kept draws land first: they name the fonts
  // sdl_saves.cpp: what the player saves from the window (F9, F12) and the titles that say so
  PlaySession* session = nullptr;  // records the pad words, or replays them; may be null
  std::int64_t padReads = 0;       // passes that have read the pad, so presented a picture
  bool paced = true;
  bool titleTimed = false;
  Uint64 titleShownAt = 0;
  std::string plainTitle;
  bool encodePicture(std::vector<unsigned char>& png, std::string& why);
  void saveReplay();
  SavedFile saveScreenFile();
  void captureScreen();
  void showTitle(const std::string& text);
  void expireTitle();
  // sdl_files.cpp
  std::string pathOf(const char* gamePath) const;
  bool pathInto(const char* gamePath, char* out, std::size_t size) const;
};

// sdl_files.cpp: the folder part of a path with '/' separators ("." when it has none).
std::string folderOf(const std::string& path);

// Two game paths name the same file when they differ only in '\\' against '/'.
bool sameGamePath(const std::string& a, const char* b);

}  // namespace tess
