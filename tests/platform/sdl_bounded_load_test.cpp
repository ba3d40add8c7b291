// The bounded loads: a sound decodes within its allocation budget or is refused at it, and the
// pictures and sounds the game ships load within every bound.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "platform/sdl/sdl_bounded_load.h"

namespace tess {
namespace {

namespace fs = std::filesystem;

// A mixer on SDL's dummy audio driver, in the format the game opens.
class BoundedSound : public ::testing::Test {
protected:
  void SetUp() override {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    Mix_Init(MIX_INIT_MP3);
    ASSERT_EQ(Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024), 0) << Mix_GetError();
  }
  void TearDown() override {
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  static std::string shipped(const char* file) { return (fs::path(TESSERA_SOURCE_DIR) / "data" / file).string(); }
};

TEST_F(BoundedSound, ADecodeStopsAtItsBudgetAndOnlyThere) {
  // The music plays 32 seconds: 5.6 MB decoded, about twice that while it decodes.
  struct Case {
    const char* file;
    std::uint64_t budget;
    bool loads;
  };
  const Case cases[] = {
      {"sound/Stage01.mp3", SoundDecodeBudget, true},
      {"sound/Stage01.mp3", std::uint64_t{16} << 20, true},
      {"sound/Stage01.mp3", std::uint64_t{4} << 20, false},
      {"sound/Stage01.mp3", 1, false},
      {"sound/effect_sounds/menu_cursor.wav", SoundDecodeBudget, true},
      {"sound/effect_sounds/menu_cursor.wav", 64, false},
  };
  for (const Case& c : cases) {
    std::string why;
    LoadFault fault = LoadFault::File;
    Mix_Chunk* chunk = loadBoundedSound(shipped(c.file), why, &fault, c.budget);
    if (c.loads) {
      ASSERT_NE(chunk, nullptr) << c.file << " within " << c.budget << ": " << why;
      EXPECT_EQ(fault, LoadFault::None);
      EXPECT_LE(chunk->alen, c.budget / 2) << c.file;
      Mix_FreeChunk(chunk);
    } else {
      EXPECT_EQ(chunk, nullptr) << c.file << " within " << c.budget;
      EXPECT_EQ(fault, LoadFault::Refused) << c.file << " within " << c.budget << ": " << why;
      EXPECT_EQ(why, "decoding it takes more than the " + std::to_string(c.budget) + " bytes allowed");
    }
  }
  // The budget ends with the decode: what SDL allocates afterwards is not counted.
  void* after = SDL_malloc(std::size_t{64} << 20);
  EXPECT_NE(after, nullptr);
  SDL_free(after);
}

TEST(BoundedPicture, TheShippedPicturesLoadWithinTheirBounds) {
  for (const auto& entry : fs::directory_iterator(fs::path(TESSERA_SOURCE_DIR) / "data/media")) {
    std::string why;
    LoadFault fault = LoadFault::File;
    SDL_Surface* s = loadBoundedPicture(entry.path().string(), why, &fault);
    ASSERT_NE(s, nullptr) << entry.path() << ": " << why;
    EXPECT_EQ(fault, LoadFault::None);
    SDL_FreeSurface(s);
  }
}

std::string be32(std::uint32_t v) {
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}
std::string pngChunk(const char* type, const std::string& data) {
  const std::string body = type + data;
  const auto sum = crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()));
  return be32(static_cast<std::uint32_t>(data.size())) + body + be32(static_cast<std::uint32_t>(sum));
}

// An RGBA picture as a PNG of unfiltered rows, in one pass or in the seven interlaced passes.
std::string encodePng(int w, int h, const std::vector<std::uint32_t>& rgba, bool interlaced) {
  static const int start[7][2] = {{0, 0}, {4, 0}, {0, 4}, {2, 0}, {0, 2}, {1, 0}, {0, 1}};
  static const int step[7][2] = {{8, 8}, {8, 8}, {4, 8}, {4, 4}, {2, 4}, {2, 2}, {1, 2}};
  std::string rows;
  for (int pass = 0; pass < (interlaced ? 7 : 1); ++pass) {
    const int x0 = interlaced ? start[pass][0] : 0, y0 = interlaced ? start[pass][1] : 0;
    const int dx = interlaced ? step[pass][0] : 1, dy = interlaced ? step[pass][1] : 1;
    if (x0 >= w) continue;  // an empty pass has no rows at all
    for (int y = y0; y < h; y += dy) {
      rows += '\0';
      for (int x = x0; x < w; x += dx) rows += be32(rgba[static_cast<std::size_t>(y * w + x)]);
    }
  }
  uLongf size = compressBound(static_cast<uLong>(rows.size()));
  std::string stream(size, '\0');
  EXPECT_EQ(compress2(reinterpret_cast<Bytef*>(stream.data()), &size, reinterpret_cast<const Bytef*>(rows.data()),
                      static_cast<uLong>(rows.size()), 6),
            Z_OK);
  stream.resize(size);
  const std::string ihdr = be32(static_cast<std::uint32_t>(w)) + be32(static_cast<std::uint32_t>(h)) +
                           std::string("\x08\x06\x00\x00", 4) + (interlaced ? "\x01" : std::string(1, '\0'));
  return std::string("\x89PNG\r\n\x1A\n", 8) + pngChunk("IHDR", ihdr) + pngChunk("IDAT", stream.substr(0, size / 2)) +
         pngChunk("IDAT", stream.substr(size / 2)) + pngChunk("IEND", "");
}

// The inflate pass before decoding lets a whole picture through: every pixel decodes as written.
TEST(BoundedPicture, PlainAndInterlacedPngsLoadPixelForPixel) {
  const int w = 13, h = 11;  // not a multiple of the interlace steps, so every pass is ragged
  std::vector<std::uint32_t> rgba;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      rgba.push_back(static_cast<std::uint32_t>((x * 19) << 24 | (y * 23) << 16 | ((x ^ y) * 11) << 8 | (255 - x * y)));
  const fs::path dir = fs::temp_directory_path() / ("tessera-png-" + std::to_string(std::random_device{}()));
  fs::create_directories(dir);
  for (const bool interlaced : {false, true}) {
    const fs::path file = dir / (interlaced ? "interlaced.png" : "plain.png");
    std::ofstream(file, std::ios::binary) << encodePng(w, h, rgba, interlaced);
    std::string why;
    LoadFault fault = LoadFault::File;
    SDL_Surface* loaded = loadBoundedPicture(file.string(), why, &fault);
    ASSERT_NE(loaded, nullptr) << file << ": " << why;
    EXPECT_EQ(fault, LoadFault::None);
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(s, nullptr) << SDL_GetError();
    ASSERT_EQ(s->w, w);
    ASSERT_EQ(s->h, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        std::uint32_t got;
        SDL_memcpy(&got, static_cast<const unsigned char*>(s->pixels) + y * s->pitch + x * 4, 4);
        ASSERT_EQ(got, rgba[static_cast<std::size_t>(y * w + x)]) << (interlaced ? "interlaced " : "plain ") << x << "," << y;
      }
    SDL_FreeSurface(s);
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace tess
