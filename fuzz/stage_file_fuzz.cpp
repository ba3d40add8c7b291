// Fuzzes the stage file: the game reads the bytes in its place, among the shipped files, and plays
// through the title into stage 1 and across the door with the stages it read.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_play.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzplay::play("stage\\stages.dat", std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
