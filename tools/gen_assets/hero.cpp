// The hero, drawn from a small rig (hips, torso, head, two-segment limbs) so that every
// motion cell is a pose of the same figure. Facing right; the game mirrors it.
#include "art.h"

#include <cmath>

namespace gen {

// The index is the motion id that heroSheet() takes, so the order must match its switch. The
// numbers are cell width, cell height and cell count: the walk's six 48 px cells make a sheet 288
// px wide. The pose functions divide by these counts, so a new cell count means changing them too.
const HeroSheet HeroSheets[7] = {
    {"hero_stand.png", 48, 64, 2}, {"hero_walk.png", 48, 64, 6},   {"hero_jump.png", 48, 64, 2},
    {"hero_down.png", 48, 40, 2},  {"hero_attack.png", 96, 64, 3}, {"hero_throw.png", 64, 64, 3},
    {"hero_cast.png", 64, 64, 4},
};

namespace {

constexpr double Pi = 3.14159265358979323846;

// Palette of the hero.
const Rgb Ink{26, 18, 40};
const Rgb Skin{250, 208, 168};
const Rgb SkinShade{222, 168, 128};
const Rgb Hair{122, 62, 34};
const Rgb HairLight{170, 96, 52};
const Rgb Tunic{38, 112, 196};
const Rgb TunicShade{26, 76, 150};
const Rgb TunicLight{92, 160, 232};
const Rgb Scarf{226, 52, 52};
const Rgb ScarfShade{168, 30, 44};
const Rgb Belt{78, 48, 30};
const Rgb Buckle{240, 200, 80};
const Rgb Leg{54, 50, 78};
const Rgb Boot{112, 70, 40};
const Rgb BootShade{78, 46, 26};
const Rgb Steel{214, 224, 238};
const Rgb SteelShade{140, 152, 176};
const Rgb Gold{238, 184, 60};
const Rgb Glow{120, 240, 255};
const Rgb GlowCore{236, 255, 255};
const Rgb Magic{176, 110, 255};

struct Pt {
  double x, y;
};

// Angles are measured from straight down; positive swings toward the facing side.
Pt along(Pt from, double angle, double length) {
  // With y growing downward, angle 0 goes straight down, Pi / 2 goes right and Pi goes up. A
  // length of 4 at Pi / 2 moves the point by (4, 0).
  return {from.x + length * std::sin(angle), from.y + length * std::cos(angle)};
}

// The lower angle is not added to the upper one, so turning only the upper segment moves the knee
// or elbow but keeps the direction of the shin or forearm.
struct Limb {
  double upper, lower;  // absolute angles of the two segments
};

enum class Held { None, Sword, Star };

// The defaults are a neutral figure, and each pose function sets only what differs. Positive hipY
// lowers the hips. Everything hangs from them and the feet are not pinned, so hipY has to be
// chosen together with the leg angles.
struct Pose {
  double hipX = 0, hipY = 0;  // relative to (centre, ground)
  double lean = 0;            // shoulder shift forward
  double torsoDrop = 0;       // shoulders lowered toward the hips (bending over)
  double headTilt = 0;        // head shift forward
  Limb frontLeg{0, 0}, backLeg{0, 0};
  Limb frontArm{0.2, 0.4}, backArm{-0.2, 0.1};
  double scarfWave = 0;       // 0..1 phase of the scarf tail
  double scarfLift = 0;       // how far the tail rises (wind from running or jumping)
  Held held = Held::None;
  double swordAngle = 0;      // absolute angle of the blade from the hand
  bool blink = false;
};

// A straight leg is 22 px long, and drawHero() puts the resting hip 24 px above the ground. Change
// these lengths and that height together, or the feet float or sink.
constexpr double Thigh = 11, Shin = 11, UpperArm = 8, Forearm = 8;

// The back leg uses darker shades of the same colours so that it reads as the farther one.
void drawLeg(Canvas& c, Pt hip, Limb l, bool back) {
  const Pt knee = along(hip, l.upper, Thigh);
  const Pt foot = along(knee, l.lower, Shin);
  const Rgb legC = back ? shade(Leg, 0.75) : Leg;
  c.line(hip.x, hip.y, knee.x, knee.y, 3.0, legC);
  c.line(knee.x, knee.y, foot.x, foot.y, 2.6, back ? shade(Boot, 0.75) : Boot);
  // the boot: a toe that points forward, perpendicular to the shin
  const double toeA = l.lower + Pi / 2;
  // A vertical shin (angle 0) gives a level toe. A shin swung back to -0.9 gives about 0.67, so
  // the toe dips as the heel lifts.
  const Pt toe = along(foot, toeA, 4.0);
  c.line(foot.x - 0.5, foot.y, toe.x, toe.y, 2.4, back ? shade(BootShade, 0.8) : BootShade);
}

// Works down from the shoulder and reports where the hand ended up, so that a held item can be
// attached to it. handOut may be null.
void drawArm(Canvas& c, Pt shoulder, Limb a, bool back, Pt* handOut) {
  const Pt elbow = along(shoulder, a.upper, UpperArm);
  const Pt hand = along(elbow, a.lower, Forearm);
  c.line(shoulder.x, shoulder.y, elbow.x, elbow.y, 2.6, back ? TunicShade : Tunic);
  c.line(elbow.x, elbow.y, hand.x, hand.y, 2.2, back ? SkinShade : Skin);
  c.circle(hand.x, hand.y, 2.4, back ? SkinShade : Skin);
  if (handOut) *handOut = hand;
}

void drawSword(Canvas& c, Pt hand, double angle) {
  const Pt tip = along(hand, angle, 30);
  const Pt guardA = along(hand, angle + Pi / 2, 4.5), guardB = along(hand, angle - Pi / 2, 4.5);
  const Pt pommel = along(hand, angle + Pi, 4.5);
  c.line(hand.x, hand.y, pommel.x, pommel.y, 1.6, Belt);
  const Pt bladeStart = along(hand, angle, 3);
  c.line(bladeStart.x, bladeStart.y, tip.x, tip.y, 2.0, SteelShade);
  // The thin light stroke runs over the wider dark one, which leaves a shaded edge on both sides
  // of the blade.
  c.line(bladeStart.x, bladeStart.y, tip.x, tip.y, 0.9, Steel);
  c.line(guardA.x, guardA.y, guardB.x, guardB.y, 1.4, Gold);
}

// Eight corners 45 degrees apart alternate between r and 0.38 r, which makes four points. With r =
// 5.5 the notches lie about 2.1 px from the centre.
void drawStar(Canvas& c, Pt at, double r) {
  std::vector<std::pair<double, double>> pts;
  for (int i = 0; i < 8; ++i) {
    const double a = i * Pi / 4 + Pi / 8;
    const double rr = (i % 2 == 0) ? r : r * 0.38;
    pts.push_back({at.x + rr * std::cos(a), at.y + rr * std::sin(a)});
  }
  c.polygon(pts, SteelShade);
  c.circle(at.x, at.y, r * 0.35, Steel);
}

void drawScarfTail(Canvas& c, Pt neck, const Pose& p) {
  Pt prev{neck.x - 3, neck.y + 1};
  for (int i = 1; i <= 4; ++i) {
    const double t = i / 4.0;
    // The tail runs back to 15 px behind the neck. A scarfLift of 0 lets its end sag by 7 px, and
    // 1 removes the sag. The sine repeats when scarfWave grows by 1, so a cycle that steps through
    // 0..1 loops without a jump.
    const Pt next{neck.x - 3 - 12 * t, neck.y + 2 + (1.0 - p.scarfLift) * 7 * t +
                                             1.8 * std::sin(2 * Pi * (p.scarfWave + t * 0.7))};
    c.line(prev.x, prev.y, next.x, next.y, 2.3 - 0.3 * t, i % 2 ? Scarf : ScarfShade);
    prev = next;
  }
}

// Painted from back to front: rear hair, face, fringe, then the eye. Moving the face later would
// bury the fringe and the features.
void drawHead(Canvas& c, Pt centre, const Pose& p) {
  // hair behind the head
  c.polygon({{centre.x - 9, centre.y + 3},
             {centre.x - 13, centre.y - 1},
             {centre.x - 9, centre.y - 4},
             {centre.x - 12, centre.y - 8},
             {centre.x - 6, centre.y - 8},
             {centre.x - 7, centre.y - 13},
             {centre.x - 1, centre.y - 10},
             {centre.x + 2, centre.y - 14},
             {centre.x + 5, centre.y - 9},
             {centre.x + 9, centre.y - 6},
             {centre.x + 5, centre.y}},
            Hair);
  c.ellipse(centre.x + 1, centre.y + 0.5, 7.5, 8.0, Skin);
  c.ellipse(centre.x - 3.5, centre.y + 2, 1.8, 2.4, SkinShade);  // ear
  // fringe over the forehead
  c.polygon({{centre.x - 6, centre.y - 7},
             {centre.x + 8.5, centre.y - 6},
             {centre.x + 8.5, centre.y - 2},
             {centre.x + 5, centre.y - 4},
             {centre.x + 3, centre.y - 1},
             {centre.x + 1, centre.y - 4},
             {centre.x - 4, centre.y - 2}},
            Hair);
  c.line(centre.x - 1, centre.y - 7, centre.x + 5, centre.y - 6.5, 0.8, HairLight);
  // eye and mouth
  if (p.blink) {
    c.rect(static_cast<int>(centre.x + 3), static_cast<int>(centre.y + 1), static_cast<int>(centre.x + 5),
           static_cast<int>(centre.y + 1), Ink);
  } else {
    c.rect(static_cast<int>(centre.x + 3), static_cast<int>(centre.y - 1), static_cast<int>(centre.x + 4),
           static_cast<int>(centre.y + 2), Ink);
    // The glint overwrites the top forward pixel of the dark eye, so it has to come after it.
    c.set(static_cast<int>(centre.x + 4), static_cast<int>(centre.y - 1), {255, 255, 255});
  }
  c.rect(static_cast<int>(centre.x + 4), static_cast<int>(centre.y + 5), static_cast<int>(centre.x + 6),
         static_cast<int>(centre.y + 5), SkinShade);
}

// Draws the whole figure with its feet on `groundY`, centred on `cx`.
void drawHero(Canvas& c, double cx, double groundY, const Pose& p) {
  // The figure gets a canvas of its own so that the ink outline follows the figure alone and not
  // what the caller has already drawn, such as the slash arc.
  Canvas fig(c.w, c.h);
  // In a 64 px cell the ground is 63, so a neutral pose has its hip at y 39, its shoulders at 24
  // and its head centre at 15. The hair rises 14 px above that, to y 1, which leaves little
  // headroom.
  const Pt hip{cx + p.hipX, groundY - 24 + p.hipY};
  const Pt shoulder{hip.x + p.lean, hip.y - 15 + p.torsoDrop};
  const Pt neck{shoulder.x + 0.5, shoulder.y - 1};
  const Pt head{shoulder.x + 1 + p.headTilt, shoulder.y - 9};

  Pt backHand{}, frontHand{};
  // From here the drawing order is the depth order: far limbs, scarf tail, torso, near leg, head,
  // near arm. The skirt therefore hides the top of the back leg, while the front thigh lies over
  // it.
  drawArm(fig, {shoulder.x - 2, shoulder.y + 1}, p.backArm, true, &backHand);
  drawLeg(fig, {hip.x - 2, hip.y}, p.backLeg, true);
  drawScarfTail(fig, neck, p);
  // torso and tunic skirt
  fig.polygon({{shoulder.x - 6, shoulder.y - 1},
               {shoulder.x + 6, shoulder.y - 1},
               {hip.x + 6, hip.y + 1},
               {hip.x + 7, hip.y + 5},
               {hip.x - 7, hip.y + 5},
               {hip.x - 6, hip.y + 1}},
              Tunic);
  fig.tintRect(static_cast<int>(shoulder.x - 6), static_cast<int>(shoulder.y - 1), static_cast<int>(shoulder.x - 3),
               static_cast<int>(hip.y + 5), TunicShade);
  fig.tintRect(static_cast<int>(shoulder.x + 3), static_cast<int>(shoulder.y), static_cast<int>(shoulder.x + 4),
               static_cast<int>(shoulder.y + 6), TunicLight);
  fig.rect(static_cast<int>(hip.x - 6), static_cast<int>(hip.y - 2), static_cast<int>(hip.x + 6),
           static_cast<int>(hip.y), Belt);
  fig.rect(static_cast<int>(hip.x + 1), static_cast<int>(hip.y - 2), static_cast<int>(hip.x + 3),
           static_cast<int>(hip.y), Buckle);
  drawLeg(fig, {hip.x + 2, hip.y}, p.frontLeg, false);
  // scarf knot around the neck
  fig.ellipse(neck.x, neck.y + 0.5, 6.5, 3.0, Scarf);
  fig.tintRect(static_cast<int>(neck.x - 6), static_cast<int>(neck.y + 2), static_cast<int>(neck.x + 6),
               static_cast<int>(neck.y + 3), ScarfShade);
  drawHead(fig, head, p);
  drawArm(fig, {shoulder.x + 2, shoulder.y + 1}, p.frontArm, false, &frontHand);
  if (p.held == Held::Sword) drawSword(fig, frontHand, p.swordAngle);
  // The star sits in the back hand but is drawn late, so the body cannot cover it.
  if (p.held == Held::Star) drawStar(fig, {backHand.x - 1, backHand.y - 2}, 5.5);
  // The outline comes after the held item so that the sword or star is inked together with the
  // figure.
  fig.outline(Ink);
  c.blit(fig, 0, 0);
}

Pose standPose(int frame) {
  Pose p;
  // Lowering the hips by one pixel moves the whole figure, since the leg angles stay the same in
  // both frames.
  p.hipY = frame == 1 ? 1 : 0;
  p.frontLeg = {0.12, 0.02};
  p.backLeg = {-0.14, -0.06};
  p.frontArm = {0.15, 0.45};
  p.backArm = {-0.15, 0.05};
  p.scarfWave = frame * 0.5;
  p.blink = false;
  return p;
}

Pose walkPose(int frame) {
  // Six frames make one full stride in steps of 60 degrees, so frame 6 would equal frame 0 and the
  // walk loops.
  const double q = 2 * Pi * frame / 6.0;
  Pose p;
  const double swing = 0.55 * std::sin(q);
  auto leg = [](double s, double phase) {
    // the knee bends while the leg travels forward through the air
    const double lift = std::max(0.0, std::sin(phase + Pi / 2 + 0.4));
    // The shin folds back most while the leg swings forward, and less once it is well ahead, so
    // that it straightens for the step. In frame 0 the front leg has lift 0.92 and a shin angle of
    // about -0.98, while the back leg has lift 0 and only -0.15.
    return Limb{s, s - 0.15 - 0.9 * lift * (s < 0.3 ? 1.0 : 0.4)};
  };
  p.frontLeg = leg(swing, q);
  // The negated swing and the half-turn in phase belong together, because -sin(q) equals sin(q +
  // Pi). Changing only one would bend the knee at the wrong moment.
  p.backLeg = leg(-swing, q + Pi);
  // Each arm swings against the leg on its own side. The constant added to the forearm keeps the
  // elbow bent forward.
  p.frontArm = {-0.6 * std::sin(q), -0.6 * std::sin(q) + 0.7};
  p.backArm = {0.6 * std::sin(q), 0.6 * std::sin(q) + 0.5};
  // In frames 1, 2, 4 and 5 the sine is about 0.87 in size, so the hips drop a pixel while the
  // legs are spread. They rise again in frames 0 and 3, as the legs pass.
  p.hipY = std::fabs(std::sin(q)) > 0.8 ? 1 : 0;
  p.lean = 1.5;
  p.headTilt = 0.5;
  p.scarfLift = 0.55;
  p.scarfWave = frame / 6.0;
  return p;
}

Pose jumpPose(int frame) {
  Pose p;
  p.hipY = -2;
  p.lean = 1;
  p.frontLeg = {0.9, -0.1};
  p.backLeg = frame == 0 ? Limb{-0.2, -0.9} : Limb{-0.35, -0.5};
  // Angles beyond Pi / 2 (about 1.57) point above the horizontal, so this arm is flung up.
  p.frontArm = {1.9, 2.3};
  p.backArm = {-1.0, -0.6};
  p.scarfLift = 1.0;
  p.scarfWave = frame * 0.4;
  return p;
}

Pose attackPose(int frame) {
  Pose p;
  p.held = Held::Sword;
  p.frontLeg = {0.55, 0.1};
  p.backLeg = {-0.6, -0.35};
  // Spread legs reach less far down: the front one covers about 20.3 px instead of 22. The lower
  // hips make up for that.
  p.hipY = 2;
  p.scarfLift = 0.5;
  p.scarfWave = frame / 3.0;
  if (frame == 0) {  // wind-up: blade raised behind the head
    p.lean = -1.5;
    p.frontArm = {-1.2, -2.0};
    p.backArm = {0.5, 1.0};
    // Pi is straight up and the extra 0.75 tips the blade backward, so its point lies about 20 px
    // behind the hand and 22 px above it.
    p.swordAngle = Pi + 0.75;
  } else if (frame == 1) {  // the cut: arm and blade straight ahead
    p.lean = 3;
    p.headTilt = 1;
    p.frontArm = {1.45, 1.6};
    p.backArm = {-0.9, -0.5};
    p.swordAngle = 1.62;
  } else {  // follow-through, blade low
    p.lean = 2;
    p.frontArm = {0.9, 0.9};
    p.backArm = {-0.6, -0.2};
    p.swordAngle = 0.6;
  }
  return p;
}

Pose throwPose(int frame) {
  Pose p;
  p.frontLeg = {0.45, 0.05};
  p.backLeg = {-0.5, -0.3};
  p.hipY = 1;
  p.scarfWave = frame / 3.0;
  p.scarfLift = 0.4;
  if (frame == 0) {
    // Only the wind-up holds the star. The later frames keep the default None, so the hand is
    // empty after the release.
    p.held = Held::Star;
    p.lean = -1.5;
    p.backArm = {-1.9, -2.4};
    p.frontArm = {0.6, 1.2};
  } else if (frame == 1) {
    p.lean = 2.5;
    p.headTilt = 1;
    p.backArm = {-0.4, 0};
    p.frontArm = {1.5, 1.6};
  } else {
    p.lean = 1.5;
    p.backArm = {-0.3, 0.1};
    p.frontArm = {1.0, 0.7};
  }
  return p;
}

Pose castPose(int frame) {
  Pose p;
  p.frontLeg = {0.2, 0.05};
  p.backLeg = {-0.25, -0.1};
  p.scarfLift = 0.3 + 0.2 * frame;
  p.scarfWave = frame / 4.0;
  // Both arms climb by 0.2 a frame, from 1.3 to 1.9, and so pass the horizontal between frames 1
  // and 2. drawCastGlow() uses a fixed spot near the hands, so a change here may need one there.
  const double raise = 1.3 + 0.2 * frame;
  p.frontArm = {raise, raise + 0.45};
  p.backArm = {raise - 0.2, raise + 0.3};
  p.lean = -0.5;
  return p;
}

Pose downPose(int frame) {
  Pose p;
  // The hip ends up 8 px above the ground, which matches the folded legs' reach of about 7.9 px.
  p.hipY = 16;
  // This cell is only 40 px high. Dropping the shoulders by 7 puts the top of the hair at y 0;
  // without it the head would stick out of the cell.
  p.torsoDrop = 7;
  p.lean = 5;
  p.headTilt = 1;
  p.frontLeg = {1.3, -1.1};
  p.backLeg = {1.2, -1.2};
  p.frontArm = {0.9 + 0.1 * frame, 1.2};
  p.backArm = {0.5, 0.9};
  p.scarfWave = frame * 0.5;
  p.scarfLift = 0.2;
  return p;
}

// A burst of magic above the raised hands, growing through the cast.
void drawCastGlow(Canvas& c, double cx, double groundY, int frame) {
  const double x = cx + 17, y = groundY - 40;
  if (frame == 0) {
    c.circle(x - 1, y + 1, 2.5, Glow);
    return;
  }
  // The radius is 5, 7 and 9 in frames 1 to 3. The discs are painted from largest to smallest, so
  // each leaves a ring of the one before.
  const double r = 3.0 + 2.0 * frame;
  c.circle(x, y, r + 2, Magic);
  c.circle(x, y, r, Glow);
  c.circle(x, y, r * 0.45, GlowCore);
  for (int i = 0; i < 4 + frame * 2; ++i) {
    // The 6, 8 or 10 sparks are spread evenly around the circle, and the whole ring turns by 0.4
    // each frame.
    const double a = i * 2 * Pi / (4 + frame * 2) + frame * 0.4;
    const double d = r + 3 + frame;
    const int sx = static_cast<int>(std::lround(x + d * std::cos(a)));
    const int sy = static_cast<int>(std::lround(y + d * std::sin(a)));
    c.rect(sx, sy - 1, sx, sy + 1, GlowCore);
    c.rect(sx - 1, sy, sx + 1, sy, GlowCore);
  }
  if (frame == 3) {  // the spell's ring at the feet
    c.ellipse(cx, groundY - 2, 24, 3.2, Magic);
    c.ellipse(cx, groundY - 2, 20, 1.8, Glow);
  }
}

// A pale crescent that shows the path of the cut.
void drawSlashArc(Canvas& c, double cx, double groundY) {
  // In the 96 px attack cell this centre is x 53, so the outer radius of 42 reaches x 95 and just
  // fits.
  const double ox = cx + 5, oy = groundY - 38;
  for (int y = 0; y < c.h; ++y)
    for (int x = 0; x < c.w; ++x) {
      const double dx = x + 0.5 - ox, dy = y + 0.5 - oy;
      const double d = std::sqrt(dx * dx + dy * dy);
      const double a = std::atan2(dy, dx);
      if (a < -0.6 || a > 0.45 || dx < 6) continue;
      // Negative angles lie above the centre. The inner edge shrinks from 38 at the upper end to
      // 34 at the lower one, so the crescent widens from 4 to 8 px along the cut.
      const double inner = 38 - 4 * (a + 0.6) / 1.05, outer = 42;
      if (d >= inner && d <= outer) c.set(x, y, d > outer - 1.6 ? Rgb{255, 255, 255} : Rgb{170, 236, 255});
    }
}

}  // namespace

Canvas heroSheet(int motionId) {
  // motionId is used as an index without a check, so callers must pass 0 to 6.
  const HeroSheet& s = HeroSheets[motionId];
  Canvas sheet(s.cellW * s.cells, s.cellH);
  for (int f = 0; f < s.cells; ++f) {
    Canvas cell(s.cellW, s.cellH);
    const double cx = s.cellW / 2.0, ground = s.cellH - 1;
    switch (motionId) {
      case 0: drawHero(cell, cx, ground, standPose(f)); break;
      case 1: drawHero(cell, cx, ground, walkPose(f)); break;
      case 2: drawHero(cell, cx, ground, jumpPose(f)); break;
      case 3: drawHero(cell, cx, ground, downPose(f)); break;
      case 4:
        // Drawn before the hero so that the figure lies over the arc and the arc gets no ink
        // outline.
        if (f == 1) drawSlashArc(cell, cx, ground);
        drawHero(cell, cx, ground, attackPose(f));
        break;
      case 5: drawHero(cell, cx, ground, throwPose(f)); break;
      case 6:
        drawHero(cell, cx, ground, castPose(f));
        // Drawn after the hero so that the burst covers the hands and the ring crosses the boots,
        // both without an outline.
        drawCastGlow(cell, cx, ground, f);
        break;
      default: break;
    }
    sheet.blit(cell, f * s.cellW, 0);
  }
  return sheet;
}

}  // namespace gen
