// Pictures and sounds read within their bounds: the file read whole under its size limit, its
// header checked against the picture or sound limits, and only then decoded, from memory, by
// the one decoder the header names. Shared by the SDL faces and the data checker.
#pragma once

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <cstdint>
#include <string>

#include "platform/sound_header.h"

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

// What a sound's decode may allocate: the decoder gathers its output in pieces and then copies
// them into one block, so twice the decoded bound (sound_header.h), and room for its own state.
constexpr std::uint64_t SoundDecodeBudget = 2 * DecodedSoundLimit + (std::uint64_t{16} << 20);

// The decoded sound (for the open mixer device), or nullptr with the fault and why. The decode
// runs within `budget` bytes of allocations; past it, the load is Refused, so a file whose
// header understates its length still stops there.
Mix_Chunk* loadBoundedSound(const std::string& file, std::string& why, LoadFault* fault = nullptr,
                            std::uint64_t budget = SoundDecodeBudget);

}  // namespace tess
