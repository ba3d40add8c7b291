// The held picture and the opaque rectangles kept over it: kept in bands, landed band by band
// within a clip (the whole target, or each area drawn over what landed last).
#include "platform/sdl/sprite_blit_held.h"

#include <algorithm>

namespace tess {

// Lands a background and the opaque rectangles over it in one pass, and redoes less when a frame
// repeats. hold starts a layer, keep appends rectangles to it, and land writes it out and swaps
// the two layer slots, so the next frame is built in one while the other still describes the
// target. drawnOver gathers rectangles between landings, which land replays when both layers
// compare equal. That comparison looks at pixel addresses, not pixel contents, and stops at the
// counts, since entries beyond them are leftovers.
bool HeldBase::Layer::operator==(const Layer& other) const {
  if (!(source == other.source) || sx != other.sx || sy != other.sy || bandCount != other.bandCount ||
      pieceCount != other.pieceCount)
    return false;
  return std::equal(bands, bands + bandCount, other.bands) && std::equal(pieces, pieces + pieceCount, other.pieces);
}

void HeldBase::hold(const PixelRows& source, int sx, int sy) {
  held_ = true;
  Layer& layer = layers_[heldLayer_];
  layer.source = source;
  layer.sx = sx;
  layer.sy = sy;
  layer.bandCount = 0;
  layer.pieceCount = 0;
}

// Relies on hold having emptied the layer first. An empty area counts as kept, as it has nothing
// to draw.
bool HeldBase::keep(const PixelRows& source, const BlitArea& area) {
  if (area.w <= 0 || area.h <= 0) return true;
  Layer& layer = layers_[heldLayer_];
  const int top = area.dy, bottom = area.dy + area.h;
  const int left = area.dx, right = area.dx + area.w;
  if (layer.pieceCount == MaxPieces) return false;
  if (layer.bandCount > 0) {
    Band& last = layer.bands[layer.bandCount - 1];
    if (last.top == top && last.bottom == bottom) {
      // Touching is fine, overlapping is not: after a piece ending at 16, one starting at 16 fits
      // and one at 15 is refused.
      if (left < layer.pieces[last.firstPiece + last.pieces - 1].right) return false;
      layer.pieces[layer.pieceCount++] = Piece{left, right, source, area.sx, area.sy};
      ++last.pieces;
      return true;
    }
    if (top < last.bottom) return false;
  }
  if (layer.bandCount == MaxBands) return false;
  layer.bands[layer.bandCount++] = Band{top, bottom, layer.pieceCount, 1};
  layer.pieces[layer.pieceCount++] = Piece{left, right, source, area.sx, area.sy};
  return true;
}

void HeldBase::drawnOver(const BlitArea& area) {
  if (!shown_ || area.w <= 0 || area.h <= 0) return;
  Rect r{area.dx, area.dy, area.dx + area.w, area.dy + area.h};
  // A full list folds into one rectangle with the new area, and later areas are again added singly
  // after it.
  if (markCount_ == MaxMarks) {
    for (const Rect& m : marks_) {
      r.left = std::min(r.left, m.left);
      r.top = std::min(r.top, m.top);
      r.right = std::max(r.right, m.right);
      r.bottom = std::max(r.bottom, m.bottom);
    }
    markCount_ = 0;
  }
  marks_[markCount_++] = r;
}

void HeldBase::land(const PixelRows& target) {
  if (!held_) return;
  held_ = false;
  const Layer& layer = layers_[heldLayer_];
  // The other slot means something only while shown_ is set, so a first landing is always a full
  // one.
  const bool same = shown_ && shownTarget_ == target && layer == layers_[1 - heldLayer_];
  if (same) {
    for (int i = 0; i < markCount_; ++i) landWithin(layer, target, marks_[i]);
  } else {
    landWithin(layer, target, Rect{0, 0, target.width, target.height});
  }
  shown_ = true;
  shownTarget_ = target;
  markCount_ = 0;
  heldLayer_ = 1 - heldLayer_;
}

void HeldBase::landWithin(const Layer& layer, const PixelRows& target, Rect clip) {
  clip.left = std::max(clip.left, 0);
  clip.top = std::max(clip.top, 0);
  clip.right = std::min(clip.right, target.width);
  clip.bottom = std::min(clip.bottom, target.height);
  if (clip.left >= clip.right || clip.top >= clip.bottom) return;
  const auto base = [&](int left, int top, int right, int bottom) {
    if (left < right && top < bottom)
      copyRows(layer.source, BlitArea{layer.sx + left, layer.sy + top, right - left, bottom - top, left, top}, target);
  };
  // First row not yet written. With clip rows 0 to 100 and one band 16 to 32, the base fills 0 to
  // 16, then 32 to 100 after the loop.
  int row = clip.top;
  for (int b = 0; b < layer.bandCount; ++b) {
    const Band& band = layer.bands[b];
    if (band.bottom <= clip.top) continue;
    if (band.top >= clip.bottom) break;
    const int top = std::max(band.top, clip.top), bottom = std::min(band.bottom, clip.bottom);
    base(clip.left, row, clip.right, top);
    int x = clip.left;
    for (int i = 0; i < band.pieces; ++i) {
      const Piece& piece = layer.pieces[band.firstPiece + i];
      if (piece.right <= clip.left) continue;
      if (piece.left >= clip.right) break;
      const int left = std::max(piece.left, clip.left), right = std::min(piece.right, clip.right);
      base(x, top, left, bottom);
      // The source start moves with the clip: a piece from 16 to 32 clipped at 20 copies 12 pixels
      // from sx + 4.
      copyRows(piece.source,
               BlitArea{piece.sx + (left - piece.left), piece.sy + (top - band.top), right - left, bottom - top, left, top},
               target);
      x = right;
    }
    base(x, top, clip.right, bottom);
    row = bottom;
  }
  base(clip.left, row, clip.right, clip.bottom);
}

}  // namespace tess
