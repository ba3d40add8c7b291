// The window's presenter (sdl_window_presenter.cpp): shows the finished picture in the window,
// scaled, through its framebuffer surface or, where the OpenGL renderer is not a software one, a
// GPU renderer with the picture's streaming texture; the window's layer goes over it.
#pragma once

#include <SDL2/SDL.h>

#include <vector>

#include "platform/sdl/sdl_overlay.h"
#include "platform/sdl/sdl_present.h"

namespace tess {

struct WindowPresenter {
  SDL_Renderer* renderer = nullptr;  // the GPU path: presents the picture in the window
  SDL_Texture* picture = nullptr;    // the picture's copy on the window's renderer
  SDL_Texture* enlarged = nullptr;   // the picture enlarged by a whole step (GPU path, off whole steps)
  int enlargedStep = 0;
  SharpScaler sharpScaler;           // the framebuffer path's scaling
  std::vector<Uint32> scaledPixels;  // the framebuffer path's scaled picture, where formats differ

  bool openFramebuffer(SDL_Window* window);
  int openGpu(SDL_Window* window);  // -1: said why, and nothing is open
  // The picture and the layer (nullptr: none) at the window's size now.
  void presentFramebuffer(SDL_Window* window, SDL_Surface* surface, ScaleMode scaleMode, WindowLayer* layer);
  void presentGpu(const SDL_Surface* surface, ScaleMode scaleMode, WindowLayer* layer);
  SDL_Texture* enlargedTexture(int step);
  void close();
};

}  // namespace tess
