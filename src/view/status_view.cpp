// The status screen's lines in its panel: the player's name, life, defence, Sp, condition, the
// three chosen magics (used ones in red) and the face picture.
#include <cstdio>

#include "characters/actor_state.h"
#include "view/menu_view.h"

namespace tess {

namespace {

constexpr int LabelDx = 10, ValueDx = 120;
constexpr int NameDy = 5, LifeDy = 35, DefenceDy = 65, SpDy = 95, ConditionDy = 125, MagicDy = 185;
constexpr int MagicStep = 80;
constexpr int FaceDx = 285, FaceDy = 10;

// A value line has the room between its column (x 225) and the face picture (x 385): 15 cells
// of half a font size each. A longer line keeps what fits in 14 cells and ends in "~".
constexpr int ValueRoomCells = 15;
constexpr char CutMark = '~';
constexpr int LineBytes = 64;

bool isTrailByte(unsigned char b) { return b >= 0x40 && b <= 0xFC && b != 0x7F; }

// Copies at most `limit` bytes of Shift-JIS text into out, cut to the room of a value line.
// A double-byte character is never split. A byte that is not valid text is drawn as a
// replacement character and counted as a full-width cell.
void fitToRoom(const char* text, int limit, char* out) {
  int length = 0;
  while (length < limit && text[length] != '\0') ++length;

  int cells = 0;
  int cutAt = -1;  // bytes that fit in the room less one cell, kept when the line is too long
  int i = 0;
  while (i < length) {
    const unsigned char b = static_cast<unsigned char>(text[i]);
    int bytes = 1;
    int width = 2;
    if (b < 0x80 || (b >= 0xA1 && b <= 0xDF)) {
      width = 1;
    } else if (isShiftJisLead(b) && i + 1 < length && isTrailByte(static_cast<unsigned char>(text[i + 1]))) {
      bytes = 2;
    }
    if (cutAt < 0 && cells + width > ValueRoomCells - 1) cutAt = i;
    cells += width;
    i += bytes;
  }

  const int keep = (cells > ValueRoomCells && cutAt >= 0) ? cutAt : length;
  for (int k = 0; k < keep; ++k) out[k] = text[k];
  int end = keep;
  if (keep < length) out[end++] = CutMark;
  out[end] = '\0';
}

const char* conditionText(StatusCode status) {
  switch (status) {
    case StatusCode::Good: return "Good";
    case StatusCode::Injured: return "Injured";
    case StatusCode::HardInjured: return "HardInjured";
    case StatusCode::Down: return "Down";  // only seen when paused in the frame the life ran out
    case StatusCode::Poison: return "Poison";
    case StatusCode::None: break;
  }
  return nullptr;
}

void drawValue(const MenuPanel& panel, int dy, const char* text, int limit, Colour colour) {
  char fitted[LineBytes];
  fitToRoom(text, limit, fitted);
  drawLegacyText(panel.x + panel.borderX + panel.marginX + ValueDx, panel.y + panel.borderY + panel.marginY + dy,
                 fitted, colour, panel.font);
}

void drawLines(const MenuPanel& panel, const MenuState& menus, const ActorState& actors) {
  const MenuPalette& pal = menus.menuPalette;
  const Colour labelColour = makeColour(255, 165, 50);
  const Colour usedMagicColour = makeColour(255, 34, 34);
  const Chara& p = player(actors);
  drawPanelText(panel, LabelDx, NameDy, "Name:", labelColour);
  drawValue(panel, NameDy, p.Name, TextFieldBytes, pal.text);
  drawPanelText(panel, LabelDx, LifeDy, "Life:", labelColour);
  char line[LineBytes];
  std::snprintf(line, sizeof line, "%d / %d", p.Life, p.Maxlife);
  drawValue(panel, LifeDy, line, LineBytes, pal.text);
  drawPanelText(panel, LabelDx, DefenceDy, "Defence:", labelColour);
  std::snprintf(line, sizeof line, "%d", p.DefTotal);
  drawValue(panel, DefenceDy, line, LineBytes, pal.text);
  drawPanelText(panel, LabelDx, SpDy, "Sp:", labelColour);
  std::snprintf(line, sizeof line, "%d", p.SpTotal);
  drawValue(panel, SpDy, line, LineBytes, pal.text);
  drawPanelText(panel, LabelDx, ConditionDy, "Status:", labelColour);
  drawPanelText(panel, ValueDx, ConditionDy, conditionText(p.Status), pal.text);
  drawPanelText(panel, LabelDx, MagicDy, "Magic:", labelColour);
  for (int i = 0; i < MagicSlotCount; ++i) {
    const MagicSlot& slot = p.MagicSlots[i];
    drawPanelText(panel, ValueDx + MagicStep * i, MagicDy, slot.name,
                  slot.available > 0 ? pal.text : usedMagicColour);
  }
}

}  // namespace

void drawStatusScreen(const MenuState& menus, const ActorState& actors) {
  const MenuPanel& panel = menus.statusPanel;
  drawPanel(panel);
  drawLines(panel, menus, actors);
  drawPanelImage(panel, FaceDx, FaceDy, player(actors).FaceImage);
}

}  // namespace tess
