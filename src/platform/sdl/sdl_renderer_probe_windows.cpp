// The renderer probe on Windows: the OpenGL renderer of a throwaway window's context, read in the
// program's own process through opengl32.dll, loaded for the probe and let go after it. Windows'
// own software OpenGL ("GDI Generic") and, under Wine, whose Direct3D runs on the host's OpenGL,
// a software rasteriser (llvmpipe) make the window present through its framebuffer; a GPU's
// driver through SDL's Direct3D renderer, as before.
#include <windows.h>

#include "platform/sdl/sdl_present.h"

namespace tess {
namespace {

constexpr unsigned GlRenderer = 0x1F01;  // GL_RENDERER
using CreateContext = HGLRC(WINAPI*)(HDC);
using MakeCurrent = BOOL(WINAPI*)(HDC, HGLRC);
using DeleteContext = BOOL(WINAPI*)(HGLRC);
using GetString = const unsigned char*(WINAPI*)(unsigned);

template <typename F>
F entry(HMODULE library, const char* name) {
  return reinterpret_cast<F>(reinterpret_cast<void*>(::GetProcAddress(library, name)));
}

std::string readRenderer() {
  HMODULE gl = ::LoadLibraryW(L"opengl32.dll");
  if (!gl) return "";
  const auto create = entry<CreateContext>(gl, "wglCreateContext");
  const auto makeCurrent = entry<MakeCurrent>(gl, "wglMakeCurrent");
  const auto destroy = entry<DeleteContext>(gl, "wglDeleteContext");
  const auto getString = entry<GetString>(gl, "glGetString");
  std::string name;
  HWND window = nullptr;
  if (create && makeCurrent && destroy && getString)
    window = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
  if (window) {
    HDC dc = ::GetDC(window);
    PIXELFORMATDESCRIPTOR want{};
    want.nSize = sizeof want;
    want.nVersion = 1;
    want.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    want.iPixelType = PFD_TYPE_RGBA;
    want.cColorBits = 32;
    const int format = dc ? ::ChoosePixelFormat(dc, &want) : 0;
    if (format != 0 && ::SetPixelFormat(dc, format, &want)) {
      if (HGLRC context = create(dc)) {
        if (makeCurrent(dc, context)) {
          if (const unsigned char* text = getString(GlRenderer)) name = reinterpret_cast<const char*>(text);
          makeCurrent(nullptr, nullptr);
        }
        destroy(context);
      }
    }
    if (dc) ::ReleaseDC(window, dc);
    ::DestroyWindow(window);
  }
  ::FreeLibrary(gl);
  return name;
}

}  // namespace

// Every Windows machine has Direct3D; only the probe tells a GPU's from a rasteriser's.
bool RendererProbe::gpuDeviceSeen() { return true; }
void RendererProbe::start() { pid_ = 0; }
// No OpenGL at all (no context could be made): SDL's Direct3D renderer, as Windows always has one.
std::string RendererProbe::finish(int) {
  if (pid_ < 0) return "";
  pid_ = -1;
  const std::string name = readRenderer();
  return name.empty() ? "Direct3D" : name;
}
void RendererProbe::abandon() { pid_ = -1; }

}  // namespace tess
