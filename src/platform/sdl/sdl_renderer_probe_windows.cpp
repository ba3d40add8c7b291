// The renderer probe on Windows: there SDL's renderer is Direct3D on the machine's own display
// driver, never a rasteriser on the processor behind OpenGL, so nothing is probed and the window
// presents through it.
#include "platform/sdl/sdl_present.h"

namespace tess {

bool RendererProbe::gpuDeviceSeen() { return true; }
void RendererProbe::start() {}
std::string RendererProbe::finish() { return "Direct3D"; }
void RendererProbe::abandon() {}

}  // namespace tess
