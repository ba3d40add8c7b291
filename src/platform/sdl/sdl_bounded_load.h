// Pictures and sounds read within their bounds: the file read whole under its size limit, its
// header checked against the picture or sound limits, and only then decoded, from memory, by
// the one decoder the header names. Shared by the SDL faces and the data checker.
#pragma once

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <string>

namespace tess {

// Why a load gave nothing.
enum class LoadFault {
  None,
  File,       // the file is missing, unreadable, not a regular file or too large
  Refused,    // its header claims more than the bound (pixels, playing time)
  Undecoded,  // not a file of a kind we decode, or its decoder failed
};

// The decoded picture, or nullptr with the fault and why in `why`.
SDL_Surface* loadBoundedPicture(const std::string& file, std::string& why, LoadFault* fault = nullptr);

// The file's bytes read and checked as loadBoundedSound does, without decoding: None when the
// sound would be decoded. For a face without an audio device.
LoadFault checkBoundedSound(const std::string& file, std::string& why);

// The decoded sound (for the open mixer device), or nullptr with the fault and why.
Mix_Chunk* loadBoundedSound(const std::string& file, std::string& why, LoadFault* fault = nullptr);

}  // namespace tess
