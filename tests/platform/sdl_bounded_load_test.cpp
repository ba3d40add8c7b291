// The bounded loads: a sound decodes within its allocation budget or is refused at it, and the
// pictures and sounds the game ships load within every bound.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <filesystem>
#include <string>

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

}  // namespace
}  // namespace tess
