// Placeholder until the SDL face is written.
#include "platform/sdl/sdl_backend.h"

namespace tess {

struct SdlBackend::Impl {};

std::string defaultDataRoot(const char*) { return "data"; }
SdlBackend::SdlBackend(Mode, std::string) : impl_(new Impl) {}
SdlBackend::~SdlBackend() { delete impl_; }
void SdlBackend::setRasterise(bool) {}
bool SdlBackend::saveScreenshot(const std::string&) { return false; }
void SdlBackend::setWindowedMode() {}
int SdlBackend::startUp() { return -1; }
void SdlBackend::shutDown() {}
int SdlBackend::pumpMessages() { return 1; }
void SdlBackend::selectBackBuffer() {}
void SdlBackend::clear() {}
void SdlBackend::present() {}
void SdlBackend::setTransparentColour(int, int, int) {}
int SdlBackend::loadImage(const char*) { return 0; }
void SdlBackend::loadDividedImage(const char*, int, int, int, int, int, int*) {}
void SdlBackend::drawImage(int, int, int, int, bool) {}
void SdlBackend::drawBox(int, int, int, int, Colour) {}
void SdlBackend::setDefaultFontSize(int) {}
int SdlBackend::createFont(int, int) { return 0; }
void SdlBackend::drawText(int, int, const char*, Colour, int) {}
int SdlBackend::loadSound(const char*) { return 0; }
void SdlBackend::playSound(int, int) {}
void SdlBackend::setSoundVolume(int, int) {}
int SdlBackend::readPad() { return 0; }
bool SdlBackend::readFile(const char*, std::vector<unsigned char>&) { return false; }

}  // namespace tess
