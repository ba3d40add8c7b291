// A pass's draws as a list, kept until the picture is needed: the window draws a pass only when
// its list differs from the one the picture already holds, so a pass that asks for the same
// picture again (the title standing still) costs no drawing and no comparison of pixels.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace tess {

struct DrawCall {
  enum class Kind : std::uint8_t { Clear, Image, Box, Text };
  Kind kind = Kind::Clear;
  bool mirrored = false;  // Image
  // Image: x, y, handle, transparent; Box: the corners x1, y1, x2, y2; Text: x, y, font, bytes.
  int a = 0, b = 0, c = 0, d = 0;
  Colour colour = 0;        // Box, Text
  std::uint32_t text = 0;   // Text: where its bytes start in the list
  bool operator==(const DrawCall&) const = default;
};

// Fixed room for the calls and the texts' bytes, so that keeping a pass's draws allocates nothing.
class DrawList {
public:
  static constexpr int MaxCalls = 2048;
  static constexpr int MaxTextBytes = 16384;

  void reset() { calls_ = textBytes_ = 0; }
  bool empty() const { return calls_ == 0; }
  int size() const { return calls_; }
  const DrawCall& operator[](int i) const { return call_[i]; }
  // The call's text, `call.d` bytes and a terminating zero (Text calls only).
  const char* textOf(const DrawCall& call) const { return text_ + call.text; }
  // False when the list has no room left for it (nothing is added then). A Text call's `d` and
  // `text` are set here from `text`, a zero-terminated string.
  bool add(DrawCall call, const char* text = nullptr);
  // The picture a list draws depends on nothing drawn before it: it starts with a clear.
  bool standsAlone() const { return calls_ > 0 && call_[0].kind == DrawCall::Kind::Clear; }
  // The same calls with the same texts, in the same order.
  bool operator==(const DrawList& other) const;

private:
  int calls_ = 0;
  int textBytes_ = 0;
  DrawCall call_[MaxCalls];
  char text_[MaxTextBytes];
};

}  // namespace tess
