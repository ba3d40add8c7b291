// What a replay was played on, said in its header: the data's fingerprint ("# data: HASH") and
// the check format, beside the version the recorder writes and the pack's line (packLine).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tess {

struct World;

// The data files play reads, in this order of their names as the game writes them: the character
// sheet, the event file, the stage file and every stage definition's map and pass file. Each is
// fed to a 64-bit FNV-1a as its name, a zero byte, its length in 8 bytes (little-endian) and its
// bytes, read through the installed platform as the game reads it; a file that cannot be read
// counts as its name and the length 0xffffffffffffffff. Pictures and sounds are left out: they
// change no pass. Call it after start-up, which fills the stage definitions.
std::uint64_t dataFingerprint(const World& world);
// 16 lowercase hexadecimal digits.
std::string hashText(std::uint64_t hash);

// The header lines a replay of `world`'s run carries after its passes: the check format,
// "# data: HASH" of the data it plays (dataFingerprint) and, unless it plays by the rule of
// replays recorded before (World::restartKeepsFeet), "# restart: feet".
std::vector<std::string> replayHeaderLines(const World& world);

}  // namespace tess
