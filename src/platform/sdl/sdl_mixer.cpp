// Sound: WAV and MP3 through SDL2_mixer, each file decoded once. Every handle owns three channels,
// so it overlaps itself up to three times; a looped play restarts the handle rather than layering
// a copy. Without an audio device, or after it disappears, everything plays silently.
#include "platform/sdl/sdl_mixer.h"

#include <SDL2/SDL.h>

#include "platform/platform.h"
#include "platform/sdl/sdl_bounded_load.h"
#include "platform/sdl/sdl_internal.h"

namespace tess {
namespace {

constexpr int MixFrequency = 44100;
constexpr int MixChannelsOut = 2;
constexpr int MixChunkFrames = 1024;
constexpr int PlatformMaxVolume = 255;

}  // namespace

void SdlMixer::start() {
  open = false;
  lost = false;
  // The sound libraries report a machine without a sound card on stderr; a game without
  // sound is no error, so their talk while the device is looked for is dropped.
  QuietStderr quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  Mix_Init(MIX_INIT_MP3);
  if (Mix_OpenAudio(MixFrequency, MIX_DEFAULT_FORMAT, MixChannelsOut, MixChunkFrames) != 0) {
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  Mix_AllocateChannels(0);
  open = true;
}

void SdlMixer::freeSounds() {
  if (open) Mix_HaltChannel(-1);
  for (SoundEntry& e : sounds)
    if (e.chunk) Mix_FreeChunk(e.chunk);
  sounds.clear();
  if (open && !lost) Mix_AllocateChannels(0);
}

void SdlMixer::stop() {
  freeSounds();
  if (open) {
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  open = false;
  paused = false;
}

void SdlMixer::pause(bool on) {
  if (!open || lost || on == paused) return;
  if (on)
    Mix_Pause(-1);
  else
    Mix_Resume(-1);
  paused = on;
}

int SdlMixer::load(const char* gamePath, const std::string& file) {
  SoundEntry entry;
  entry.firstChannel = static_cast<int>(sounds.size()) * ChannelsPerSound;
  if (open && !lost) {
    std::string why;
    entry.chunk = loadBoundedSound(file, why);
    if (!entry.chunk) return 0;
    Mix_AllocateChannels(entry.firstChannel + ChannelsPerSound);
  } else if (std::string why; checkBoundedSound(file, why) != LoadFault::None) {
    // Silent, but a sound file the device would decode still gets a handle, as it would with one.
    return 0;
  }
  entry.file = gamePath;
  sounds.push_back(std::move(entry));
  return static_cast<int>(sounds.size());
}

void SdlMixer::play(int handle, int mode) {
  if (handle < 1 || handle > static_cast<int>(sounds.size())) return;
  SoundEntry& e = sounds[static_cast<std::size_t>(handle - 1)];
  if (!e.chunk || !open || lost) return;
  int slot = 0;
  if (mode == PlayLoop) {
    for (int i = 0; i < ChannelsPerSound; ++i) Mix_HaltChannel(e.firstChannel + i);
    Mix_PlayChannel(e.firstChannel, e.chunk, -1);
  } else if (mode == PlayOnce) {
    // A free channel of this handle, else the one whose instance started first.
    slot = -1;
    for (int i = 0; i < ChannelsPerSound && slot < 0; ++i)
      if (!Mix_Playing(e.firstChannel + i)) slot = i;
    if (slot < 0) {
      slot = 0;
      for (int i = 1; i < ChannelsPerSound; ++i)
        if (e.startedAt[i] < e.startedAt[slot]) slot = i;
    }
    Mix_HaltChannel(e.firstChannel + slot);
    Mix_PlayChannel(e.firstChannel + slot, e.chunk, 0);
  } else {
    return;
  }
  e.startedAt[slot] = ++starts;
}

void SdlMixer::setVolume(int volume, int handle) {
  if (handle < 1 || handle > static_cast<int>(sounds.size())) return;
  SoundEntry& e = sounds[static_cast<std::size_t>(handle - 1)];
  const int v = volume < 0 ? 0 : (volume > PlatformMaxVolume ? PlatformMaxVolume : volume);
  e.volume = (v * MIX_MAX_VOLUME + PlatformMaxVolume / 2) / PlatformMaxVolume;
  if (e.chunk && open && !lost) Mix_VolumeChunk(e.chunk, e.volume);
}

int SdlBackend::loadSound(const char* path) {
  Impl& s = *impl_;
  if (!s.started || path == nullptr) return 0;
  // A file loaded before gives its handle back, with no disk read and no new decode.
  for (std::size_t i = 0; i < s.mixer.sounds.size(); ++i)
    if (sameGamePath(s.mixer.sounds[i].file, path)) return static_cast<int>(i) + 1;
  return s.mixer.load(path, s.pathOf(path));
}

void SdlBackend::playSound(int handle, int mode) {
  if (impl_->started) impl_->mixer.play(handle, mode);
}

void SdlBackend::setSoundVolume(int volume, int handle) {
  if (impl_->started) impl_->mixer.setVolume(volume, handle);
}

}  // namespace tess
