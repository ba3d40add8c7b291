// F5's release on the SDL face: a picture replaced on disk is drawn anew after it, the handles
// given before draw nothing, and any number of reloads of the game holds no more pictures,
// fonts, sounds or memory than the first start-up.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include <unistd.h>

#include "offscreen_face.h"
#include "resident_memory.h"
#include "platform/platform.h"
#include "shell/game.h"
#include "shell/world.h"
#include "../support/world_fixture.h"

namespace tess {
namespace {

namespace fs = std::filesystem;

void writeBmp(const fs::path& file, Colour colour) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 24, SDL_PIXELFORMAT_RGB24);
  ASSERT_NE(s, nullptr);
  SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, colour >> 16, (colour >> 8) & 0xFF, colour & 0xFF));
  ASSERT_EQ(SDL_SaveBMP(s, file.string().c_str()), 0);
  SDL_FreeSurface(s);
}

class SdlReload : public OffscreenFace {
protected:
  Colour drawnAt(int handle) {
    clearScreen();
    drawBox(0, 0, 640, 480, 0x203040);
    drawImage(100, 100, handle, 0);
    flipScreen();
    return backend->pixelAt(104, 104);
  }
};

TEST_F(SdlReload, APictureReplacedOnDiskIsDrawnAfterTheRelease) {
  writeBmp(root / "back.bmp", 0xDC1E1E);
  const int first = loadImage("back.bmp");
  ASSERT_NE(first, 0);
  EXPECT_EQ(drawnAt(first), 0xDC1E1Eu);
  writeBmp(root / "back.bmp", 0x1EC81E);
  // without the release the file is not read again: the table gives the same picture back
  EXPECT_EQ(loadImage("back.bmp"), first);
  EXPECT_EQ(drawnAt(first), 0xDC1E1Eu);

  releaseLoadedData();
  EXPECT_EQ(backend->held(), SdlBackend::Held{});
  EXPECT_EQ(drawnAt(first), 0x203040u) << "a handle from before the release draws nothing";
  const int again = loadImage("back.bmp");
  ASSERT_NE(again, 0);
  EXPECT_EQ(drawnAt(again), 0x1EC81Eu);
}

}  // namespace

void PrintTo(const SdlBackend::Held& h, std::ostream* os) {
  *os << h.pictures << " pictures, " << h.fonts << " font faces, " << h.sounds << " sounds";
}

namespace {

// The game on a copy of the built data folder, started and then reloaded as F5 reloads it.
TEST(SdlReloadGame, ReloadsHoldWhatTheFirstStartHeld) {
  const fs::path data = fs::temp_directory_path() / ("tessera-reload-" + std::to_string(::getpid()));
  fs::remove_all(data);
  fs::copy(TESSERA_BINARY_DIR "/data", data, fs::copy_options::recursive);
  SdlBackend face(SdlBackend::Mode::Offscreen, data.string());
  installBackend(&face);
  OwnWorld held;
  World& world = held.world;
  GameOptions options;
  options.fixedSeed = true;
  ASSERT_EQ(startUpGame(options, world), 0);
  const SdlBackend::Held first = face.held();
  const std::size_t firstBytes = face.imageTableBytes();
  EXPECT_GT(first.pictures, 0u);
  EXPECT_GT(first.fonts, 0u);
  reloadGame(options, world);
  const long before = residentKb();
  constexpr int Reloads = 100;
  for (int i = 0; i < Reloads; ++i) reloadGame(options, world);
  const long after = residentKb();
  EXPECT_EQ(face.held(), first);
  EXPECT_EQ(face.imageTableBytes(), firstBytes);

  // the face picture replaced on disk: the next reload draws the new one
  writeBmp(data / "media/face.png", 0x1EC81E);  // the decoders go by the bytes, not the name
  reloadGame(options, world);
  clearScreen();
  drawImage(10, 10, world.chara[0].FaceImage, 0);
  flipScreen();
  EXPECT_EQ(face.pixelAt(12, 12), 0x1EC81Eu);
  std::printf("resident memory over %d reloads: %ld KB before, %ld KB after\n", Reloads, before, after);
#ifndef TESSERA_SANITIZED
  // A font face left open each time is 0.3 MB, so a leak shows as 30 MB here.
  EXPECT_LT(after - before, 8 * 1024) << "resident memory grew over the reloads";
#endif
  shutDownGame();
  installBackend(nullptr);
  fs::remove_all(data);
}

}  // namespace
}  // namespace tess
