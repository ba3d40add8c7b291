// The picture held back under a frame's opaque draws (a stage's background under its tiles): it
// lands with them band by band, each part of the target written once, and a frame whose held
// picture and opaque draws are those that landed last rewrites only what was drawn over them.
#pragma once

#include "platform/sdl/sprite_blit.h"

namespace tess {

// An opaque picture over the whole target, held back while opaque rectangles are drawn over it,
// and those rectangles with it. When the picture is needed it lands: band by band, each band's
// rows left to right, the held picture copied where none of the rectangles is and each rectangle
// from its own source, which gives the same pixels as copying the held picture first and drawing
// the rectangles over it in turn. The rectangles are kept as bands of rows, top to bottom, each
// with its pieces left to right, as a tile map draws them; one that does not fit that order is
// refused, and the held picture must land before it is drawn.
//
// What landed last is remembered, with the areas drawn over it since (drawnOver): when the next
// held picture and its rectangles are the same, from the same sources at the same places, into
// the same target, only those areas are landed again; everything else already holds those pixels.
// The sources' pixels must not change while they are remembered: forget() when they are let go,
// and when the target is written other than through drawnOver's areas (a clear).
class HeldBase {
public:
  static constexpr int MaxBands = 32;
  static constexpr int MaxPieces = 512;
  // Areas drawn over the landed picture kept one by one; past that, one rectangle around them all.
  static constexpr int MaxMarks = 256;

  // Target pixel (x, y) is source pixel (sx + x, sy + y); whatever was held before is let go.
  void hold(const PixelRows& source, int sx, int sy);
  bool held() const { return held_; }
  // An opaque draw of `area` from `source`: true when it is kept, to land with the held picture
  // (`source` must stay as it is until then), false when it does not fit the bands (then land()
  // first and draw it).
  bool keep(const PixelRows& source, const BlitArea& area);
  // Copies the held picture and what was kept over it (or only the areas drawn over since the
  // same landed last), and lets them go.
  void land(const PixelRows& target);
  // What is held will not land: a clear or another picture replaces it.
  void drop() { held_ = false; }
  // A draw wrote the area's target pixels (area.dx, area.dy, area.w x area.h) since the last land.
  void drawnOver(const BlitArea& area);
  // The target no longer holds what landed last, or its sources are let go.
  void forget() { shown_ = false; }

private:
  struct Band {
    int top = 0, bottom = 0;  // rows top .. bottom - 1
    int firstPiece = 0, pieces = 0;
    bool operator==(const Band&) const = default;
  };
  struct Piece {
    int left = 0, right = 0;  // pixels left .. right - 1 of the band's rows
    PixelRows source;
    int sx = 0, sy = 0;  // where the piece's first row starts in its source
    bool operator==(const Piece&) const = default;
  };
  // A held picture and the rectangles over it.
  struct Layer {
    PixelRows source;
    int sx = 0, sy = 0;
    int bandCount = 0, pieceCount = 0;
    Band bands[MaxBands];
    Piece pieces[MaxPieces];
    bool operator==(const Layer& other) const;
  };
  struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;
  };
  static void landWithin(const Layer& layer, const PixelRows& target, Rect clip);

  bool held_ = false;
  Layer layers_[2];
  int heldLayer_ = 0;   // layers_[heldLayer_] is held; the other, what landed last
  bool shown_ = false;  // the target holds what landed last, but for the marks
  PixelRows shownTarget_;
  int markCount_ = 0;
  Rect marks_[MaxMarks];
};

}  // namespace tess
