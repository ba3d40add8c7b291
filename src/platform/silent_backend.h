// A face that shows and plays nothing, for a game played beside another (a ghost's world): its
// data files read as the SDL faces read them, every picture, font and sound a handle of its own
// that draws and plays nothing, and the pad word and the pump's answer set by its owner.
#pragma once

#include <string>
#include <vector>

#include "platform/backend.h"

namespace tess {

class SilentBackend : public Backend {
public:
  explicit SilentBackend(std::string dataRoot) : dataRoot_(std::move(dataRoot)) {}

  // What the next readPad and pumpMessages answer.
  void setPad(int word) { pad_ = word; }
  void setClosed(bool closed) { closed_ = closed; }

  int startUp() override { return 0; }
  void shutDown() override {}
  int pumpMessages() override { return closed_ ? 1 : 0; }
  void clear() override {}
  void present() override {}
  void setTransparentColour(int, int, int) override {}
  int loadImage(const char*) override { return nextHandle_++; }
  void loadDividedImage(const char*, int count, int, int, int, int, int* handles) override {
    for (int i = 0; i < count; ++i) handles[i] = nextHandle_++;
  }
  void drawImage(int, int, int, int, bool) override {}
  void drawBox(int, int, int, int, Colour) override {}
  void setDefaultFontSize(int) override {}
  int createFont(int, int) override { return nextHandle_++; }
  void drawText(int, int, const char*, Colour, int) override {}
  int loadSound(const char*) override { return nextHandle_++; }
  void playSound(int, int) override {}
  void setSoundVolume(int, int) override {}
  int readPad() override { return pad_; }
  // The game path under the data root, within the text files' bound, as the SDL faces read it.
  bool readFile(const char* path, std::vector<unsigned char>& bytes) override;

private:
  std::string dataRoot_;
  int pad_ = 0;
  bool closed_ = false;
  int nextHandle_ = 1;  // every handle its own, so that a drawing may tell cells apart
};

}  // namespace tess
