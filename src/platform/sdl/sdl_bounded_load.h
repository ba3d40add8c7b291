// Pictures and sounds read within their bounds: the file read whole under its size limit, its
// header checked against the picture or sound limits, and only then decoded, from memory, by
// the one decoder the header names. Shared by the SDL faces and the data checker.
#pragma once

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <string>

namespace tess {

// The decoded picture, or nullptr with why it was refused or failed in `why`.
SDL_Surface* loadBoundedPicture(const std::string& file, std::string& why);

// The file's bytes read and checked as loadBoundedSound does, without decoding: "" when the
// sound would be decoded, else why not. For a face without an audio device.
std::string checkBoundedSound(const std::string& file);

// The decoded sound (for the open mixer device), or nullptr with why in `why`.
Mix_Chunk* loadBoundedSound(const std::string& file, std::string& why);

}  // namespace tess
