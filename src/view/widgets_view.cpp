// The drawing every menu is made of: framed boxes, panels, button grids with the highlighted
// cell, panel text and images, the text box and the volume bars.
#include "platform/platform.h"
#include "view/menu_view.h"

namespace tess {

namespace {

constexpr int SegmentGapDivisor = 5;  // a segment leaves a fifth of its width free at each end

}  // namespace

// The frame is a full box with a smaller fill box painted over it, so the order matters: only the
// rim left uncovered shows as the border. drawBox takes two corners, not a size.
void drawFramedBox(int x, int y, int w, int h, int borderX, int borderY, Colour fillColour, Colour frameColour) {
  drawBox(x, y, x + w, y + h, frameColour);
  drawBox(x + borderX, y + borderY, x + w - borderX, y + h - borderY, fillColour);
}

void drawPanel(const MenuPanel& panel) {
  drawFramedBox(panel.x, panel.y, panel.width, panel.height, panel.borderX, panel.borderY, panel.fillColour,
                panel.frameColour);
}

// The highlight fills its cell, so it has to be drawn before the label or it would cover the text.
void drawButtons(const MenuWindow& menu) {
  const int columns = usedColumns(menu);
  const int rows = usedRows(menu);
  for (int c = 0; c < columns; ++c) {
    for (int r = 0; r < rows; ++r) {
      const MenuButton& b = menu.buttons[c][r];
      if (b.selected) drawHighlight(menu, c, r);
      drawText(b.x + b.textOffsetX, b.y + b.textOffsetY, b.label, b.textColour, b.font);
    }
  }
}

// The range check guards the index into buttons, so column -1 draws nothing. The inner box is
// painted in the menu's fill colour, which leaves an outline highlightWidth thick.
void drawHighlight(const MenuWindow& menu, int column, int row) {
  if (column < 0 || column >= MenuMaxColumns || row < 0 || row >= MenuMaxRows) return;
  const MenuButton& b = menu.buttons[column][row];
  const int w = menu.highlightWidth;
  drawBox(b.x, b.y, b.x + menu.buttonWidth, b.y + menu.buttonHeight, menu.highlightColour);
  drawBox(b.x + w, b.y + w, b.x + menu.buttonWidth - w, b.y + menu.buttonHeight - w, menu.fillColour);
}

void drawPanelText(const MenuPanel& panel, int dx, int dy, const char* text, Colour colour) {
  drawText(panel.x + panel.borderX + panel.marginX + dx, panel.y + panel.borderY + panel.marginY + dy, text, colour,
           panel.font);
}

// The offset counts from the panel's outer corner, while drawPanelText also adds border and
// margin, so equal offsets land at different places.
void drawPanelImage(const MenuPanel& panel, int dx, int dy, int image) {
  drawImage(panel.x + dx, panel.y + dy, image, 0);
}

void drawTextBox(int x, int y, int w, int h, int border, int padX, int padY, Colour fillColour,
                 Colour frameColour, int font, const char* text, Colour colour) {
  drawFramedBox(x, y, w, h, border, border, fillColour, frameColour);
  drawText(x + border + padX, y + border + padY, text, colour, font);
}

// Segment edges multiply before dividing, so rounding never adds up and the last segment ends at
// the bar's full width less the gap. A level above segments fills the bar, and zero or less draws
// nothing.
void drawVolumeBar(int x, int y, int w, int h, int level, int segments) {
  if (segments <= 0) return;
  // For w 200 and 10 segments the gap is 200 / 50 = 4, so each 20-pixel segment is drawn from 4 to
  // 16. The return above keeps this from dividing by zero.
  const int gap = w / (segments * SegmentGapDivisor);
  const Colour white = makeColour(255, 255, 255);
  for (int i = 0; i < level && i < segments; ++i)
    drawBox(x + w * i / segments + gap, y + h / 8, x + w * (i + 1) / segments - gap, y + h * 7 / 8, white);
}

}  // namespace tess
