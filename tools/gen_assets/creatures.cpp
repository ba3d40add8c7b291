// The guard, the warden (boss), the throwing star, the exit door and the hero's
// portrait. Guard and warden are drawn face-on and symmetric, because the game
// draws enemies unmirrored whichever way they walk.
#include "art.h"

#include <cmath>

namespace gen {

namespace {

constexpr double Pi = 3.14159265358979323846;
// Shared by the outline calls on the guard, the warden, the star and the portrait, so changing it
// restyles all four. The door is not outlined.
const Rgb Ink{20, 14, 30};

// Copies the left half onto the right half, mirrored, so the figure is exactly symmetric.
void mirrorLeftHalf(Canvas& c, int x0, int width) {
  // The right half is overwritten, alpha included, so whatever was drawn there is lost and clear
  // pixels on the left clear their partners. With x0 = 0 and width = 40, columns 0 to 19 land on
  // 39 to 20. at() does no bounds check, so x0 + width must not exceed c.w.
  for (int y = 0; y < c.h; ++y)
    for (int x = 0; x < width / 2; ++x) c.at(x0 + width - 1 - x, y) = c.at(x0 + x, y);
}

// A curved horn: a chain of capsules from `base` sweeping outward and up, thinning to a point.
void horn(Canvas& c, double bx, double by, double dir, double span, double rise, double r0, Rgb col, Rgb tip) {
  double px = bx, py = by;
  const int steps = 10;
  // t runs from 0.1 to 1. The sine makes x move out quickly and then settle, while y climbs slowly
  // at first and then steeply, which bends the horn upward. It ends exactly `span` out and `rise`
  // up from the base.
  for (int i = 1; i <= steps; ++i) {
    const double t = static_cast<double>(i) / steps;
    const double x = bx + dir * span * std::sin(t * Pi / 2);
    const double y = by - rise * t * t * 0.6 - rise * 0.4 * t;
    // The radius shrinks from 0.92 of r0 on the first capsule to 0.2 of it on the last. The tip
    // colour takes the last three of the ten, since t = 0.7 still fails the test.
    c.line(px, py, x, y, r0 * (1.0 - 0.8 * t), t > 0.7 ? tip : col);
    px = x;
    py = y;
  }
}

}  // namespace

// Builds the left half only, back to front, about the axis x = 20, then mirrors and outlines it.
// Shapes may spill past the axis because columns 20 to 39 are replaced by the mirror. New details
// belong before the mirror call and left of the axis, or they vanish.
Canvas guardSprite() {
  Canvas c(40, 100);
  const double cx = 20;
  const Rgb iron{92, 104, 128}, ironLight{156, 170, 196}, ironDark{54, 60, 84};
  const Rgb skin{104, 170, 80}, skinDark{64, 118, 54};
  const Rgb tabard{126, 46, 146}, tabardDark{86, 28, 104}, gold{236, 190, 70};
  const Rgb bone{232, 222, 190}, boneTip{170, 150, 120};
  // legs and boots
  c.line(cx - 6, 64, cx - 6.5, 90, 4.2, ironDark);
  // A thinner, lighter capsule inside the dark one leaves a dark rim that reads as shading.
  c.line(cx - 6, 66, cx - 6, 76, 3.0, iron);
  // The boot stops at column 18 and row 98. That leaves columns 19 and 20 between the mirrored
  // boots, and row 99 below them, for the ink outline.
  c.rect(static_cast<int>(cx - 12), 90, static_cast<int>(cx - 2), 98, {60, 40, 36});
  c.rect(static_cast<int>(cx - 12), 90, static_cast<int>(cx - 2), 91, {96, 66, 54});
  // arms with gauntlets and claws
  c.line(cx - 14, 40, cx - 16, 60, 3.4, skin);
  c.line(cx - 16, 60, cx - 16, 70, 3.6, iron);
  c.rect(static_cast<int>(cx - 19), 72, static_cast<int>(cx - 18), 75, bone);
  c.rect(static_cast<int>(cx - 15), 73, static_cast<int>(cx - 14), 76, bone);
  // torso armour
  c.polygon({{cx - 12, 35}, {cx, 34}, {cx, 66}, {cx - 9, 66}}, iron);
  c.polygon({{cx - 9, 38}, {cx - 3, 38}, {cx - 3, 50}, {cx - 8, 48}}, ironLight);
  // shoulder plates with a rivet
  c.ellipse(cx - 13, 37, 7, 5.5, iron);
  c.ellipse(cx - 14, 35.5, 4.5, 2.5, ironLight);
  c.set(static_cast<int>(cx - 13), 39, ironDark);
  // tabard and belt
  c.rect(static_cast<int>(cx - 6), 46, static_cast<int>(cx), 80, tabard);
  c.rect(static_cast<int>(cx - 6), 76, static_cast<int>(cx), 80, tabardDark);
  c.polygon({{cx - 6, 80}, {cx, 80}, {cx, 84}}, tabardDark);
  c.rect(static_cast<int>(cx - 10), 62, static_cast<int>(cx), 65, {70, 44, 30});
  // Columns 18 to 20 are drawn, but after mirroring the buckle covers 18 to 21. Shapes that meet
  // the axis run to cx so that no gap opens in the middle.
  c.rect(static_cast<int>(cx - 2), 62, static_cast<int>(cx), 65, gold);
  // Half a diamond; the mirror supplies the other half.
  c.polygon({{cx - 4, 52}, {cx, 48}, {cx, 56}}, gold);
  // ears, face and helmet
  c.polygon({{cx - 7, 22}, {cx - 19, 17}, {cx - 8, 28}}, skin);
  c.line(cx - 16, 18.5, cx - 9, 23, 0.8, skinDark);
  c.ellipse(cx, 27, 8.5, 7.5, skin);
  c.ellipse(cx, 30.5, 6.5, 3, skinDark);
  c.ellipse(cx, 17, 10.5, 8.5, iron);
  c.rect(static_cast<int>(cx - 10), 20, static_cast<int>(cx), 22, ironDark);
  c.rect(static_cast<int>(cx - 1), 8, static_cast<int>(cx), 22, ironLight);
  c.ellipse(cx - 5, 13, 3, 2, ironLight);
  // From (12, 13) the horn ends at (2, 0), already on the top row, so a larger span or rise would
  // leave the canvas.
  horn(c, cx - 8, 13, -1, 10, 13, 2.4, bone, boneTip);
  // glowing eyes, mouth and fangs
  c.rect(static_cast<int>(cx - 6), 24, static_cast<int>(cx - 3), 26, {255, 228, 70});
  c.rect(static_cast<int>(cx - 5), 25, static_cast<int>(cx - 4), 25, {255, 80, 40});
  c.rect(static_cast<int>(cx - 5), 31, static_cast<int>(cx), 31, {40, 20, 24});
  c.rect(static_cast<int>(cx - 4), 32, static_cast<int>(cx - 4), 33, {250, 250, 240});
  // Mirroring must precede the outline: ink is placed by looking at neighbouring pixels, and along
  // the axis those are unfinished until the right half is copied.
  mirrorLeftHalf(c, 0, 40);
  c.outline(Ink);
  return c;
}

namespace {

// Paints the left half of one 120 x 180 cell about x = 60 and leaves mirroring, the core and the
// outline to wardenSheet. Frame 0 is the resting pose; frame 1 raises the arms, brightens the
// eyes, opens the mouth and swaps the teeth of the cape's hem.
void drawWarden(Canvas& c, int frame) {
  const double cx = 60;
  const Rgb stone{104, 46, 88}, stoneLight{156, 82, 132}, stoneDark{60, 24, 58};
  const Rgb cape{44, 20, 56}, capeEdge{70, 30, 84};
  const Rgb gold{232, 182, 62}, goldDark{170, 118, 36};
  const Rgb crack{255, 150, 40}, ember{255, 226, 110};
  const Rgb bone{222, 204, 170}, boneTip{120, 96, 80};
  // The elbow rises by lift and the fist and its band by twice that, so in frame 1 the fist's
  // centre goes from y = 146 to 138 and the arm appears to bend.
  const double lift = frame == 1 ? 4 : 0;
  // cape behind everything, with a ragged hem
  std::vector<std::pair<double, double>> capePts{{cx - 40, 60}, {cx, 58}, {cx, 172}};
  // Walks the hem from the axis outward, continuing the polygon's point order. Adding frame flips
  // which points are pulled up: at i = 1 the hem is at y = 161.5 in frame 0 and 170.5 in frame 1,
  // so the cape flutters.
  for (int i = 0; i <= 6; ++i) {
    const double x = cx - i * 8.5;
    const double y = 172 - ((i + frame) % 2 == 0 ? 0 : 9) - i * 1.5;
    capePts.push_back({x, y});
  }
  capePts.push_back({cx - 56, 150});
  capePts.push_back({cx - 52, 70});
  c.polygon(capePts, cape);
  c.line(cx - 52, 74, cx - 55, 148, 1.5, capeEdge);
  // legs and feet
  c.line(cx - 18, 128, cx - 21, 166, 10.5, stoneDark);
  c.line(cx - 16, 130, cx - 18, 150, 6, stone);
  c.ellipse(cx - 24, 172, 15, 7, stoneDark);
  // Gives the foot a flat sole on row 179, the last row of the cell.
  c.rect(static_cast<int>(cx - 36), 172, static_cast<int>(cx - 10), 179, stoneDark);
  c.line(cx - 26, 150, cx - 18, 158, 1.2, crack);
  // the great arm and fist
  c.line(cx - 44, 70, cx - 50, 112 - lift, 10, stone);
  c.line(cx - 50, 112 - lift, cx - 48, 136 - lift * 2, 9, stoneDark);
  c.ellipse(cx - 48, 146 - lift * 2, 13.5, 12.5, stone);
  c.ellipse(cx - 51, 142 - lift * 2, 6, 5, stoneLight);
  c.rect(static_cast<int>(cx - 58), static_cast<int>(132 - lift * 2), static_cast<int>(cx - 38),
         static_cast<int>(135 - lift * 2), gold);
  c.line(cx - 46, 88, cx - 52, 100, 1.2, crack);
  // torso
  c.polygon({{cx - 38, 58}, {cx, 56}, {cx, 130}, {cx - 28, 130}}, stone);
  c.polygon({{cx - 30, 66}, {cx - 8, 64}, {cx - 10, 84}, {cx - 28, 90}}, stoneLight);
  c.line(cx - 24, 100, cx - 14, 112, 1.3, crack);
  c.line(cx - 14, 112, cx - 16, 122, 1.1, crack);
  c.line(cx - 30, 74, cx - 22, 80, 1.0, crack);
  // belt of gold plates
  c.rect(static_cast<int>(cx - 30), 120, static_cast<int>(cx), 130, gold);
  for (int x = 0; x < 4; ++x) c.rect(static_cast<int>(cx - 28 + x * 7), 122, static_cast<int>(cx - 27 + x * 7), 128, goldDark);
  // spiked shoulder plate
  c.ellipse(cx - 40, 64, 19, 14, stoneDark);
  c.ellipse(cx - 41, 61, 14, 8, stone);
  // The spikes fan out: the outermost has its tip 5 pixels left of its base centre at y = 38, the
  // innermost only 1 pixel left at y = 44.
  for (int i = 0; i < 3; ++i) {
    const double bx = cx - 52 + i * 11;
    c.polygon({{bx - 4, 56}, {bx + 4, 56}, {bx - 1 - (2 - i) * 2.0, 38 + i * 3.0}}, bone);
  }
  c.rect(static_cast<int>(cx - 58), 70, static_cast<int>(cx - 24), 72, gold);
  // head, horns, crown
  horn(c, cx - 14, 36, -1, 36, 29, 7.5, bone, boneTip);
  c.ellipse(cx, 42, 19, 17, stone);
  c.ellipse(cx, 52, 14, 8, stoneDark);
  c.polygon({{cx - 18, 30}, {cx, 27}, {cx, 36}, {cx - 16, 38}}, stoneLight);
  // Tips at y = 16, 18 and 20 become six after mirroring, lowest in the middle.
  for (int i = 0; i < 3; ++i) {
    const double bx = cx - 12 + i * 5.0;
    c.polygon({{bx - 2.5, 27}, {bx + 2.5, 27}, {bx, 16 + i * 2.0}}, gold);
  }
  // eyes slanting toward the nose, brighter while it gathers power
  const Rgb eye = frame == 1 ? Rgb{255, 255, 200} : ember;
  c.polygon({{cx - 15, 38}, {cx - 4, 42}, {cx - 4, 46}, {cx - 14, 43}}, eye);
  c.rect(static_cast<int>(cx - 10), 42, static_cast<int>(cx - 7), 44, {255, 90, 30});
  // jaw and teeth; the mouth opens on the second frame
  const int mouth = frame == 1 ? 4 : 2;
  c.rect(static_cast<int>(cx - 9), 52, static_cast<int>(cx), 52 + mouth, {40, 10, 20});
  for (int i = 0; i < 3; ++i) c.rect(static_cast<int>(cx - 8 + i * 3), 52, static_cast<int>(cx - 7 + i * 3), 53, bone);
  // In frame 1 both y values come to 56, so this is a single glowing row along the bottom of the
  // open mouth.
  if (frame == 1) c.rect(static_cast<int>(cx - 6), 53 + mouth - 1, static_cast<int>(cx - 2), 52 + mouth, crack);
}

// Stacks discs from largest to smallest, so each leaves a ring of the one before it. In frame 1
// the three inner discs grow while the gold rim stays at radius 14, so the core seems to pulse. It
// is a complete shape, drawn after the mirror.
void drawWardenCore(Canvas& c, int frame) {
  const double cx = 60, cy = 92;
  const Rgb gold{232, 182, 62};
  c.circle(cx, cy, 16, {60, 24, 58});
  c.circle(cx, cy, 14, gold);
  c.circle(cx, cy, frame == 1 ? 12 : 11, {255, 120, 30});
  c.circle(cx, cy, frame == 1 ? 9 : 7, {255, 200, 70});
  c.circle(cx, cy, frame == 1 ? 5 : 3.5, {255, 255, 220});
  // Eight studs, 45 degrees apart, run from radius 14 to 17 and so poke out past the dark disc of
  // radius 16.
  for (int i = 0; i < 8; ++i) {
    const double a = i * Pi / 4;
    c.line(cx + 14 * std::cos(a), cy + 14 * std::sin(a), cx + 17 * std::cos(a), cy + 17 * std::sin(a), 1.2, gold);
  }
}

}  // namespace

// Lays the two frames side by side, frame f at x = f * 120. Each is finished on its own empty cell
// first, because the outline works on a whole canvas and should not see the neighbouring frame.
Canvas wardenSheet() {
  Canvas sheet(240, 180);
  for (int f = 0; f < 2; ++f) {
    Canvas cell(120, 180);
    drawWarden(cell, f);
    mirrorLeftHalf(cell, 0, 120);
    drawWardenCore(cell, f);
    cell.outline(Ink);
    sheet.blit(cell, f * 120, 0);
  }
  return sheet;
}

Canvas throwingStar() {
  Canvas c(40, 40);
  const double cx = 20, cy = 20;
  const Rgb steel{214, 224, 240}, steelDark{118, 130, 158}, gold{236, 186, 64};
  for (int b = 0; b < 4; ++b) {
    // Starts at -90 degrees, which is up because y grows downward: blade 0 has its tip at (20, 2),
    // blade 1 at (38, 20). The 18 pixel reach leaves room for the outline.
    const double a = b * Pi / 2 - Pi / 2;
    const double tipX = cx + 18 * std::cos(a), tipY = cy + 18 * std::sin(a);
    const double lx = cx + 6.5 * std::cos(a - Pi / 4), ly = cy + 6.5 * std::sin(a - Pi / 4);
    const double rx = cx + 6.5 * std::cos(a + Pi / 4), ry = cy + 6.5 * std::sin(a + Pi / 4);
    // Each blade is split along its spine into a light and a dark half, always in the same
    // rotational order, so it looks ridged.
    c.polygon({{cx, cy}, {lx, ly}, {tipX, tipY}}, steel);
    c.polygon({{cx, cy}, {tipX, tipY}, {rx, ry}}, steelDark);
  }
  c.circle(cx, cy, 5.5, gold);
  c.circle(cx, cy, 3.5, {150, 100, 30});
  // the hole in the middle shows what lies behind
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) {
      const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
      // Written through at() because set() takes an Rgb and has no alpha to clear.
      if (dx * dx + dy * dy <= 2.2 * 2.2) c.at(x, y) = Pixel{0, 0, 0, 0};
    }
  // Coming after the hole is cut, this also inks its rim: the test clears a 4 x 4 block, and the
  // inner 2 x 2 stays transparent.
  c.outline(Ink);
  return c;
}

Canvas exitDoor() {
  Canvas c(32, 64);
  const Rgb stone{118, 116, 150}, stoneLight{168, 166, 200}, stoneDark{72, 70, 104};
  // the arch of stone blocks
  c.rect(0, 16, 31, 63, stone);
  // Rounds off the top, leaving the canvas corners beside the arch transparent.
  c.circle(16, 16, 16, stone);
  for (int y = 20; y < 64; y += 8) {
    c.rect(0, y, 4, y, stoneDark);
    c.rect(27, y, 31, y, stoneDark);
  }
  // Painted after the joints, so it covers their first two pixels and the lit edge stays unbroken.
  c.rect(0, 16, 1, 63, stoneLight);
  c.polygon({{13, 0}, {19, 0}, {18, 6}, {14, 6}}, stoneLight);  // keystone
  // the glowing way through: bands around a bright heart
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 32; ++x) {
      const double ax = x + 0.5 - 16, ay = y + 0.5 - 20;
      // The opening is a 22 pixel wide shaft capped by a half circle of radius 11 centred at y =
      // 20, so the two parts meet without a step and the top lies near y = 9.
      const bool inArch = (y >= 20 && x >= 5 && x <= 26) || (ay < 0 && ax * ax + ay * ay <= 11.0 * 11.0);
      if (!inArch || y > 61) continue;
      const double dx = (x + 0.5 - 16) / 11.0, dy = (y + 0.5 - 38) / 24.0;
      const double d = std::sqrt(dx * dx + dy * dy);
      // d is 0 at the heart and 1 on an ellipse 11 wide and 24 high in half-axes, so five bands
      // fit inside it and the corners fall into the darker ones. The sine shifts a row by up to a
      // quarter band, making the edges ripple. The clamp below keeps the index within the seven
      // colours.
      const int band = static_cast<int>(d * 5.0 + 0.25 * std::sin(y * 0.7));
      static const Rgb bands[] = {{250, 255, 255}, {170, 246, 255}, {90, 206, 250}, {120, 130, 240},
                                  {90, 70, 200},   {60, 40, 150},   {40, 24, 110}};
      c.set(x, y, bands[band < 0 ? 0 : (band > 6 ? 6 : band)]);
    }
  c.rect(3, 62, 28, 63, stoneDark);  // threshold
  return c;
}

Canvas heroPortrait() {
  Canvas c(150, 150);
  // backdrop: a soft vertical band of blues with a pale ring behind the head
  for (int y = 0; y < 150; ++y)
    for (int x = 0; x < 150; ++x) {
      const double dx = x - 75.0, dy = y - 70.0;
      const double d = std::sqrt(dx * dx + dy * dy);
      Rgb col = mix({34, 46, 104}, {70, 110, 180}, y / 150.0);
      if (d < 62 && d > 56) col = mix(col, {150, 190, 240}, 0.5);
      c.set(x, y, col);
    }
  // The figure gets its own transparent canvas because outline() looks for transparent pixels; on
  // the opaque backdrop it would find none.
  Canvas fig(150, 150);
  const Rgb skin{250, 210, 172}, skinShade{226, 170, 132}, hair{122, 62, 34}, hairLight{176, 100, 56};
  const Rgb tunic{38, 112, 196}, tunicShade{26, 76, 150}, scarf{226, 52, 52}, scarfShade{168, 30, 44};
  // shoulders and scarf
  fig.polygon({{18, 150}, {30, 122}, {120, 122}, {132, 150}}, tunic);
  fig.polygon({{18, 150}, {30, 122}, {50, 122}, {44, 150}}, tunicShade);
  fig.ellipse(75, 122, 42, 13, scarf);
  fig.polygon({{92, 126}, {112, 130}, {122, 150}, {98, 150}}, scarf);
  // Tinting recolours whatever is opaque in the box, so the tunic and the scarf's tail in these
  // rows darken along with the scarf.
  fig.tintRect(33, 128, 117, 134, scarfShade);
  fig.rect(64, 104, 86, 118, skinShade);  // neck
  // back hair
  fig.polygon({{30, 86}, {22, 60}, {30, 40}, {40, 22}, {60, 12}, {85, 10}, {108, 18}, {122, 36}, {128, 58},
               {122, 88}, {112, 70}, {40, 70}},
              hair);
  // face
  fig.ellipse(75, 76, 36, 40, skin);
  fig.ellipse(39, 80, 6, 9, skinShade);
  fig.ellipse(111, 80, 6, 9, skinShade);
  fig.ellipse(40, 80, 3.5, 6, skin);
  fig.ellipse(110, 80, 3.5, 6, skin);
  // Shades the jaw and what lies below it, then the next ellipse restores the chin down to about y
  // = 112, leaving a shadow beneath. Swapping the two would darken the chin.
  fig.tintRect(40, 104, 110, 116, skinShade);
  fig.ellipse(75, 100, 28, 12, skin);
  // fringe: spiky locks falling over the forehead
  fig.polygon({{36, 62}, {38, 40}, {52, 24}, {75, 18}, {100, 24}, {114, 42}, {114, 64}, {104, 52}, {100, 62},
               {92, 46}, {86, 60}, {78, 44}, {70, 60}, {62, 46}, {56, 62}, {48, 50}, {44, 66}},
              hair);
  fig.line(58, 30, 86, 26, 2.0, hairLight);
  fig.line(92, 30, 104, 40, 1.6, hairLight);
  fig.polygon({{60, 12}, {66, 0}, {74, 12}}, hair);
  fig.polygon({{80, 11}, {94, 2}, {92, 16}}, hair);
  // eyes: white, iris, pupil, shine
  for (int side = -1; side <= 1; side += 2) {
    const double ex = 75 + side * 16;
    fig.ellipse(ex, 80, 9, 10, {255, 255, 255});
    // The iris and pupil shift outward with side, but the shine sits 2 pixels left in both eyes,
    // as if from one light. A mirrored copy would not give that.
    fig.ellipse(ex + side * 1, 81, 6, 8, {40, 120, 190});
    fig.ellipse(ex + side * 1, 83, 4, 5, {20, 50, 100});
    fig.ellipse(ex - 2, 77, 2.2, 2.6, {255, 255, 255});
    fig.rect(static_cast<int>(ex - 10), 68, static_cast<int>(ex + 9), 70, hair);  // brow
    // Overlaps the brow's lowest row, so it must come second.
    fig.rect(static_cast<int>(ex - 9), 70, static_cast<int>(ex + 9), 71, {60, 30, 30});  // lash line
  }
  fig.rect(74, 90, 77, 92, skinShade);  // nose
  fig.polygon({{66, 101}, {84, 101}, {80, 105}, {70, 105}}, {170, 70, 70});  // smile
  fig.rect(69, 101, 81, 102, {250, 250, 250});
  fig.ellipse(56, 96, 5, 2.5, {250, 176, 160});
  fig.ellipse(94, 96, 5, 2.5, {250, 176, 160});
  fig.outline(Ink);
  // Done after the outline, so the ink comes along with the figure.
  c.blit(fig, 0, 0);
  // a thin frame so the picture reads as a card on the status panel
  for (int i = 0; i < 150; ++i) {
    c.set(i, 0, {230, 190, 90});
    c.set(i, 149, {230, 190, 90});
    c.set(0, i, {230, 190, 90});
    c.set(149, i, {230, 190, 90});
  }
  return c;
}

}  // namespace gen
