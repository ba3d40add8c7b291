// The SDL faces' sound: SDL2_mixer's device and the sound table, each file decoded once and each
// handle owning three channels, so it overlaps itself up to three times. Without a device, or
// after it disappears, everything plays silently (sdl_mixer.cpp).
#pragma once

#include <SDL2/SDL_mixer.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tess {

// Each sound handle owns three mixer channels, so it may overlap itself up to three times.
constexpr int ChannelsPerSound = 3;

struct SoundEntry {
  Mix_Chunk* chunk = nullptr;  // nullptr: silent (no audio device, or the file did not decode)
  int firstChannel = 0;
  int volume = MIX_MAX_VOLUME;
  std::uint64_t startedAt[ChannelsPerSound] = {};
  std::string file;  // the game's path; a second load of it gives this handle back
};

struct SdlMixer {
  bool open = false;
  bool lost = false;    // the device went away: silent from then on
  bool paused = false;
  std::vector<SoundEntry> sounds;  // handle h is sounds[h - 1]
  std::uint64_t starts = 0;

  void start();       // the device, if there is one
  void freeSounds();  // every sound handle let go, the device kept
  void stop();
  void pause(bool on);
  // The handle of the game's path `gamePath`, read from `file` (0: not a sound the game can play).
  int load(const char* gamePath, const std::string& file);
  void play(int handle, int mode);
  void setVolume(int volume, int handle);
};

}  // namespace tess
