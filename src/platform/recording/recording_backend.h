// The recording face of the platform for unit tests and benchmarks: every draw, sound and
// file call is listed, files come from memory (or from a real data folder), nothing is shown.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/backend.h"

namespace tess {

struct RecordedCall {
  std::string op;  // "image", "mirrored", "box", "text", "play", "volume", "loadImage", "loadDivided",
                   // "loadSound", "openFile", "createFont", "clear", "present", ...
  int x = 0, y = 0, x2 = 0, y2 = 0;
  int handle = 0;
  int flag = 0;       // transparency flag, play mode, font thickness
  Colour colour = 0;
  int font = 0;       // -1: the default font
  std::string text;   // drawn text (UTF-8) or the path of a load
};

class RecordingBackend : public Backend {
public:
  // Data files served by path exactly as the game writes it ("chara\\chara.dat").
  std::map<std::string, std::string> files;
  // When set, a path not in `files` is read from this folder instead.
  std::string dataRoot;
  // Pad words returned by successive readPad calls; the last one repeats, 0 when empty.
  std::vector<int> padWords;
  int pumpResult = 0;
  int startResult = 0;
  bool recording = true;  // benchmarks switch recording off
  bool clean = false;     // what cleanView() answers

  std::vector<RecordedCall> calls;

  // The calls of one kind, in order.
  std::vector<RecordedCall> callsOf(const std::string& op) const;
  // The calls recorded since the last clear() (one frame's drawing).
  std::vector<RecordedCall> frameCalls() const;
  void forget() { calls.clear(); }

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
  bool cleanView() const override { return clean; }
  void setDefaultFontSize(int size) override;
  int createFont(int pixelSize, int thickness) override;
  void drawText(int x, int y, const char* text, Colour colour, int font) override;
  int loadSound(const char* path) override;
  void playSound(int handle, int mode) override;
  void setSoundVolume(int volume, int handle) override;
  int readPad() override;
  bool readFile(const char* path, std::vector<unsigned char>& bytes) override;

  std::map<int, std::string> imagePaths;  // handle -> path it was loaded from (cells: "path#k")
  std::map<int, std::string> soundPaths;

private:
  void record(RecordedCall call);
  int nextHandle_ = 1;
  std::size_t padIndex_ = 0;
};

}  // namespace tess
