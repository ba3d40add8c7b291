// A second game's platform in the same process: its own face, open files and console, held
// apart from the installed platform's and put in its place for that game's passes, so that
// neither game sees the other's files, console lines, draws, sounds or pad.
#pragma once

#include <memory>

#include "platform/backend.h"

namespace tess {

struct PlatformCore;  // platform_core.cpp

class SidePlatform {
public:
  // `face` answers this side's calls: an empty console, no open files.
  explicit SidePlatform(Backend* face);
  ~SidePlatform();
  SidePlatform(const SidePlatform&) = delete;
  SidePlatform& operator=(const SidePlatform&) = delete;

  // While a turn lives, every platform call goes to the side's face, files and console; the
  // platform installed before is back, untouched, when it ends. Turns do not nest.
  class Turn {
  public:
    explicit Turn(SidePlatform& side);
    ~Turn();
    Turn(const Turn&) = delete;
    Turn& operator=(const Turn&) = delete;

  private:
    PlatformCore* installed_;
  };

private:
  std::unique_ptr<PlatformCore> core_;
};

}  // namespace tess
