// The SDL faces' draw calls: each is kept in the pass's list where the face keeps its draws (the
// window), else drawn at once. A kept list is drawn when the picture is needed (the present, a
// read of a pixel, a screenshot, images or fonts let go), and not at all when the picture already
// holds exactly what it draws: the same calls as the list drawn last, starting with a clear.
#include "platform/sdl/sdl_draw_list.h"

#include <cstring>

#include "platform/sdl/sdl_internal.h"

namespace tess {

bool DrawList::add(DrawCall call, const char* text) {
  if (calls_ == MaxCalls) return false;
  if (call.kind == DrawCall::Kind::Text) {
    const int room = MaxTextBytes - textBytes_;  // the bytes and their terminating zero
    int n = 0;
    while (n < room && text[n] != '\0') ++n;
    if (n == room) return false;
    std::memcpy(text_ + textBytes_, text, static_cast<std::size_t>(n) + 1);
    call.text = static_cast<std::uint32_t>(textBytes_);
    call.d = n;
    textBytes_ += n + 1;
  }
  call_[calls_++] = call;
  return true;
}

bool DrawList::operator==(const DrawList& other) const {
  if (calls_ != other.calls_ || textBytes_ != other.textBytes_) return false;
  for (int i = 0; i < calls_; ++i)
    if (!(call_[i] == other.call_[i])) return false;
  return std::memcmp(text_, other.text_, static_cast<std::size_t>(textBytes_)) == 0;
}

// True when the call was kept. A list with no room left lands and starts again; a call drawn at
// once (a text longer than a whole list holds) leaves the picture holding no list.
bool SdlBackend::Impl::keepDraw(const DrawCall& call, const char* text) {
  if (keepDraws) {
    if (drawLists[pendingList].add(call, text)) return true;
    flushDraws();
    if (drawLists[pendingList].add(call, text)) return true;
  }
  pictureHoldsList = false;
  pictureTouched = true;
  return false;
}

void SdlBackend::Impl::flushDraws() {
  DrawList& pending = drawLists[pendingList];
  if (pending.empty()) return;
  const DrawList& held = drawLists[1 - pendingList];
  if (!(pictureHoldsList && pending == held)) {
    for (int i = 0; i < pending.size(); ++i) {
      const DrawCall& c = pending[i];
      switch (c.kind) {
        case DrawCall::Kind::Clear: clearNow(); break;
        case DrawCall::Kind::Image: drawImageNow(c.a, c.b, c.c, c.d, c.mirrored); break;
        case DrawCall::Kind::Box: drawBoxNow(c.a, c.b, c.c, c.d, c.colour); break;
        case DrawCall::Kind::Text: drawTextNow(c.a, c.b, pending.textOf(c), c.colour, c.c); break;
      }
    }
    pictureHoldsList = pending.standsAlone();
    pictureTouched = true;
    pendingList = 1 - pendingList;
  }
  drawLists[pendingList].reset();
}

void SdlBackend::Impl::letGoOfDraws() {
  flushDraws();
  pictureHoldsList = false;
}

void SdlBackend::setKeptDraws(bool on) {
  Impl& s = *impl_;
  s.flushDraws();
  s.keepDraws = on;
}

void SdlBackend::clear() {
  Impl& s = *impl_;
  if (!s.started) return;
  if (!s.keepDraw(DrawCall{DrawCall::Kind::Clear})) s.clearNow();
}

void SdlBackend::drawImage(int x, int y, int handle, int transparent, bool mirrored) {
  Impl& s = *impl_;
  if (!s.started) return;
  if (!s.keepDraw(DrawCall{DrawCall::Kind::Image, mirrored, x, y, handle, transparent}))
    s.drawImageNow(x, y, handle, transparent, mirrored);
}

void SdlBackend::drawBox(int x1, int y1, int x2, int y2, Colour colour) {
  Impl& s = *impl_;
  if (!s.started) return;
  if (!s.keepDraw(DrawCall{DrawCall::Kind::Box, false, x1, y1, x2, y2, colour}))
    s.drawBoxNow(x1, y1, x2, y2, colour);
}

void SdlBackend::drawText(int x, int y, const char* text, Colour colour, int font) {
  Impl& s = *impl_;
  if (!s.started || text == nullptr || text[0] == '\0') return;
  font = font < 0 ? -1 : font;
  if (!s.keepDraw(DrawCall{DrawCall::Kind::Text, false, x, y, font, 0, colour}, text))
    s.drawTextNow(x, y, text, colour, font);
}

}  // namespace tess
