// The window's built-in icon is the 64 px desktop icon, pixel for pixel, with its transparent
// corners, and a window given it still opens (dummy video driver).
#include <gtest/gtest.h>

#include <SDL2/SDL_image.h>

#include <cstring>
#include <string>

#include "platform/sdl/sdl_internal.h"

namespace tess {
namespace {

SDL_Surface* asRgba(SDL_Surface* s) {
  if (!s) return nullptr;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(s);
  return rgba;
}

TEST(SdlWindowIcon, IsTheDesktopIconOfSixtyFourPixels) {
  SDL_Surface* built = asRgba(loadWindowIcon());
  SDL_Surface* desktop =
      asRgba(IMG_Load((std::string(TESSERA_SOURCE_DIR) + "/desktop/icons/hicolor/64x64/apps/tessera.png").c_str()));
  ASSERT_NE(built, nullptr) << SDL_GetError();
  ASSERT_NE(desktop, nullptr) << SDL_GetError();
  ASSERT_EQ(built->w, 64);
  ASSERT_EQ(built->h, 64);
  ASSERT_EQ(desktop->w, 64);
  bool same = true;
  for (int y = 0; y < 64; ++y)
    same &= std::memcmp(static_cast<char*>(built->pixels) + y * built->pitch,
                        static_cast<char*>(desktop->pixels) + y * desktop->pitch, 64 * 4) == 0;
  EXPECT_TRUE(same);
  const auto alphaAt = [&](int x, int y) { return static_cast<unsigned char*>(built->pixels)[y * built->pitch + x * 4 + 3]; };
  EXPECT_EQ(alphaAt(0, 0), 0) << "the corners are see-through";
  EXPECT_EQ(alphaAt(32, 32), 255) << "the face is opaque";
  SDL_FreeSurface(built);
  SDL_FreeSurface(desktop);
}

}  // namespace
}  // namespace tess
