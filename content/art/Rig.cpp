/*
 * Turns keyframed poses into finished pictures of jointed fighters. A pose is sampled from its
 * keys, build() works out the joints from it, and drawFigure() paints the body parts over those
 * joints from back to front. The figure lives in its own space, with y up, the ground at 0 and +x
 * to the front; setupSpace() maps that onto the canvas. renderFrame() ties this together and adds
 * the aura, the weapon's smear and the dark rim. Joints are worked out afresh from look and pose
 * wherever needed, so no state is kept between frames.
 */
#include "content/art/Rig.h"

#include <algorithm>
#include <cmath>

namespace art {

// The pose fields that lerp() carries over. A field of Pose missing from this list would keep its
// default value in every blended pose.
#define BB_POSE_FIELDS(X)                                                                                  \
  X(x) X(lift) X(rot) X(torso) X(head) X(armB) X(elbowB) X(armF) X(elbowF) X(legB) X(kneeB) X(legF) X(kneeF) \
      X(weapon) X(weaponB) X(glow) X(face) X(flip) X(squash)

// Blends two poses field by field; t 0 gives a and t 1 gives b.
Pose lerp(const Pose& a, const Pose& b, double t) {
  Pose r;
#define BB_LERP(f) r.f = a.f + (b.f - a.f) * t;
  // The list also contains flip and face, so this has to run before the two assignments that
  // replace their blended values.
  BB_POSE_FIELDS(BB_LERP)
#undef BB_LERP
  // Flip and face are switches, not blends.
  r.flip = t < 0.5 ? a.flip : b.flip;
  r.face = t < 0.5 ? a.face : b.face;
  return r;
}

// Gives the pose at time t. The keys must be in order of time, and length must be above 0 when
// loop is set. No keys give a default pose, and a single key holds for the whole time.
Pose sample(const std::vector<Key>& keys, double t, double length, bool loop) {
  if (keys.empty()) return Pose{};
  if (keys.size() == 1) return keys[0].p;
  std::vector<Key> k = keys;
  if (loop) {
    // fmod keeps the sign of t, so a negative time needs one more length: -0.3 in a loop of 1.2
    // becomes 0.9.
    t = std::fmod(t, length);
    if (t < 0) t += length;
    // Repeats the first pose at the end of the loop, so the stretch after the last key leads back
    // to the start without a jump. This is why the keys are copied.
    k.push_back({length, keys[0].p});
  }
  // Times before the first key hold its pose.
  if (t <= k.front().t) return k.front().p;
  for (size_t i = 0; i + 1 < k.size(); ++i) {
    if (t <= k[i + 1].t) {
      double span = k[i + 1].t - k[i].t;
      // Avoids dividing by zero when two keys share a time.
      double u = span > 0 ? (t - k[i].t) / span : 1.0;
      // Eases in and out of every key instead of moving at an even speed: with keys at 0 and 0.4,
      // time 0.1 gives u 0.25, which becomes 0.156.
      u = u * u * (3 - 2 * u);
      return lerp(k[i].p, k[i + 1].p, u);
    }
  }
  // Reached when t lies past the last key, whose pose is then held.
  return k.back().p;
}

namespace {

Point add(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
Point mul(Point a, double s) { return {a.x * s, a.y * s}; }
// Limb direction: 0 down, +90 forward.
Point limbDir(double deg) { return {std::sin(rad(deg)), -std::cos(rad(deg))}; }

// The joints of one posed figure. Names ending in B belong to the far side, painted first and
// darker; those ending in F belong to the near side.
struct Skel {
  Point pelvis, neck, headC, chest;
  Point shB, elB, haB, shF, elF, haF;
  Point hipB, knB, anB, hipF, knF, anF;
  double torsoAng, headAng;
  double foreB, foreF, shinB, shinF;  // absolute limb angles of the lower segments
  double weapB, weapF;                // absolute weapon angles
  // The turn of the whole body is already in the points but not in the limb and weapon angles, so
  // whoever uses such an angle adds this to it.
  double rot;
};

// Turns a point about the origin, which is where the pelvis sits while build() works. With y up a
// positive angle takes straight down (0, -1) to forward (1, 0) at 90 degrees, the same sense as
// limbDir(), so the turn can simply be added to limb angles.
Point rotAbout(Point p, double deg) {
  double c = std::cos(rad(deg)), s = std::sin(rad(deg));
  return {p.x * c - p.y * s, p.x * s + p.y * c};
}

// Works outward from a pelvis at the origin: torso, head, arms and legs first, then the turn of
// the whole body, and last the shift onto the ground. The order matters, because the turn is about
// the origin and the lowest point is known only after turning.
Skel build(const Look& L, const Pose& p) {
  Skel k{};
  k.rot = p.rot;
  k.torsoAng = p.torso;
  k.headAng = p.torso + p.head;
  // The torso's own axis: 0 degrees is upright and a positive angle leans to the front.
  Point td = {std::sin(rad(p.torso)), std::cos(rad(p.torso))};
  // At right angles to the axis, toward the front; for an upright torso it is (1, 0).
  Point perp = {std::cos(rad(p.torso)), -std::sin(rad(p.torso))};
  // A positive squash stretches the torso, a negative one shortens it.
  double len = L.torsoLen * (1 + p.squash);
  k.pelvis = {0, 0};
  k.neck = mul(td, len);
  k.chest = mul(td, len * 0.55);
  Point hd = {std::sin(rad(k.headAng)), std::cos(rad(k.headAng))};
  k.headC = add(k.neck, mul(hd, L.headR * 0.92));
  // The arms hang 7 units below the neck, one slightly behind the axis and one slightly before it,
  // so that both can be seen.
  Point sh = mul(td, len - 7);
  k.shB = add(sh, mul(perp, -4));
  k.shF = add(sh, mul(perp, 3));
  // Upper arms are measured from straight down, not from the torso, so leaning moves the shoulder
  // but does not swing the arm.
  k.elB = add(k.shB, mul(limbDir(p.armB), L.upperArm));
  // Elbow and knee angles are relative to the segment above: an arm at 30 with an elbow of 40
  // gives a forearm at 70.
  k.foreB = p.armB + p.elbowB;
  k.haB = add(k.elB, mul(limbDir(k.foreB), L.forearm));
  k.elF = add(k.shF, mul(limbDir(p.armF), L.upperArm));
  k.foreF = p.armF + p.elbowF;
  k.haF = add(k.elF, mul(limbDir(k.foreF), L.forearm));
  // With no weapon angle the weapon stands at right angles to the forearm, so a hanging arm points
  // it straight ahead.
  k.weapF = k.foreF + 90 + p.weapon;
  k.weapB = k.foreB + 90 + p.weaponB;
  k.hipB = mul(perp, -4);
  k.hipF = mul(perp, 4);
  k.knB = add(k.hipB, mul(limbDir(p.legB), L.thigh));
  k.shinB = p.legB + p.kneeB;
  k.anB = add(k.knB, mul(limbDir(k.shinB), L.shin));
  k.knF = add(k.hipF, mul(limbDir(p.legF), L.thigh));
  k.shinF = p.legF + p.kneeF;
  k.anF = add(k.knF, mul(limbDir(k.shinF), L.shin));

  // Lists every point of the skeleton. A new joint must be added here too, or it would stay behind
  // when the body is turned or moved.
  Point* pts[] = {&k.pelvis, &k.neck, &k.chest, &k.headC, &k.shB, &k.elB, &k.haB, &k.shF, &k.elF,
                  &k.haF,    &k.hipB, &k.knB,  &k.anB,   &k.hipF, &k.knF, &k.anF};
  if (p.rot != 0)
    for (Point* q : pts) *q = rotAbout(*q, p.rot);

  // Stand on the ground: the lowest foot touches y 0; a lying figure rests on its lowest part.
  double low = std::min(k.anB.y, k.anF.y) - L.foot;
  // Up to 25 degrees of turn just the feet can bear the figure. Beyond that head, pelvis, neck and
  // knees count as well, each lowered by roughly its own thickness, so a fallen body does not sink
  // into the floor.
  if (std::fabs(p.rot) > 25) {
    low = std::min({low, k.headC.y - L.headR, k.pelvis.y - L.hipW * 0.5, k.neck.y - L.shoulderW * 0.45,
                    k.knB.y - L.legW, k.knF.y - L.legW});
  }
  // Moves the lowest part to y 0 and then adds the lift. With straight legs of thigh 40, shin 38
  // and foot 8 the lowest point is -86, so the pelvis ends up at 86. Bending both knees therefore
  // lowers the body by itself, while leaving the ground needs lift.
  Point shift = {p.x, -low + p.lift};
  for (Point* q : pts) *q = add(*q, shift);
  return k;
}

// The distance from grip to tip in figure units. The base lengths follow the shapes in
// drawWeaponLocal(), so a reshaped weapon needs its number here changed as well, or the smear will
// miss the tip.
double weaponLength(const Look& L) {
  double base = 0;
  switch (L.weapon) {
    case Weapon::Guitar: base = 118; break;
    case Weapon::Sticks: base = 52; break;
    case Weapon::MicStand: base = 118; break;
    case Weapon::Bat: base = 86; break;
    case Weapon::IceWand: base = 92; break;
    case Weapon::Mallet: base = 112; break;
    case Weapon::Staff: base = 96; break;
    case Weapon::Knuckles:
    case Weapon::Gauntlets:
    case Weapon::None: base = 10; break;
  }
  return base * L.weaponLen;
}

// The light comes from the upper left of the screen; pick the lit side of a limb.
void limb(cairo_t* cr, Point a, Point b, double ra, double rb, Rgb col, double lw) {
  capsule(cr, a.x, a.y, b.x, b.y, ra, rb);
  double dx = b.x - a.x, dy = b.y - a.y, l = std::hypot(dx, dy);
  // The unit normal of the limb. A limb of no length has none, so the direction of the light
  // stands in for it.
  Point n = l > 0 ? Point{-dy / l, dx / l} : Point{-0.6, 0.8};
  // Picks whichever of the two normals faces the light at (-0.6, 0.8). A limb hanging straight
  // down first gets (1, 0), whose product is -0.6, so it is turned round to the left side.
  if (n.x * -0.6 + n.y * 0.8 < 0) n = mul(n, -1);
  Point m = mul(add(a, b), 0.5);
  double r = std::max(ra, rb);
  // The shading runs across the limb through its midpoint, from the lit edge to the opposite one,
  // as wide as its thicker end.
  fillShaded(cr, col, m.x + n.x * r, m.y + n.y * r, m.x - n.x * r, m.y - n.y * r, lw, 0.38, -0.38);
}

// The boot has no angle of its own: it stays at right angles to the shin. shinAng must include the
// turn of the whole body, since the ankle has been turned already.
void boot(cairo_t* cr, Point ankle, double shinAng, const Look& L, Rgb col, double lw) {
  Point fwd = {std::cos(rad(shinAng)), std::sin(rad(shinAng))};
  Point down = {std::sin(rad(shinAng)), -std::cos(rad(shinAng))};
  Point heel = add(add(ankle, mul(fwd, -4)), mul(down, L.foot * 0.45));
  // The toe reaches 13 units and more ahead of the ankle against 4 for the heel, so the foot
  // points to the front.
  Point toe = add(add(ankle, mul(fwd, 13 + L.legW * 0.4)), mul(down, L.foot * 0.5));
  limb(cr, heel, toe, L.foot * 0.75, L.foot * 0.62, col, lw);
  // Sole line.
  cairo_move_to(cr, heel.x + down.x * L.foot * 0.7, heel.y + down.y * L.foot * 0.7);
  cairo_line_to(cr, toe.x + down.x * L.foot * 0.6, toe.y + down.y * L.foot * 0.6);
  setRgb(cr, shade(col, -0.6));
  cairo_set_line_width(cr, lw * 1.2);
  cairo_stroke(cr);
}

void hand(cairo_t* cr, Point h, double r, Rgb col, double lw) {
  // Keeps cairo from drawing a line from the current point to the start of the circle.
  cairo_new_sub_path(cr);
  cairo_arc(cr, h.x, h.y, r, 0, 2 * kPi);
  fillRadial(cr, col, h.x, h.y, r, lw);
}

// Draws a weapon in its own frame: origin at the grip, +x along the weapon.
void drawWeaponLocal(cairo_t* cr, const Look& L, double lw, double glow) {
  double s = L.weaponLen;
  cairo_save(cr);
  cairo_scale(cr, s, s);
  // The scale would thicken or thin the outlines along with the weapon; dividing first keeps them
  // at the width of the body's.
  lw /= s;
  Rgb c = L.weaponCol;
  (void)glow;
  switch (L.weapon) {
    case Weapon::Guitar: {
      Rgb wood = hex(0x7a4a22);
      // The guitar is swung like a club: the hand at the origin holds the neck, the headstock
      // sticks out behind it and the body is the far end.
      capsule(cr, -16, 0, 62, 0, 3.8, 3.4);  // neck
      fillShaded(cr, wood, 0, 4, 0, -4, lw);
      cairo_move_to(cr, -24, -5);  // headstock
      cairo_line_to(cr, -12, -4);
      cairo_line_to(cr, -12, 4);
      cairo_line_to(cr, -26, 7);
      cairo_close_path(cr);
      fillShaded(cr, hex(0x222222), 0, 6, 0, -6, lw);
      for (int i = 0; i < 5; ++i) {  // frets
        // Frets stand at 4, 15, 26, 37 and 48, all short of the body, which begins near 56.
        double fx = 4 + i * 11;
        cairo_move_to(cr, fx, -3.2);
        cairo_line_to(cr, fx, 3.2);
      }
      setRgb(cr, hex(0xd8d0b0));
      cairo_set_line_width(cr, 1.0);
      cairo_stroke(cr);
      // Body: offset double cutaway.
      cairo_new_path(cr);
      // Painted after the neck, so that the body covers the neck's end.
      cairo_move_to(cr, 56, 6);
      cairo_curve_to(cr, 52, 18, 62, 30, 78, 26);
      cairo_curve_to(cr, 90, 34, 112, 32, 116, 16);
      cairo_curve_to(cr, 120, 4, 120, -8, 114, -18);
      cairo_curve_to(cr, 106, -32, 86, -30, 78, -22);
      cairo_curve_to(cr, 70, -30, 58, -28, 62, -18);
      cairo_curve_to(cr, 66, -12, 58, -6, 56, 6);
      cairo_close_path(cr);
      fillShaded(cr, c, 70, 30, 110, -30, lw, 0.5, -0.45);
      cairo_new_path(cr);
      cairo_move_to(cr, 64, -2);  // pickguard
      cairo_curve_to(cr, 66, 14, 82, 20, 92, 12);
      cairo_line_to(cr, 98, -10);
      cairo_curve_to(cr, 88, -20, 70, -16, 64, -2);
      cairo_close_path(cr);
      setRgb(cr, hex(0xf4efe4));
      cairo_fill_preserve(cr);
      setRgb(cr, kInk, 0.6);
      cairo_set_line_width(cr, lw * 0.5);
      cairo_stroke(cr);
      for (int i = 0; i < 2; ++i) {  // pickups
        roundRect(cr, 76 + i * 12, -7, 5, 14, 1.5);
        setRgb(cr, hex(0x202020));
        cairo_fill(cr);
      }
      roundRect(cr, 101, -6, 4, 12, 1);
      setRgb(cr, hex(0xb0b0b0));
      cairo_fill(cr);
      // The strings come last, to lie over frets, pickguard and pickups; they run from the
      // headstock to the bridge at 101.
      for (int i = -1; i <= 1; ++i) {  // strings
        cairo_move_to(cr, -12, i * 1.6);
        cairo_line_to(cr, 103, i * 1.6);
      }
      setRgb(cr, hex(0xf0f0f0), 0.8);
      cairo_set_line_width(cr, 0.6);
      cairo_stroke(cr);
      break;
    }
    case Weapon::Sticks: {
      // One stick only. drawFigure() draws this weapon a second time for the other hand.
      capsule(cr, -6, 0, 52, 0, 2.6, 2.0);
      fillShaded(cr, hex(0xe0b070), 0, 3, 0, -3, lw);
      cairo_arc(cr, 52, 0, 3.4, 0, 2 * kPi);
      fillRadial(cr, hex(0xf4dcb0), 52, 0, 3.4, lw);
      break;
    }
    case Weapon::MicStand: {
      // The pole reaches 40 units behind the grip, so the stand is held partway along and not by
      // its end.
      capsule(cr, -40, 0, 108, 0, 2.4, 2.4);
      fillShaded(cr, hex(0xb8c0c8), 0, 3, 0, -3, lw, 0.6, -0.4);
      roundRect(cr, 20, -4, 8, 8, 2);  // clamp
      fillShaded(cr, hex(0x303030), 0, 4, 0, -4, lw);
      capsule(cr, 100, 0, 112, 0, 3, 5);
      fillShaded(cr, hex(0x303030), 0, 5, 0, -5, lw);
      cairo_arc(cr, 118, 0, 8.5, 0, 2 * kPi);
      fillRadial(cr, hex(0x9aa0a8), 118, 0, 8.5, lw);
      for (int i = -2; i <= 2; ++i) {
        // The five lines of the grille stand at 112 to 124 in steps of 3, centred on the ball at
        // 118.
        cairo_move_to(cr, 112 + 3 * i + 6, -7);
        cairo_line_to(cr, 112 + 3 * i + 6, 7);
      }
      setRgb(cr, hex(0x505458), 0.8);
      cairo_set_line_width(cr, 0.8);
      cairo_stroke(cr);
      break;
    }
    case Weapon::Bat: {
      capsule(cr, -10, 0, 80, 0, 3.2, 8.5);
      fillShaded(cr, hex(0xb07a40), 0, 8, 0, -8, lw);
      cairo_new_path(cr);
      for (int i = 0; i < 5; ++i) {
        double nx = 50 + i * 7, side = (i % 2) ? 1 : -1;
        // The spikes' roots move outward with the bat's taper, from 5.6 at x 50 to about 7.3 at x
        // 78, which keeps them just inside its surface. The sides alternate along the bat.
        double r = 5 + (nx - 40) * 0.06;
        cairo_move_to(cr, nx - 1.5, side * r);
        cairo_line_to(cr, nx + 1, side * (r + 7));
        cairo_line_to(cr, nx + 2, side * r);
        cairo_close_path(cr);
      }
      // All five spikes are in one path, so one fill and one stroke serve them together.
      setRgb(cr, hex(0xc8ccd0));
      cairo_fill_preserve(cr);
      setRgb(cr, kInk);
      cairo_set_line_width(cr, lw * 0.6);
      cairo_stroke(cr);
      capsule(cr, -2, 0, 14, 0, 3.6, 3.6);  // grip tape
      setRgb(cr, hex(0x303030));
      cairo_fill(cr);
      break;
    }
    case Weapon::IceWand: {
      capsule(cr, -12, 0, 70, 0, 2.8, 2.4);
      fillShaded(cr, hex(0xc8d8f0), 0, 3, 0, -3, lw, 0.6, -0.3);
      cairo_new_path(cr);
      // The crystal starts at 66, a little before the shaft's end at 70, so no gap shows between
      // them.
      cairo_move_to(cr, 66, 0);
      cairo_line_to(cr, 80, 12);
      cairo_line_to(cr, 98, 0);
      cairo_line_to(cr, 80, -12);
      cairo_close_path(cr);
      fillShaded(cr, hex(0x7ee0ff), 70, 12, 96, -12, lw, 0.7, -0.2);
      cairo_move_to(cr, 70, 0);
      cairo_line_to(cr, 94, 0);
      cairo_move_to(cr, 80, 8);
      cairo_line_to(cr, 80, -8);
      setRgb(cr, hex(0xffffff), 0.8);
      cairo_set_line_width(cr, 1.2);
      cairo_stroke(cr);
      break;
    }
    case Weapon::Mallet: {
      capsule(cr, -18, 0, 96, 0, 3.4, 3.4);
      fillShaded(cr, hex(0x8a5a2a), 0, 4, 0, -4, lw);
      roundRect(cr, 88, -22, 28, 44, 6);
      fillShaded(cr, hex(0xc89030), 90, 22, 116, -22, lw, 0.5, -0.4);
      for (int i = 0; i < 2; ++i) {
        // The bands cover -16 to -12 and 12 to 16, evenly placed on a head that reaches from -22
        // to 22.
        cairo_rectangle(cr, 88, -16 + i * 28, 28, 4);
        setRgb(cr, hex(0x6a3a12));
        cairo_fill(cr);
      }
      break;
    }
    case Weapon::Staff: {
      // Held near the middle: the shaft runs from -70 to 92, and the two caps overlap its ends.
      capsule(cr, -70, 0, 92, 0, 3.6, 3.6);
      fillShaded(cr, hex(0xe0a820), 0, 4, 0, -4, lw, 0.6, -0.4);
      roundRect(cr, -76, -5, 14, 10, 3);
      fillShaded(cr, hex(0xc02020), 0, 5, 0, -5, lw);
      roundRect(cr, 84, -5, 14, 10, 3);
      fillShaded(cr, hex(0xc02020), 0, 5, 0, -5, lw);
      break;
    }
    // These are worn on the hand, so drawFist() draws them.
    case Weapon::Knuckles:
    case Weapon::Gauntlets:
    case Weapon::None: break;
  }
  cairo_restore(cr);
}

void drawWeapon(cairo_t* cr, const Look& L, Point grip, double angAbs, double lw, double glow) {
  if (L.weapon == Weapon::None || L.weapon == Weapon::Knuckles || L.weapon == Weapon::Gauntlets) return;
  Point d = limbDir(angAbs);
  cairo_save(cr);
  cairo_translate(cr, grip.x, grip.y);
  // Converts from limb angles, where 0 is down, to cairo's, where 0 is along +x: a weapon at 90
  // needs no turn, and one at 0 is turned by -90 degrees.
  cairo_rotate(cr, std::atan2(d.y, d.x));
  drawWeaponLocal(cr, L, lw, glow);
  cairo_restore(cr);
}

// Draws the hand together with whatever is worn on it. The far hand gets a darker glove, in
// keeping with the far arm.
void drawFist(cairo_t* cr, const Look& L, Point h, double lw, bool front) {
  Rgb g = front ? L.gloves : shade(L.gloves, -0.2);
  if (L.weapon == Weapon::Gauntlets) {
    double r = L.armW * 2.1;
    cairo_new_path(cr);
    // The star's notches, at 0.95 of the radius, vanish under the disc drawn next, so just its
    // seven points stand out around the glove.
    star(cr, h.x, h.y, 7, r * 1.35, r * 0.95, 0.3);
    fillShaded(cr, hex(0x9098a0), h.x - r, h.y + r, h.x + r, h.y - r, lw, 0.6, -0.4);
    cairo_new_sub_path(cr);
    cairo_arc(cr, h.x, h.y, r, 0, 2 * kPi);
    fillRadial(cr, g, h.x, h.y, r, lw);
  } else if (L.weapon == Weapon::Knuckles) {
    hand(cr, h, L.armW * 1.5, g, lw);
    roundRect(cr, h.x - L.armW * 0.9, h.y - 2.5, L.armW * 2.2, 5, 2);
    fillShaded(cr, hex(0xe8c040), h.x, h.y + 3, h.x, h.y - 3, lw * 0.7, 0.6, -0.3);
  } else {
    hand(cr, h, L.armW * 1.12, g, lw);
  }
}

// Paints the head in a frame centred on it, with +x toward the face and +y toward the crown. Sizes
// are mostly multiples of the head's radius, so one drawing serves heads of any size. The order is
// back hair or hood, skull, ear, face, and then hair or headgear on top.
void drawHead(cairo_t* cr, const Look& L, const Skel& k, const Pose& p, double lw) {
  const double R = L.headR;
  cairo_save(cr);
  cairo_translate(cr, k.headC.x, k.headC.y);
  cairo_rotate(cr, -rad(k.headAng + k.rot));
  // face holds an expression as a number: above 1.5 is hurt, above 0.5 is shouting, anything lower
  // is calm.
  bool hurt = p.face > 1.5, shout = p.face > 0.5 && !hurt;

  // Behind the head: long hair, hood.
  if (L.head == Head::Diva) {
    cairo_new_path(cr);
    cairo_move_to(cr, R * 0.6, R * 0.9);
    cairo_curve_to(cr, -R * 0.6, R * 1.5, -R * 1.6, R * 0.6, -R * 1.5, -R * 0.6);
    cairo_curve_to(cr, -R * 1.4, -R * 1.6, -R * 1.9, -R * 2.4, -R * 1.2, -R * 3.0);
    cairo_curve_to(cr, -R * 0.6, -R * 2.2, -R * 0.2, -R * 1.4, R * 0.1, -R * 0.6);
    cairo_close_path(cr);
    fillShaded(cr, L.hair, -R, R, R * 0.3, -R * 2, lw, 0.5, -0.3);
  }
  if (L.head == Head::Hood) {
    cairo_new_path(cr);
    // The back of the hood, wider than the skull. The front part with the opening for the face is
    // added after the features.
    cairo_arc(cr, -R * 0.12, R * 0.08, R * 1.22, 0, 2 * kPi);
    fillRadial(cr, L.top, -R * 0.12, R * 0.08, R * 1.22, lw);
  }
  if (L.head == Head::Monkey) {
    cairo_new_path(cr);
    cairo_arc(cr, -R * 0.35, R * 0.55, R * 0.42, 0, 2 * kPi);  // ear
    fillRadial(cr, L.hair, -R * 0.35, R * 0.55, R * 0.42, lw);
  }

  // Skull.
  Rgb skull = (L.head == Head::Monkey) ? L.hair : L.skin;
  // Stretches the skull of this head by 12% from top to chin.
  double jaw = (L.head == Head::Cap) ? 1.12 : 1.0;
  cairo_new_path(cr);
  cairo_save(cr);
  cairo_scale(cr, 1.0, jaw);
  cairo_arc(cr, 0, 0, R, 0, 2 * kPi);
  // cairo fixes points as they are added to the path, so undoing the scale here keeps the oval
  // while the outline gets an even width.
  cairo_restore(cr);
  fillRadial(cr, skull, 0, 0, R, lw);
  // For this head the skull has been filled with the hair colour, so skin shows just in this patch
  // at the front.
  if (L.head == Head::Monkey) {  // face patch
    cairo_new_path(cr);
    cairo_move_to(cr, R * 0.05, R * 0.35);
    cairo_curve_to(cr, R * 0.4, R * 0.75, R * 1.05, R * 0.55, R * 0.95, R * 0.05);
    cairo_curve_to(cr, R * 1.15, -R * 0.35, R * 0.9, -R * 0.95, R * 0.35, -R * 0.85);
    cairo_curve_to(cr, R * 0.0, -R * 0.6, R * 0.05, 0, R * 0.05, R * 0.35);
    cairo_close_path(cr);
    fillShaded(cr, L.skin, R * 0.2, R * 0.6, R, -R * 0.8, lw * 0.7, 0.35, -0.2);
  }
  if (L.head == Head::Cap) {  // double chin
    cairo_new_path(cr);
    // With y up, pi to 2 pi is the lower half of the circle, which makes a fold under the jaw.
    cairo_arc(cr, R * 0.35, -R * 0.85, R * 0.45, kPi * 1.0, kPi * 2.0);
    setRgb(cr, kInk, 0.5);
    cairo_set_line_width(cr, lw * 0.8);
    cairo_stroke(cr);
  }

  // Ear (not under a hood).
  if (L.head != Head::Hood && L.head != Head::Monkey && L.head != Head::Diva) {
    double er = (L.head == Head::Monk) ? R * 0.34 : R * 0.24;
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, -R * 0.12, -R * 0.05);
    cairo_scale(cr, 0.8, 1.25);
    cairo_arc(cr, 0, 0, er, 0, 2 * kPi);
    cairo_restore(cr);
    fillRadial(cr, L.skin, -R * 0.12, -R * 0.05, er, lw * 0.8);
  }

  // Eye, brow, mouth.
  double ex = R * 0.52, ey = R * 0.12;
  // Shades are tested first, so they stay on in every expression; for this head only the mouth
  // shows pain or shouting.
  if (L.head == Head::BaldShades) {
    roundRect(cr, R * 0.2, ey - R * 0.2, R * 0.85, R * 0.38, R * 0.12);
    fillShaded(cr, hex(0x101018), 0, ey + R * 0.2, 0, ey - R * 0.2, lw * 0.7, 0.6, 0);
    cairo_move_to(cr, R * 0.28, ey + R * 0.08);
    cairo_line_to(cr, R * 0.55, ey + R * 0.08);
    setRgb(cr, hex(0xffffff), 0.7);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    cairo_move_to(cr, R * 0.2, ey);
    cairo_line_to(cr, -R * 0.3, ey + R * 0.05);
    setRgb(cr, hex(0x101018));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  } else if (hurt) {
    // An eye squeezed shut, drawn as a wedge with its point to the front.
    cairo_move_to(cr, ex - R * 0.16, ey + R * 0.18);
    cairo_line_to(cr, ex + R * 0.1, ey);
    cairo_line_to(cr, ex - R * 0.16, ey - R * 0.18);
    setRgb(cr, kInk);
    cairo_set_line_width(cr, lw * 1.1);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
  } else {
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, ex, ey);
    cairo_scale(cr, 0.72, 1.0);
    cairo_arc(cr, 0, 0, R * 0.26, 0, 2 * kPi);
    cairo_restore(cr);
    setRgb(cr, hex(0xffffff));
    cairo_fill_preserve(cr);
    setRgb(cr, kInk);
    cairo_set_line_width(cr, lw * 0.6);
    cairo_stroke(cr);
    // The pupil sits slightly ahead of the eye's centre, so the fighter looks the way he faces.
    cairo_arc(cr, ex + R * 0.07, ey - R * 0.02, R * 0.12, 0, 2 * kPi);
    setRgb(cr, L.eye);
    cairo_fill(cr);
    cairo_arc(cr, ex + R * 0.1, ey + R * 0.04, R * 0.04, 0, 2 * kPi);
    setRgb(cr, hex(0xffffff));
    cairo_fill(cr);
  }
  // Brow: angled down to the front gives every fighter a determined look.
  if (L.head != Head::BaldShades) {
    // The usual tilt puts the brow's back end 0.50 of the radius above the eye and its front end
    // 0.14. The other value gives 0.31 and 0.33, an almost level brow.
    double tilt = (L.head == Head::Diva) ? -0.05 : 0.14;
    cairo_move_to(cr, ex - R * 0.32, ey + R * 0.36 + R * tilt);
    cairo_line_to(cr, ex + R * 0.26, ey + R * 0.28 - R * tilt);
    setRgb(cr, (L.head == Head::Monkey || L.head == Head::Diva) ? shade(L.hair, -0.5) : shade(L.hair, -0.2));
    cairo_set_line_width(cr, (L.head == Head::Monk) ? R * 0.2 : R * 0.13);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
  }
  // Nose.
  cairo_move_to(cr, R * 0.93, ey - R * 0.02);
  cairo_curve_to(cr, R * 1.12, -R * 0.12, R * 1.05, -R * 0.2, R * 0.86, -R * 0.22);
  setRgb(cr, kInk, 0.8);
  cairo_set_line_width(cr, lw * 0.7);
  cairo_stroke(cr);
  // Mouth.
  if (shout) {
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, R * 0.62, -R * 0.48);
    cairo_scale(cr, 1.0, 0.75);
    cairo_arc(cr, 0, 0, R * 0.22, 0, 2 * kPi);
    cairo_restore(cr);
    setRgb(cr, hex(0x5a1010));
    cairo_fill_preserve(cr);
    setRgb(cr, kInk);
    cairo_set_line_width(cr, lw * 0.6);
    cairo_stroke(cr);
  } else if (hurt) {
    cairo_move_to(cr, R * 0.4, -R * 0.5);
    cairo_line_to(cr, R * 0.52, -R * 0.42);
    cairo_line_to(cr, R * 0.64, -R * 0.52);
    cairo_line_to(cr, R * 0.78, -R * 0.44);
    setRgb(cr, kInk);
    cairo_set_line_width(cr, lw * 0.7);
    cairo_stroke(cr);
  } else {
    cairo_move_to(cr, R * 0.42, -R * 0.5);
    cairo_line_to(cr, R * 0.78, -R * 0.46);
    setRgb(cr, kInk);
    cairo_set_line_width(cr, lw * 0.7);
    cairo_stroke(cr);
  }

  // Hair and headgear on top.
  switch (L.head) {
    case Head::Spiky: {
      cairo_new_path(cr);
      cairo_move_to(cr, R * 0.85, R * 0.45);
      // Tips and notches in multiples of the radius, listed from the forehead over the crown to
      // the nape. The curve that follows brings the outline back along the hairline.
      const double spikes[][2] = {{0.95, 1.05}, {0.45, 0.95}, {0.35, 1.5},  {-0.1, 1.05}, {-0.35, 1.55},
                                  {-0.55, 0.95}, {-1.05, 1.25}, {-0.95, 0.55}, {-1.55, 0.6}, {-1.0, 0.1},
                                  {-1.35, -0.25}, {-0.8, -0.35}};
      for (auto& s : spikes) cairo_line_to(cr, R * s[0], R * s[1]);
      cairo_curve_to(cr, -R * 0.5, -R * 0.1, -R * 0.2, R * 0.3, R * 0.2, R * 0.38);
      cairo_close_path(cr);
      fillShaded(cr, L.hair, -R * 0.5, R * 1.4, R * 0.3, 0, lw, 0.45, -0.35);
      // Headband with its tails flying behind.
      cairo_new_path(cr);
      cairo_move_to(cr, R * 0.92, R * 0.52);
      // Painted over the hair, so the band hides the lower edge of the spikes at the front.
      cairo_line_to(cr, -R * 0.9, R * 0.3);
      cairo_line_to(cr, -R * 0.95, R * 0.02);
      cairo_line_to(cr, R * 0.97, R * 0.3);
      cairo_close_path(cr);
      fillShaded(cr, L.accent, 0, R * 0.6, 0, 0, lw * 0.8);
      cairo_new_path(cr);
      cairo_move_to(cr, -R * 0.9, R * 0.25);
      cairo_curve_to(cr, -R * 1.4, R * 0.4, -R * 1.7, R * 0.0, -R * 2.1, R * 0.1);
      cairo_line_to(cr, -R * 1.9, -R * 0.2);
      cairo_curve_to(cr, -R * 1.5, -R * 0.3, -R * 1.3, R * 0.05, -R * 0.9, R * 0.05);
      cairo_close_path(cr);
      fillShaded(cr, L.accent, 0, R * 0.4, 0, -R * 0.3, lw * 0.8);
      break;
    }
    case Head::Bandana: {
      cairo_new_path(cr);
      cairo_arc(cr, 0, 0, R * 1.04, rad(-10), rad(200));
      cairo_line_to(cr, -R * 0.9, R * 0.2);
      cairo_curve_to(cr, -R * 0.3, R * 0.5, R * 0.5, R * 0.55, R * 1.02, R * 0.3);
      cairo_close_path(cr);
      cairo_new_path(cr);
      cairo_move_to(cr, R * 1.02, R * 0.35);
      cairo_curve_to(cr, R * 0.9, R * 1.2, -R * 0.7, R * 1.35, -R * 1.02, R * 0.25);
      cairo_curve_to(cr, -R * 0.4, R * 0.45, R * 0.4, R * 0.5, R * 1.02, R * 0.35);
      cairo_close_path(cr);
      fillShaded(cr, L.accent, -R * 0.5, R * 1.2, R * 0.5, R * 0.3, lw);
      for (int i = 0; i < 4; ++i) {
        cairo_arc(cr, -R * 0.5 + i * R * 0.38, R * 0.78 - (i % 2) * R * 0.18, R * 0.07, 0, 2 * kPi);
        setRgb(cr, hex(0xffffff), 0.9);
        cairo_fill(cr);
      }
      // Both tails go into one path before the fill, so they share the same shading.
      cairo_move_to(cr, -R * 0.95, R * 0.35);  // knot tails
      cairo_line_to(cr, -R * 1.7, R * 0.55);
      cairo_line_to(cr, -R * 1.55, R * 0.15);
      cairo_close_path(cr);
      cairo_move_to(cr, -R * 0.95, R * 0.3);
      cairo_line_to(cr, -R * 1.6, -R * 0.2);
      cairo_line_to(cr, -R * 1.2, -R * 0.25);
      cairo_close_path(cr);
      fillShaded(cr, L.accent, 0, R * 0.5, 0, -R * 0.3, lw * 0.8);
      // Stubble.
      cairo_new_path(cr);
      // A wide, faint stroke along the jaw rather than a filled shape, so the skin shows through.
      cairo_arc(cr, R * 0.5, -R * 0.55, R * 0.42, rad(190), rad(350));
      setRgb(cr, L.hair, 0.35);
      cairo_set_line_width(cr, R * 0.25);
      cairo_stroke(cr);
      break;
    }
    case Head::Hood: {
      cairo_new_path(cr);
      // Runs from 40 degrees over the crown and the back to 300 below the chin; the curve then
      // returns along the edge of the face, which leaves the face open.
      cairo_arc(cr, -R * 0.12, R * 0.08, R * 1.22, rad(40), rad(300));
      cairo_curve_to(cr, R * 0.2, -R * 0.9, -R * 0.1, R * 0.2, R * 0.4, R * 0.95);
      cairo_close_path(cr);
      fillShaded(cr, L.top, -R, R, R, -R, lw, 0.3, -0.4);
      // Shadowed upper face under the hood.
      cairo_new_path(cr);
      cairo_arc(cr, R * 0.25, R * 0.5, R * 0.75, rad(-40), rad(120));
      setRgb(cr, kInk, 0.25);
      cairo_fill(cr);
      break;
    }
    case Head::Mohawk: {
      cairo_new_path(cr);
      cairo_move_to(cr, R * 0.55, R * 0.8);
      // Tips and notches by turns, from front to back along the crown.
      const double fin[][2] = {{0.5, 1.7}, {0.15, 1.05}, {-0.05, 1.9}, {-0.3, 1.0}, {-0.65, 1.75},
                               {-0.75, 0.8}, {-1.25, 1.3}, {-0.95, 0.4}};
      for (auto& s : fin) cairo_line_to(cr, R * s[0], R * s[1]);
      cairo_curve_to(cr, -R * 0.4, R * 0.8, R * 0.2, R * 0.9, R * 0.55, R * 0.8);
      cairo_close_path(cr);
      fillShaded(cr, L.hair, -R, R * 1.8, R * 0.4, R * 0.6, lw, 0.5, -0.3);
      // Shaved sides and an earring.
      cairo_new_path(cr);
      cairo_arc(cr, 0, 0, R * 0.98, rad(95), rad(200));
      setRgb(cr, L.hair, 0.25);
      cairo_set_line_width(cr, R * 0.3);
      cairo_stroke(cr);
      cairo_arc(cr, -R * 0.12, -R * 0.38, R * 0.12, 0, 2 * kPi);
      setRgb(cr, L.accent);
      cairo_set_line_width(cr, 1.6);
      cairo_stroke(cr);
      break;
    }
    case Head::BaldShades: {
      cairo_new_path(cr);
      cairo_arc(cr, -R * 0.3, R * 0.55, R * 0.25, 0, 2 * kPi);
      setRgb(cr, hex(0xffffff), 0.35);
      cairo_fill(cr);
      cairo_move_to(cr, -R * 0.15, -R * 0.1);  // earpiece wire
      cairo_curve_to(cr, -R * 0.4, -R * 0.6, -R * 0.5, -R * 0.8, -R * 0.6, -R * 1.2);
      setRgb(cr, hex(0x202020));
      cairo_set_line_width(cr, 1.5);
      cairo_stroke(cr);
      break;
    }
    case Head::Diva: {
      cairo_new_path(cr);  // fringe
      cairo_move_to(cr, R * 0.95, R * 0.4);
      cairo_curve_to(cr, R * 0.8, R * 1.2, -R * 0.4, R * 1.45, -R * 1.0, R * 0.5);
      cairo_curve_to(cr, -R * 1.1, -R * 0.1, -R * 0.8, -R * 0.5, -R * 0.6, -R * 0.7);
      cairo_curve_to(cr, -R * 0.3, -R * 0.1, -R * 0.1, R * 0.5, R * 0.95, R * 0.4);
      cairo_close_path(cr);
      fillShaded(cr, L.hair, -R * 0.5, R * 1.3, R * 0.5, 0, lw, 0.55, -0.25);
      cairo_new_path(cr);  // ice tiara
      cairo_move_to(cr, -R * 0.5, R * 0.95);
      cairo_line_to(cr, -R * 0.35, R * 1.55);
      cairo_line_to(cr, -R * 0.1, R * 1.1);
      cairo_line_to(cr, R * 0.1, R * 1.85);
      cairo_line_to(cr, R * 0.3, R * 1.1);
      cairo_line_to(cr, R * 0.55, R * 1.5);
      cairo_line_to(cr, R * 0.65, R * 0.9);
      cairo_curve_to(cr, R * 0.2, R * 1.1, -R * 0.2, R * 1.1, -R * 0.5, R * 0.95);
      cairo_close_path(cr);
      fillShaded(cr, L.accent, -R * 0.4, R * 1.8, R * 0.6, R * 0.9, lw, 0.7, -0.2);
      // Lipstick.
      cairo_move_to(cr, R * 0.45, -R * 0.5);
      cairo_line_to(cr, R * 0.75, -R * 0.46);
      setRgb(cr, hex(0x3060c0));
      cairo_set_line_width(cr, lw * 1.2);
      cairo_stroke(cr);
      break;
    }
    case Head::Monk: {
      cairo_new_path(cr);
      cairo_arc(cr, -R * 0.25, R * 0.5, R * 0.3, 0, 2 * kPi);
      setRgb(cr, hex(0xffffff), 0.35);
      cairo_fill(cr);
      for (int i = 0; i < 6; ++i) {  // ordination dots
        // Six dots from 60 to 140 degrees, 16 apart, on an arc slightly behind the head's centre.
        double a = rad(60 + i * 16);
        cairo_arc(cr, R * 0.72 * std::cos(a) - R * 0.1, R * 0.72 * std::sin(a), R * 0.06, 0, 2 * kPi);
        setRgb(cr, hex(0x8a5030));
        cairo_fill(cr);
      }
      break;
    }
    case Head::Monkey: {
      cairo_new_path(cr);  // golden circlet
      cairo_arc(cr, 0, 0, R * 1.02, rad(25), rad(165));
      // Goes back along a smaller radius in the opposite direction, so the closed path is a band
      // and not a disc.
      cairo_arc_negative(cr, 0, 0, R * 0.84, rad(165), rad(25));
      cairo_close_path(cr);
      fillShaded(cr, L.accent, 0, R, 0, R * 0.6, lw * 0.8, 0.6, -0.3);
      cairo_new_path(cr);  // fur tuft
      cairo_move_to(cr, -R * 0.1, R * 0.98);
      cairo_line_to(cr, -R * 0.2, R * 1.45);
      cairo_line_to(cr, R * 0.1, R * 1.1);
      cairo_line_to(cr, R * 0.2, R * 1.4);
      cairo_line_to(cr, R * 0.35, R * 0.95);
      cairo_close_path(cr);
      fillShaded(cr, L.hair, 0, R * 1.4, 0, R, lw * 0.8);
      break;
    }
    case Head::Cap: {
      cairo_new_path(cr);  // cap worn backwards
      cairo_arc(cr, 0, R * 0.05, R * 1.04, rad(-5), rad(185));
      cairo_close_path(cr);
      fillShaded(cr, L.accent, -R * 0.5, R * 1.1, R * 0.5, 0, lw);
      cairo_new_path(cr);
      // The peak points behind the head, since the cap is worn the wrong way round.
      cairo_move_to(cr, -R * 0.9, R * 0.25);
      cairo_curve_to(cr, -R * 1.4, R * 0.35, -R * 1.75, R * 0.15, -R * 1.8, -R * 0.05);
      cairo_line_to(cr, -R * 0.95, R * 0.0);
      cairo_close_path(cr);
      fillShaded(cr, shade(L.accent, -0.2), 0, R * 0.35, 0, -R * 0.1, lw);
      break;
    }
  }
  cairo_restore(cr);
}

// Draws body, belly and garment. The axis is taken from the finished joints and not from the pose,
// so lean, stretch and the turn of the whole body are already in it. Pelvis and neck must not
// coincide, as the axis is divided by its length.
void drawTorso(cairo_t* cr, const Look& L, const Skel& k, double lw) {
  Point td = {k.neck.x - k.pelvis.x, k.neck.y - k.pelvis.y};
  double len = std::hypot(td.x, td.y);
  td = mul(td, 1.0 / len);
  Point perp = {td.y, -td.x};  // toward the front
  Point top = add(k.pelvis, mul(td, len - 4));
  Point base = add(k.pelvis, mul(td, 2));
  // The colour beneath the garment: fur under the open vest and the shirt under the overalls,
  // whose bib is painted over it later.
  Rgb main = (L.garb == Garb::MonkeyVest) ? L.hair : (L.garb == Garb::Overalls ? L.top2 : L.top);
  limb(cr, base, top, L.hipW * 0.5, L.shoulderW * 0.5, main, lw);
  if (L.belly > 0) {
    // The belly sits 38% of the way up and is pushed forward by a little under half its size, so
    // it bulges at the front far more than at the back.
    Point bc = add(add(k.pelvis, mul(td, len * 0.38)), mul(perp, L.belly * 0.45));
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, bc.x, bc.y);
    cairo_rotate(cr, std::atan2(td.y, td.x) - kPi / 2);
    // Squeezes a circle into an ellipse whose half width follows hip and belly: a hip of 30 and a
    // belly of 20 give 26.
    cairo_scale(cr, (L.hipW * 0.5 + L.belly * 0.55) / (len * 0.42), 1.0);
    cairo_arc(cr, 0, 0, len * 0.42, 0, 2 * kPi);
    cairo_restore(cr);
    fillShaded(cr, main, bc.x - 10, bc.y + 20, bc.x + 20, bc.y - 20, lw);
  }
  double front = L.hipW * 0.5 + L.belly * 0.7;
  cairo_save(cr);
  cairo_translate(cr, k.pelvis.x, k.pelvis.y);
  cairo_rotate(cr, std::atan2(td.y, td.x) - kPi / 2);  // local: +y up the torso, +x to the front
  const double sw = L.shoulderW * 0.5, hw = L.hipW * 0.5;
  // The x of the body's front outline at height y, used to fit garments to the figure. It runs
  // straight from hip to shoulder, plus a bulge for the belly that peaks at 40% of the height and
  // ends at 80%. The clamp holds the sine at zero above that. For half widths 14 and 18, length 50
  // and belly 10, y 20 gives 14 + 1.6 + 8 = 23.6.
  auto frontEdge = [&](double y) { return hw + (sw - hw) * (y / len) + L.belly * 0.8 * std::sin(kPi * std::clamp(y / (len * 0.8), 0.0, 1.0)); };
  switch (L.garb) {
    case Garb::Vest:
    case Garb::MonkeyVest: {
      Rgb vest = (L.garb == Garb::MonkeyVest) ? L.top : L.top;
      if (L.garb == Garb::Vest) {  // undershirt strip at the front
        cairo_new_path(cr);
        cairo_move_to(cr, frontEdge(4) - 9, 4);
        cairo_line_to(cr, frontEdge(len - 6) - 10, len - 6);
        cairo_line_to(cr, frontEdge(len - 6) + 1, len - 8);
        cairo_line_to(cr, frontEdge(4), 4);
        cairo_close_path(cr);
        fillShaded(cr, L.top2, 0, len, 4, 0, lw * 0.6);
      } else {  // open red vest over fur
        // The vest stops 8 to 12 units short of the front edge, so the fur beneath shows there.
        cairo_new_path(cr);
        cairo_move_to(cr, -hw - 1, 6);
        cairo_line_to(cr, -sw - 1, len - 4);
        cairo_line_to(cr, frontEdge(len - 6) - 12, len - 2);
        cairo_line_to(cr, frontEdge(14) - 10, 14);
        cairo_line_to(cr, frontEdge(6) - 8, 6);
        cairo_close_path(cr);
        fillShaded(cr, vest, -sw, len, sw, 0, lw * 0.8);
        (void)front;
      }
      break;
    }
    case Garb::Hoodie: {
      cairo_new_path(cr);  // pocket
      roundRect(cr, frontEdge(12) - 22, 8, 20, 12, 4);
      setRgb(cr, shade(L.top, -0.25));
      cairo_fill_preserve(cr);
      setRgb(cr, kInk, 0.6);
      cairo_set_line_width(cr, lw * 0.6);
      cairo_stroke(cr);
      cairo_move_to(cr, frontEdge(len - 8) - 6, len - 8);  // drawstrings
      cairo_line_to(cr, frontEdge(len - 22) - 6, len - 24);
      cairo_move_to(cr, frontEdge(len - 8) - 11, len - 9);
      cairo_line_to(cr, frontEdge(len - 22) - 12, len - 25);
      setRgb(cr, L.top2);
      cairo_set_line_width(cr, 1.6);
      cairo_stroke(cr);
      break;
    }
    case Garb::Jacket: {
      cairo_new_path(cr);
      cairo_move_to(cr, frontEdge(4) - 6, 4);
      cairo_line_to(cr, frontEdge(len - 4) - 4, len - 4);
      setRgb(cr, kInk, 0.7);
      cairo_set_line_width(cr, lw * 0.8);
      cairo_stroke(cr);
      for (int i = 0; i < 4; ++i) {  // shoulder studs
        cairo_arc(cr, -sw * 0.6 + i * sw * 0.38, len - 7 - (i % 2) * 3, 2.1, 0, 2 * kPi);
        setRgb(cr, hex(0xe0e4ea));
        cairo_fill_preserve(cr);
        setRgb(cr, kInk);
        cairo_set_line_width(cr, 0.8);
        cairo_stroke(cr);
      }
      break;
    }
    case Garb::Suit: {
      cairo_new_path(cr);  // shirt V and tie
      cairo_move_to(cr, frontEdge(len - 4) - 18, len - 3);
      cairo_line_to(cr, frontEdge(len * 0.45), len * 0.45);
      cairo_line_to(cr, frontEdge(len - 4) + 1, len - 3);
      cairo_close_path(cr);
      fillShaded(cr, L.top2, 0, len, 0, len * 0.4, lw * 0.6, 0.3, -0.1);
      // The tie goes on after the shirt, which would otherwise hide it.
      cairo_new_path(cr);
      cairo_move_to(cr, frontEdge(len - 6) - 5, len - 5);
      cairo_line_to(cr, frontEdge(len * 0.5) - 2, len * 0.5);
      cairo_line_to(cr, frontEdge(len * 0.55) + 1, len * 0.58);
      cairo_line_to(cr, frontEdge(len - 6) - 1, len - 5);
      cairo_close_path(cr);
      fillShaded(cr, L.accent, 0, len, 0, len * 0.5, lw * 0.5);
      break;
    }
    case Garb::Robe: {
      cairo_new_path(cr);  // sash across the chest
      cairo_move_to(cr, -sw, len - 10);
      cairo_line_to(cr, -sw + 4, len - 1);
      cairo_line_to(cr, frontEdge(10) + 1, 16);
      cairo_line_to(cr, frontEdge(4) - 1, 6);
      cairo_close_path(cr);
      fillShaded(cr, L.top2, 0, len, 0, 0, lw * 0.7);
      for (int i = 0; i < 7; ++i) {  // prayer beads
        // Dividing by 6 spreads seven beads over the full range from 0 to 1, from the rear
        // shoulder down to the front of the chest.
        double t = i / 6.0;
        double bx = -sw * 0.7 + t * (frontEdge(len * 0.5) + sw * 0.7 - 4), by = len - 6 - t * (len * 0.45);
        cairo_arc(cr, bx, by, 3.2, 0, 2 * kPi);
        fillRadial(cr, hex(0x6a3018), bx, by, 3.2, lw * 0.4);
      }
      break;
    }
    case Garb::Overalls: {
      cairo_new_path(cr);
      cairo_move_to(cr, -hw, 0);
      cairo_line_to(cr, -hw - 1, len * 0.55);
      cairo_line_to(cr, frontEdge(len * 0.55) - 2, len * 0.62);
      cairo_line_to(cr, frontEdge(0) + 1, 0);
      cairo_close_path(cr);
      fillShaded(cr, L.top, -hw, len * 0.6, front, 0, lw * 0.8);
      cairo_move_to(cr, frontEdge(len * 0.6) - 6, len * 0.6);  // strap
      cairo_line_to(cr, -sw * 0.3, len - 2);
      setRgb(cr, L.top);
      cairo_set_line_width(cr, 6);
      cairo_stroke_preserve(cr);
      cairo_arc(cr, frontEdge(len * 0.58) - 7, len * 0.58, 2.6, 0, 2 * kPi);
      setRgb(cr, L.accent);
      cairo_fill(cr);
      break;
    }
    case Garb::Dress:
    case Garb::Plain: break;
  }
  // The belt covers the lower edge of the garment. Robe and dress go without, since drawSkirt()
  // starts at their waist.
  if (L.garb != Garb::Robe && L.garb != Garb::Dress) {  // belt
    cairo_new_path(cr);
    cairo_move_to(cr, -hw - 1, 2);
    cairo_line_to(cr, frontEdge(2) + 1, 2);
    cairo_line_to(cr, frontEdge(9) + 1, 9);
    cairo_line_to(cr, -hw - 1, 9);
    cairo_close_path(cr);
    fillShaded(cr, hex(0x2a2024), 0, 9, 0, 2, lw * 0.6, 0.3, -0.2);
    roundRect(cr, frontEdge(5) - 9, 2.5, 7, 6, 1.2);
    setRgb(cr, L.accent);
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

// Draws the lower part of a robe or dress, and nothing for other garments. It has to come after
// the legs, which it partly hides.
void drawSkirt(cairo_t* cr, const Look& L, const Skel& k, double lw) {
  if (L.garb != Garb::Dress && L.garb != Garb::Robe) return;
  // A robe reaches just past the middle of the shin; a dress ends a little above the knee.
  double drop = (L.garb == Garb::Robe) ? L.thigh + L.shin * 0.55 : L.thigh * 0.95;
  Point td = {k.neck.x - k.pelvis.x, k.neck.y - k.pelvis.y};
  double ang = std::atan2(td.y, td.x) - kPi / 2;
  // The hem follows the knees so the skirt flares with the stride.
  Point kb = k.knB, kf = k.knF;
  // The wider the knees are apart, the wider the hem: knees at -10 and 30 give a spread of 40,
  // which adds 18 to the flare on each side.
  double spread = std::max(kf.x, kb.x) - std::min(kf.x, kb.x);
  cairo_save(cr);
  cairo_translate(cr, k.pelvis.x, k.pelvis.y + 6);
  // Takes on half the torso's lean, so the cloth hangs between the body's line and the vertical.
  cairo_rotate(cr, ang * 0.5);
  double hw = L.hipW * 0.55, flare = hw + 10 + spread * 0.45;
  // Moves the hem to the midpoint between the knees while the waist stays at the hips.
  double shift = (kf.x + kb.x) * 0.5 - k.pelvis.x;
  cairo_new_path(cr);
  cairo_move_to(cr, -hw, 4);
  cairo_line_to(cr, hw, 4);
  cairo_curve_to(cr, hw + 4, -drop * 0.5, shift + flare, -drop * 0.8, shift + flare, -drop);
  for (int i = 0; i < 5; ++i) {
    double x0 = shift + flare - (2 * flare) * (i + 0.5) / 5;
    // Odd points lie 4 above the hem line and even ones 3 below, which gives a ragged edge.
    cairo_line_to(cr, x0, -drop + (i % 2 ? 4 : -3));
  }
  cairo_line_to(cr, shift - flare, -drop);
  cairo_curve_to(cr, shift - flare, -drop * 0.8, -hw - 4, -drop * 0.5, -hw, 4);
  cairo_close_path(cr);
  Rgb c = (L.garb == Garb::Robe) ? L.top : L.top;
  fillShaded(cr, c, -flare, 0, flare, -drop, lw, 0.4, -0.4);
  if (L.garb == Garb::Dress) {  // frost trim
    cairo_move_to(cr, shift - flare + 3, -drop + 5);
    cairo_line_to(cr, shift + flare - 3, -drop + 5);
    setRgb(cr, L.accent, 0.9);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
  } else {
    cairo_move_to(cr, 0, 2);
    cairo_line_to(cr, shift * 0.6, -drop + 4);
    setRgb(cr, kInk, 0.35);
    cairo_set_line_width(cr, lw);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

void drawTail(cairo_t* cr, const Look& L, const Skel& k, const Pose& p, double lw) {
  if (!L.tail) return;
  // The tail has no field of its own in the pose; it swings with front leg and torso. A leg at 30
  // with an upright torso gives the full sway of 10.
  double sway = std::sin(rad(p.legF * 3 + p.torso * 2)) * 10;
  Point a = add(k.pelvis, Point{-L.hipW * 0.4, 4});
  cairo_new_path(cr);
  cairo_move_to(cr, a.x, a.y);
  cairo_curve_to(cr, a.x - 40, a.y - 10 + sway, a.x - 60, a.y + 40, a.x - 38, a.y + 62 + sway);
  cairo_curve_to(cr, a.x - 30, a.y + 72, a.x - 18, a.y + 64, a.x - 24, a.y + 56);
  setRgb(cr, kInk);
  cairo_set_line_width(cr, 11);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // The path is kept for a second, narrower stroke: 7 of fur over 11 of ink leaves an outline of 2
  // on each side.
  cairo_stroke_preserve(cr);
  setRgb(cr, L.hair);
  cairo_set_line_width(cr, 7);
  cairo_stroke(cr);
  (void)lw;
}

// Draws upper arm and forearm in the colours the garment calls for. The default is a short sleeve
// with a bare forearm; the switch lengthens the sleeve, removes it or turns the arm to fur.
void drawArm(cairo_t* cr, const Look& L, Point sh, Point el, Point ha, bool front, double lw) {
  Rgb sleeve = L.top, fore = L.skin;
  switch (L.garb) {
    case Garb::Hoodie:
    case Garb::Jacket:
    case Garb::Suit: fore = L.top; break;
    case Garb::Dress:
    case Garb::Robe: sleeve = L.skin; break;
    case Garb::MonkeyVest: sleeve = L.hair; fore = L.hair; break;
    case Garb::Overalls: sleeve = L.top2; break;
    default: break;
  }
  if (L.garb == Garb::Vest) sleeve = L.skin;
  // The far arm is darkened, as is the far leg, to set it apart from the near one.
  double k = front ? 0 : -0.22;
  limb(cr, sh, el, L.armW * 1.05, L.armW * 0.9, shade(sleeve, k), lw);
  limb(cr, el, ha, L.armW * 0.9, L.armW * 0.78, shade(fore, k), lw);
}

void drawLeg(cairo_t* cr, const Look& L, Point hip, Point kn, Point an, double shinAng, bool front, double lw) {
  double k = front ? 0 : -0.22;
  Rgb pants = (L.garb == Garb::MonkeyVest) ? L.pants : L.pants;
  // Thigh and shin have the same thickness at the knee, so the joint shows no step.
  limb(cr, hip, kn, L.legW, L.legW * 0.85, shade(pants, k), lw);
  limb(cr, kn, an, L.legW * 0.85, L.legW * 0.7, shade(pants, k), lw);
  boot(cr, an, shinAng, L, shade(L.boots, k), lw);
}

// Paints from back to front: tail, far arm and leg, torso, near leg, skirt, head and near arm.
// Later parts cover earlier ones, so moving a call changes what hides what.
void drawFigure(cairo_t* cr, const Look& L, const Skel& k, const Pose& p, double lw) {
  // Sticks are the one weapon held in both hands.
  bool dual = (L.weapon == Weapon::Sticks);
  drawTail(cr, L, k, p, lw);
  drawArm(cr, L, k.shB, k.elB, k.haB, false, lw);
  if (dual) drawWeapon(cr, L, k.haB, k.weapB + k.rot, lw, p.glow);
  // The fist follows the weapon, so the fingers close over the grip.
  drawFist(cr, L, k.haB, lw, false);
  drawLeg(cr, L, k.hipB, k.knB, k.anB, k.shinB + k.rot, false, lw);
  drawTorso(cr, L, k, lw);
  drawLeg(cr, L, k.hipF, k.knF, k.anF, k.shinF + k.rot, true, lw);
  drawSkirt(cr, L, k, lw);
  drawHead(cr, L, k, p, lw);
  // The near arm comes after the head, so a raised fist passes in front of the face.
  drawArm(cr, L, k.shF, k.elF, k.haF, true, lw);
  drawWeapon(cr, L, k.haF, k.weapF + k.rot, lw, p.glow);
  drawFist(cr, L, k.haF, lw, true);
}

// Puts the origin at the middle of the canvas, footY pixels above its lower edge, and turns y
// upward. On a canvas 180 high with footY 20 the ground lies at pixel row 160. The move comes
// before the scale, so it is counted in pixels.
void setupSpace(cairo_t* cr, const Look& L, const Canvas& cv, bool flip) {
  cairo_translate(cr, cv.w / 2.0, cv.h - cv.footY);
  cairo_scale(cr, L.scale * (flip ? -1 : 1), -L.scale);
}

}  // namespace

// Finds the end of the near hand's weapon in figure units, without scale and without flip; a
// caller that shows a flipped pose has to mirror x. For bare hands and worn weapons the hand
// itself is the answer.
Point weaponTip(const Look& look, const Pose& p) {
  Skel k = build(look, p);
  Point d = limbDir(k.weapF + k.rot);
  double len = weaponLength(look);
  if (look.weapon == Weapon::None || look.weapon == Weapon::Knuckles || look.weapon == Weapon::Gauntlets) {
    return k.haF;
  }
  return add(k.haF, mul(d, len));
}

// Draws one frame and returns a new surface, which the caller must destroy. trail holds earlier
// poses for the smear, oldest first; with fewer than two there is none.
cairo_surface_t* renderFrame(const Look& L, const Canvas& cv, const Pose& p, const std::vector<Pose>& trail,
                             Rgb trailCol) {
  // Dividing by the scale makes the outline 2 pixels wide whatever the size of the fighter.
  const double lw = 2.0 / L.scale;
  // The figure gets a surface of its own so that the rim added later follows its outline alone and
  // not the aura or the smear.
  cairo_surface_t* fig = newSurface(cv.w, cv.h);
  {
    cairo_t* cr = cairo_create(fig);
    setupSpace(cr, L, cv, p.flip > 0.5);
    Skel k = build(L, p);
    drawFigure(cr, L, k, p, lw);
    cairo_destroy(cr);
  }
  cairo_surface_t* out = newSurface(cv.w, cv.h);
  cairo_t* cr = cairo_create(out);
  // Aura behind everything.
  if (p.glow > 0.02) {
    cairo_save(cr);
    setupSpace(cr, L, cv, false);
    Skel k = build(L, p);
    double r = (L.torsoLen + L.thigh + L.shin) * 1.05;
    cairo_pattern_t* g = cairo_pattern_create_radial(k.chest.x, k.chest.y, 4, k.chest.x, k.chest.y, r);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.55 * p.glow);
    cairo_pattern_add_color_stop_rgba(g, 0.35, L.aura.r, L.aura.g, L.aura.b, 0.45 * p.glow);
    // Fading to nothing at the radius leaves no visible edge, and every stop is multiplied by
    // glow, so the aura grows and fades smoothly with the pose.
    cairo_pattern_add_color_stop_rgba(g, 1, L.aura.r, L.aura.g, L.aura.b, 0);
    cairo_set_source(cr, g);
    cairo_arc(cr, k.chest.x, k.chest.y, r, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
  }
  // Motion smear of the weapon: a band swept by the tip through the earlier poses.
  if (trail.size() >= 2) {
    cairo_save(cr);
    setupSpace(cr, L, cv, false);
    std::vector<Point> tips, mids;
    for (const Pose& tp : trail) {
      Skel k = build(L, tp);
      Point t = weaponTip(L, tp);
      // A point 45% of the way from hand to tip, so the band covers the outer part of the weapon's
      // sweep.
      Point m = add(mul(k.haF, 0.55), mul(t, 0.45));
      // The space is set up without a flip, so each pose's own flip is applied here by mirroring
      // its points.
      if (tp.flip > 0.5) {
        t.x = -t.x;
        m.x = -m.x;
      }
      tips.push_back(t);
      mids.push_back(m);
    }
    size_t n = tips.size();
    for (size_t i = 0; i + 1 < n; ++i) {
      // Later pieces are stronger: with four poses the three pieces get 0.31, 0.48 and 0.64, each
      // then multiplied by 0.75.
      double a = 0.15 + 0.65 * double(i + 1) / double(n);
      cairo_move_to(cr, mids[i].x, mids[i].y);
      cairo_line_to(cr, tips[i].x, tips[i].y);
      cairo_line_to(cr, tips[i + 1].x, tips[i + 1].y);
      cairo_line_to(cr, mids[i + 1].x, mids[i + 1].y);
      cairo_close_path(cr);
      setRgb(cr, trailCol, a * 0.75);
      cairo_fill(cr);
    }
    // A bright line along the path of the tips marks the leading edge of the sweep.
    cairo_move_to(cr, tips[0].x, tips[0].y);
    for (size_t i = 1; i < n; ++i) cairo_line_to(cr, tips[i].x, tips[i].y);
    setRgb(cr, {1, 1, 1}, 0.9);
    cairo_set_line_width(cr, 4.0 / L.scale);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    cairo_restore(cr);
  }
  cairo_surface_t* rimmed = withRim(fig, 1.6, kInk);
  // Painted last, so the figure stands in front of aura and smear.
  cairo_set_source_surface(cr, rimmed, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_destroy(rimmed);
  cairo_surface_destroy(fig);
  return out;
}

}  // namespace art
