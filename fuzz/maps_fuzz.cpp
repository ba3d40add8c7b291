// Fuzzes the tile maps: the first byte chooses stage 1's map (read at the start) or stage 2's
// (read at the door), the rest is the map; the game plays across the door with it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_play.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const char* map = data[0] % 2 == 0 ? "stage\\stage01.dat" : "stage\\stage0102.dat";
  fuzzplay::play(map, std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
  return 0;
}
