// The hero, the ordinary enemies and the bosses: looks, motions and output folders.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sstream>

#include "content/art/Art.h"
#include "content/art/Rig.h"
#include "enemies/BossKinds.h"
#include "enemies/EnemyKinds.h"

namespace art {
namespace {

// Draws the hero, the ordinary enemies and the bosses frame by frame from a look, which holds
// colours and proportions, and motions, which are functions from a frame number to a pose. The
// pose builders start from stance, whose arm position depends on the Arch, and mostly blend key
// poses with sample. addCharacterJobs pairs looks with the game's enemy and boss tables by id and
// queues jobs. A job runs writeMotion, which renders the frames and hands them to Output::frame,
// and then writeCharacterFolder for the catalogue entry.
enum class Arch { Swing, Thrust, Punch, Dual, Wand };

// A motion is a pose per frame plus optional overlays drawn under/over the figure.
struct Motion {
  std::string name;   // folder name (hero, bosses) or file prefix (enemies)
  int frames = 1;
  // Must give the same pose whenever it is called with the same frame, because writeMotion asks
  // for the previous frame again to build a smear.
  std::function<Pose(int)> pose;
  // Frame 0 has no predecessor to sweep from, so listing it here has no effect.
  std::vector<int> smear;                               // frames that show a weapon smear
  // Called twice per frame, first with over = false, before the figure is painted, and then with
  // true, after it.
  std::function<void(cairo_t*, int, bool over)> overlay; // canvas pixels, y down, origin at the feet
  std::string note;
};

double sinD(double d) { return std::sin(rad(d)); }
double cosD(double d) { return std::cos(rad(d)); }

// Weapon angle relative to the forearm that points the weapon at an absolute angle.
double aim(const Pose& p, double absAng) { return absAng - (p.armF + p.elbowF + 90); }
// Same as aim, for the rear arm. Both read the arm and elbow angles at the moment of the call, so
// the arm must be set first and the weapon aimed again whenever a copied pose moves it.
double aimB(const Pose& p, double absAng) { return absAng - (p.armB + p.elbowB + 90); }

// The resting pose on which the other builders are based and to which most motions return, so a
// change here shows up in nearly all of them. Legs, torso and head are common; only the arms and
// the weapon depend on the Arch.
Pose stance(Arch a) {
  Pose p;
  p.torso = 8;
  p.head = -4;
  p.legB = -18;
  p.kneeB = -12;
  p.legF = 20;
  p.kneeF = -18;
  switch (a) {
    case Arch::Swing:
      p.armF = 30, p.elbowF = 60, p.armB = 25, p.elbowB = 80;
      // The forearm points at 30 + 60 + 90 = 180 degrees, so an absolute angle of 128 is stored as
      // -52.
      p.weapon = aim(p, 128);
      break;
    case Arch::Wand:
      p.armF = 30, p.elbowF = 50, p.armB = -10, p.elbowB = 30;
      p.weapon = aim(p, 160);
      break;
    case Arch::Thrust:
      p.armF = 40, p.elbowF = 40, p.armB = 10, p.elbowB = 70;
      p.weapon = aim(p, 100);
      break;
    case Arch::Punch:
      // The fists need no weapon angle, so Punch leaves it at its default; the other builders skip
      // or omit aiming for it too.
      p.armF = 45, p.elbowF = 85, p.armB = 30, p.elbowB = 95;
      break;
    case Arch::Dual:
      p.armF = 35, p.elbowF = 75, p.armB = 25, p.elbowB = 85;
      p.weapon = aim(p, 150);
      p.weaponB = aimB(p, 160);
      break;
  }
  return p;
}

// One breath spread over n frames. b is 0 on frame 0 and 1 on frame n/2, and frame n would equal
// frame 0, so the loop closes without showing a pose twice.
Pose idlePose(Arch a, int i, int n) {
  Pose p = stance(a);
  double b = 0.5 - 0.5 * cosD(360.0 * i / n);  // 0..1 breath
  p.torso += 3 * b;
  p.kneeF -= 8 * b;
  p.kneeB -= 8 * b;
  p.legF += 3 * b;
  p.armF -= 4 * b;
  p.armB -= 5 * b;
  p.head += 2 * b;
  if (a != Arch::Punch) p.weapon -= 2 * b;
  return p;
}

// One full stride in n frames, with the legs half a cycle apart. `amp` is the swing of the legs in
// degrees, `lean` replaces the stance's torso angle and `bounce` is the greatest lift.
Pose gaitPose(Arch a, int i, int n, double amp, double lean, double bounce) {
  Pose p = stance(a);
  double ph = 360.0 * i / n;
  double s = sinD(ph), c = cosD(ph);
  p.torso = lean;
  p.head = -lean * 0.4;
  p.legF = 8 + amp * s;
  // The cosine is positive while the front leg swings forward, so its knee bends then and stays
  // nearly straight on the way back. With amp 38, frame 0 gives -6 - 60.8 = -66.8; the rear knee
  // does the same half a cycle later.
  p.kneeF = -6 - amp * 1.6 * std::max(0.0, c);
  p.legB = 8 - amp * s;
  p.kneeB = -6 - amp * 1.6 * std::max(0.0, -c);
  // Doubling the phase gives two rises per stride, at the moments when the legs pass each other:
  // on frames 0 and 4 of 8.
  p.lift = bounce * std::max(0.0, std::cos(rad(2 * ph)));
  // The absolute weapon angles must be read before the arms swing. Swing carries at 128; if armF
  // then drops from 30 to 3.4, the relative angle is recomputed as 128 - 153.4 = -25.4 and the
  // weapon still points at 128.
  double keepF = p.armF + p.elbowF + 90 + p.weapon, keepB = p.armB + p.elbowB + 90 + p.weaponB;
  // The arms swing against the leg of the same side, at 70 percent of its amplitude.
  p.armF += -amp * 0.7 * s;
  p.armB += amp * 0.7 * s;
  p.weapon = keepF - (p.armF + p.elbowF + 90);  // the weapon keeps its carry angle
  p.weaponB = keepB - (p.armB + p.elbowB + 90);
  return p;
}

// Anticipation, strike and follow-through, with the strike on frame s of n.
Pose attackPose(Arch a, int i, int n, int s, double power) {
  // r is rest, w the wind-up, k the strike and f the follow-through. f starts as a copy of k and
  // changes a few angles, so its weapon has to be aimed again.
  Pose r = stance(a), w = r, k = r, f = r;
  switch (a) {
    case Arch::Swing:
    case Arch::Wand:
      w.torso = -10, w.head = 4, w.armF = 160, w.elbowF = 20, w.armB = 120, w.elbowB = 40;
      w.legB = -24, w.kneeB = -22, w.legF = 24, w.kneeF = -6, w.x = -6, w.face = 1;
      w.weapon = aim(w, 250);
      k.torso = 24, k.head = -10, k.armF = 95, k.elbowF = -5, k.armB = 60, k.elbowB = 30;
      k.legB = -36, k.kneeB = -4, k.legF = 42, k.kneeF = -34, k.x = 10, k.face = 1;
      k.weapon = aim(k, 84);
      f = k;
      f.torso = 28, f.armF = 55, f.elbowF = -5, f.x = 12;
      f.weapon = aim(f, 45);
      break;
    case Arch::Thrust:
      w.torso = -6, w.armF = -10, w.elbowF = 100, w.armB = -30, w.elbowB = 110, w.x = -8;
      w.legB = -26, w.kneeB = -24, w.legF = 22, w.kneeF = -8, w.face = 1;
      w.weapon = aim(w, 95);
      k.torso = 20, k.armF = 88, k.elbowF = 0, k.armB = 70, k.elbowB = 20, k.x = 14;
      k.legB = -38, k.kneeB = -4, k.legF = 44, k.kneeF = -36, k.face = 1;
      k.weapon = aim(k, 92);
      f = k;
      f.armF = 92, f.x = 16;
      f.weapon = aim(f, 94);
      break;
    case Arch::Punch:
      w.torso = -8, w.armF = 10, w.elbowF = 120, w.armB = 60, w.elbowB = 90, w.x = -6, w.face = 1;
      w.legB = -24, w.kneeB = -24, w.legF = 24, w.kneeF = -10;
      k.torso = 22, k.armF = 92, k.elbowF = 0, k.armB = 10, k.elbowB = 100, k.x = 14, k.face = 1;
      k.legB = -38, k.kneeB = -4, k.legF = 44, k.kneeF = -36;
      f = k;
      f.armF = 96, f.torso = 24, f.x = 15;
      break;
    case Arch::Dual:
      w.torso = -6, w.armF = 150, w.elbowF = 20, w.armB = 130, w.elbowB = 30, w.x = -4, w.face = 1;
      w.legB = -22, w.kneeB = -20, w.legF = 22, w.kneeF = -8;
      w.weapon = aim(w, 240), w.weaponB = aimB(w, 230);
      k.torso = 20, k.armF = 80, k.elbowF = 0, k.armB = 120, k.elbowB = 20, k.x = 10, k.face = 1;
      k.legB = -34, k.kneeB = -4, k.legF = 40, k.kneeF = -30;
      k.weapon = aim(k, 120), k.weaponB = aimB(k, 230);
      f = k;
      f.armF = 70, f.armB = 85, f.elbowB = 0, f.x = 12;
      f.weapon = aim(f, 90), f.weaponB = aimB(f, 120);
      break;
  }
  // Exaggerate with power (bosses and heavy blows).
  w.torso -= 4 * (power - 1);
  // Power scales only the wind-up's backward lean and the lunge of the strike. f was copied
  // earlier and keeps its own x: at power 1.2 a Swing strike moves from 10 to 12, level with its
  // follow-through.
  k.x *= power;
  std::vector<Key> keys;
  keys.push_back({0, r});
  // A half wind-up eases the start. For s = 3 and n = 7 the keys are rest at 0, half at 0.6,
  // wind-up at 2, strike at 3, follow-through at 4 and rest at 6.
  if (s >= 2) keys.push_back({double(s - 2) * 0.6, lerp(r, w, 0.5)});
  keys.push_back({double(s - 1), w});
  keys.push_back({double(s), k});
  keys.push_back({double(s + 1), f});
  keys.push_back({double(n - 1), r});
  // With the strike on frame 0 the wind-up would sit at time -1, so it is dropped. The half key
  // was not added in that case, which makes the wind-up the second element.
  if (s == 0) keys.erase(keys.begin() + 1);
  return sample(keys, i, n, false);
}

// Frame 0 already shows the full recoil with no lead-in, and the rest of the motion returns to the
// stance through a halfway pose.
Pose hurtPose(Arch a, int i, int n) {
  Pose r = stance(a), h = r;
  h.torso = -24, h.head = -16, h.face = 2, h.x = -8;
  h.armF = -20, h.elbowF = 40, h.armB = 70, h.elbowB = 30;
  h.legB = -10, h.kneeB = -30, h.legF = 30, h.kneeF = -8;
  if (a != Arch::Punch) h.weapon = aim(h, 300);
  Pose m = lerp(h, r, 0.5);
  // Set outright, so that the halfway pose keeps the face of the recoil rather than whatever the
  // blend gives.
  m.face = 2;
  std::vector<Key> keys = {{0, h}, {double(n - 2) * 0.6 + 0.4, m}, {double(n - 1), r}};
  // For n = 3 the formula above already gives 0, 1 and 2. The fixed times matter for shorter
  // motions, which then end before the return to the stance is complete.
  if (n <= 3) keys = {{0, h}, {1, m}, {2, r}};
  return sample(keys, i, n, false);
}

// Knocked back, falls and lies on the back; the last frames lie still.
Pose fallPose(Arch a, int i, int n) {
  // h is the blow, air the flight with the body turned 45 degrees, and lie the body flat at 90.
  // The weapon is aimed separately for each because the arms differ.
  Pose r = stance(a), h = r, air = r, lie = r;
  h.torso = -28, h.head = -18, h.face = 2, h.x = -6, h.armF = 10, h.elbowF = 40, h.armB = 90, h.elbowB = 20;
  air = h;
  air.rot = 45, air.legF = 60, air.kneeF = -50, air.legB = 30, air.kneeB = -60, air.armF = 150, air.armB = 170;
  air.elbowF = 20, air.elbowB = 10;
  lie.rot = 90, lie.torso = -4, lie.head = -6, lie.face = 2;
  lie.legF = 8, lie.kneeF = -10, lie.legB = -4, lie.kneeB = -4;
  lie.armF = 160, lie.elbowF = 5, lie.armB = 200, lie.elbowB = 0;
  if (a != Arch::Punch) {
    h.weapon = aim(h, 300);
    air.weapon = aim(air, 220);
    lie.weapon = aim(lie, 165);
  }
  Pose bounce = lie;
  bounce.rot = 80, bounce.legF = 30, bounce.kneeF = -30, bounce.lift = 4;
  // The body lands after about three fifths of the motion. For n = 12 the keys are flight at 3,
  // bounce at 7 and flat at 8 and 12, so frames 8 to 11 are identical; for n = 5 they are 1, 3, 4
  // and 5, and only frame 4 lies flat.
  int landed = std::max(2, n * 3 / 5);
  std::vector<Key> keys = {{0, h}, {double(std::max(1, landed / 2)), air}, {double(landed), bounce},
                           {double(landed + 1), lie}, {double(n), lie}};
  // With three frames the general times would put the bounce on the last one and the flat pose
  // beyond it, so the bounce is left out and frame 2 lies flat.
  if (n <= 3) keys = {{0, h}, {1, air}, {2, lie}};
  return sample(keys, i, n, false);
}

// --- looks ------------------------------------------------------------------

Look heroLook() {
  // Fields not set here keep the defaults of Look; the enemy and boss looks rely on this as well.
  Look L;
  L.skin = hex(0xf4c7a0);
  L.hair = hex(0x24306a);
  L.top = hex(0x1f1f2a);     // leather vest
  L.top2 = hex(0xf2f2f2);    // white tee
  L.pants = hex(0x2f4f8f);   // jeans
  L.boots = hex(0x3a2618);
  L.gloves = hex(0xf4c7a0);
  L.accent = hex(0xe02828);  // headband
  L.weaponCol = hex(0xe0242c);
  L.aura = hex(0x40c8ff);
  L.head = Head::Spiky;
  L.garb = Garb::Vest;
  L.weapon = Weapon::Guitar;
  L.weaponLen = 0.92;
  L.headR = 20, L.torsoLen = 41;
  return L;
}

struct EnemyKind {
  // Matched against the ids of kOrdinaryEnemyKinds in addCharacterJobs.
  int id;
  std::string what;
  Look look;
  // Has to suit the look's weapon, since it decides the carry and the attack: the lancer's stand
  // goes with Thrust, the sticks with Dual.
  Arch arch;
};

// The order does not matter, because looks are found by id. An entry whose id is not in the game's
// table is never drawn.
std::vector<EnemyKind> enemyKinds() {
  std::vector<EnemyKind> v;
  {
    Look L;  // drumstick thug: red bandana, green vest
    L.skin = hex(0xd9a070), L.hair = hex(0x3a2a1a), L.top = hex(0x3f8a3a), L.top2 = hex(0xe8d8a0);
    L.pants = hex(0x5a4632), L.boots = hex(0x2a2a2a), L.gloves = hex(0xd9a070), L.accent = hex(0xd02020);
    L.head = Head::Bandana, L.garb = Garb::Vest, L.weapon = Weapon::Sticks;
    L.scale = 0.95;
    v.push_back({1001, "drumstick thug: red bandana, green vest, a drumstick in each hand", L, Arch::Dual});
  }
  {
    Look L;  // mic-stand lancer: purple hoodie
    L.skin = hex(0xe8b890), L.hair = hex(0x1a1a1a), L.top = hex(0x7a3aa8), L.top2 = hex(0xf0f0f0);
    L.pants = hex(0x2a2a36), L.boots = hex(0xe8e8e8), L.gloves = hex(0x222222), L.accent = hex(0xc0c0c0);
    L.head = Head::Hood, L.garb = Garb::Hoodie, L.weapon = Weapon::MicStand;
    L.scale = 1.0;
    L.thigh = 38, L.shin = 36, L.legW = 8, L.armW = 6.5, L.hipW = 26, L.shoulderW = 32;
    v.push_back({1002, "mic-stand lancer: purple hoodie, pokes with a microphone stand", L, Arch::Thrust});
  }
  {
    Look L;  // spiked-bat punk: green mohawk, blue studded jacket
    L.skin = hex(0xf0c8b0), L.hair = hex(0x40e040), L.top = hex(0x2a5ab0), L.top2 = hex(0xffffff);
    L.pants = hex(0x1a1a1a), L.boots = hex(0x8a1a1a), L.gloves = hex(0x1a1a1a), L.accent = hex(0xf0d020);
    L.head = Head::Mohawk, L.garb = Garb::Jacket, L.weapon = Weapon::Bat;
    L.scale = 0.98;
    v.push_back({1003, "spiked-bat punk: green mohawk, blue studded jacket, nail bat", L, Arch::Swing});
  }
  {
    Look L;  // bouncer: big, bald, sunglasses, black suit, brass knuckles
    L.skin = hex(0xa86a48), L.hair = hex(0x1a1a1a), L.top = hex(0x22222a), L.top2 = hex(0xf4f4f4);
    L.pants = hex(0x22222a), L.boots = hex(0x101010), L.gloves = hex(0xa86a48), L.accent = hex(0xc01818);
    L.head = Head::BaldShades, L.garb = Garb::Suit, L.weapon = Weapon::Knuckles;
    L.scale = 1.08, L.hipW = 36, L.shoulderW = 50, L.armW = 9, L.legW = 11, L.headR = 17;
    v.push_back({1004, "bouncer: big, bald, sunglasses, black suit, brass knuckles", L, Arch::Punch});
  }
  return v;
}

// --- writing ------------------------------------------------------------------

const Canvas kFighter = {440, 340, 24};
// Roomier than the fighters' canvas, because the bosses are scaled by 1.3 to 1.45 and their glows
// reach far above the head.
const Canvas kBossCanvas = {600, 520, 70};

// The feet, normalised from the bottom-left (four digits, as the game reads them).
std::string pivotOf(const Canvas& cv) {
  std::ostringstream o;
  // Four significant digits, not four decimals: 24 / 340 is written as 0.07059.
  o.precision(4);
  o << "0.5 " << cv.footY / cv.h;
  return o.str();
}

// One atlas per character: the hero's and each boss's motions share theirs.
std::string atlasGroup(const std::string& folder) {
  // "enemy/1001" is its own group, "hero/idle" belongs to "hero" and "boss/2001/atk1" to
  // "boss/2001". The result has to be a leading part of the frame's path followed by a slash,
  // since Output::frame cuts that many characters plus one to get the frame's name.
  return folder.rfind("enemy/", 0) == 0 ? folder : folder.substr(0, folder.rfind('/'));
}

// For each frame it evaluates the pose, builds the smear trail, renders the figure, adds the
// overlays and passes the picture on. `folder` names the output and `prefix` separates motions
// that share a folder; it is empty where each motion has its own.
void writeMotion(Output& out, const std::string& folder, const std::string& prefix, const Look& L,
                 const Canvas& cv, const Motion& m, Rgb smearCol) {
  for (int i = 0; i < m.frames; ++i) {
    Pose p = m.pose(i);
    std::vector<Pose> trail;
    for (int s : m.smear) {
      if (s == i && i > 0) {
        Pose prev = m.pose(i - 1);
        // Seven poses from the previous frame to this one, both ends included, give the smear the
        // path of the weapon.
        for (int j = 0; j <= 6; ++j) trail.push_back(lerp(prev, p, j / 6.0));
      }
    }
    cairo_surface_t* fig = renderFrame(L, cv, p, trail, smearCol);
    cairo_surface_t* s = fig;
    if (m.overlay) {
      // The figure is already rendered, so drawing something behind it takes a second surface:
      // under-layer first, then the figure, then the over-layer.
      s = newSurface(cv.w, cv.h);
      cairo_t* cr = cairo_create(s);
      // The overlays work with the origin at the feet, but the figure is a whole canvas and must
      // be painted at 0, 0. The shift is therefore undone in between and applied again for the
      // second call.
      cairo_save(cr);
      cairo_translate(cr, cv.w / 2.0, cv.h - cv.footY);
      m.overlay(cr, i, false);
      cairo_restore(cr);
      cairo_set_source_surface(cr, fig, 0, 0);
      cairo_paint(cr);
      cairo_translate(cr, cv.w / 2.0, cv.h - cv.footY);
      m.overlay(cr, i, true);
      cairo_destroy(cr);
      // The figure's pixels are now in s, so its surface can go. Without an overlay s is the
      // figure itself, and the single destroy below releases it.
      cairo_surface_destroy(fig);
    }
    // Output::frame cuts out its own copy, so the surface can be destroyed right after the call.
    out.frame(atlasGroup(folder), folder + "/" + frameName(prefix, i), s, pivotOf(cv));
    cairo_surface_destroy(s);
  }
}

// A whirl ring around the waist for the spinning strike.
void whirl(cairo_t* cr, double cy, double rx, double ry, double phase, Rgb col, bool over, double alpha) {
  for (int band = 0; band < 3; ++band) {
    // With y pointing down, angles 0 to pi are the lower, near half of the ring and pi to 2 pi the
    // far half. Drawing the far half under the figure and the near half over it makes the ring
    // pass around the body. Inner bands are 16 px smaller and sit 6 px higher.
    double r = rx - band * 16, a0 = over ? 0 : kPi, a1 = over ? kPi : 2 * kPi;
    cairo_save(cr);
    cairo_translate(cr, 0, cy - band * 6);
    cairo_scale(cr, 1, ry / rx);
    // The ring is drawn in short arcs because a stroke has one colour. k brightens twice per turn,
    // and a caller that changes the phase from frame to frame makes the bright parts travel round.
    for (int sgm = 0; sgm < 24; ++sgm) {
      double t0 = a0 + (a1 - a0) * sgm / 24.0, t1 = a0 + (a1 - a0) * (sgm + 1) / 24.0;
      double k = 0.5 + 0.5 * std::sin(t0 * 2 + phase);
      cairo_arc(cr, 0, 0, r, t0, t1);
      setRgb(cr, mix(col, {1, 1, 1}, k * 0.6), alpha * (0.25 + 0.6 * k) * (1 - band * 0.25));
      // The stroke happens under the vertical squash, which flattens the pen too. With rx 150 and
      // ry 34 a 10 px line is about 2.3 px thick in front and 10 px at the sides.
      cairo_set_line_width(cr, 10 - band * 2);
      cairo_stroke(cr);
    }
    cairo_restore(cr);
  }
}

// A white core that turns into `col` at 40 percent of the radius and fades to nothing at the rim,
// so the circle has no visible edge. It appends an arc to the current path, so no unfinished path
// may be pending.
void burst(cairo_t* cr, double cx, double cy, double r, Rgb col, double alpha) {
  cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, alpha);
  cairo_pattern_add_color_stop_rgba(g, 0.4, col.r, col.g, col.b, alpha * 0.8);
  cairo_pattern_add_color_stop_rgba(g, 1, col.r, col.g, col.b, 0);
  cairo_set_source(cr, g);
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

// The streaks run from near x0 toward smaller x, behind a figure moving right. Callers add the
// frame number to the seed, so the streaks change between frames but not between runs.
void speedLines(cairo_t* cr, double y0, double y1, double x0, double len, Rgb col, int count, int seed) {
  Rng rng(seed);
  for (int i = 0; i < count; ++i) {
    double y = rng.range(y0, y1), x = x0 + rng.range(-20, 20), l = len * rng.range(0.5, 1.0);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x - l, y);
    setRgb(cr, col, rng.range(0.4, 0.8));
    cairo_set_line_width(cr, rng.range(1.5, 3.5));
    cairo_stroke(cr);
  }
}

// Nothing here makes the motion loop; one-shot motions are built with it too. n must equal the
// frame count used inside f, or the motion is cut short or runs past its last key.
Motion loopMotion(const std::string& name, int n, std::function<Pose(int)> f) {
  Motion m;
  m.name = name;
  m.frames = n;
  m.pose = std::move(f);
  return m;
}

// Each name becomes a folder under "hero/" and a job of its own. The frame numbers in the notes
// describe the keys and have to be changed together with them.
std::vector<Motion> heroMotions() {
  const Arch A = Arch::Swing;
  std::vector<Motion> v;
  v.push_back(loopMotion("idle", 8, [=](int i) { return idlePose(A, i, 8); }));
  v.back().note = "loops at 10 fps";
  v.push_back(loopMotion("run", 8, [=](int i) { return gaitPose(A, i, 8, 38, 16, 5); }));
  v.back().note = "loops at 10 fps";
  {
    Motion m = loopMotion("atk1", 7, [=](int i) { return attackPose(A, i, 7, 3, 1.0); });
    // The smear covers the strike and the follow-through, that is the sweeps from frame 2 to 3 and
    // from 3 to 4.
    m.smear = {3, 4};
    m.note = "blow 1, strike on frame 3; combo hands over from frame 3";
    v.push_back(m);
  }
  {
    // A rising backhand: coil low behind, sweep through the front and up.
    Motion m;
    m.name = "atk2";
    m.frames = 8;
    m.pose = [=](int i) {
      Pose r = stance(A), c1 = r, c2 = r, k = r, f = r, f2 = r;
      c1.torso = -6, c1.armF = -25, c1.elbowF = 30, c1.armB = 40, c1.elbowB = 60, c1.face = 1;
      c1.legB = -24, c1.kneeB = -26, c1.legF = 26, c1.kneeF = -26, c1.x = -4;
      c1.weapon = aim(c1, 235);
      c2 = c1;
      c2.torso = -12, c2.armF = -40, c2.kneeF = -40, c2.kneeB = -36, c2.x = -8;
      c2.weapon = aim(c2, 245);
      k.torso = 20, k.armF = 90, k.elbowF = 0, k.armB = 10, k.elbowB = 60, k.face = 1, k.x = 12;
      k.legB = -36, k.kneeB = -4, k.legF = 42, k.kneeF = -30;
      k.weapon = aim(k, 88);
      f = k;
      f.torso = 12, f.armF = 140, f.elbowF = 10, f.x = 12;
      f.weapon = aim(f, 150);
      f2 = f;
      f2.torso = 8, f2.armF = 120, f2.elbowF = 50, f2.x = 8;
      f2.weapon = aim(f2, 200);
      // The deepest coil lies at 2.6, between two frames, so frame 3 is already on its way to the
      // strike at 4.
      std::vector<Key> keys = {{0, r}, {1, c1}, {2.6, c2}, {4, k}, {5, f}, {6, f2}, {7, r}};
      return sample(keys, i, 8, false);
    };
    m.smear = {4, 5};
    m.note = "blow 2, strike on frame 4";
    v.push_back(m);
  }
  {
    // The finisher: a leap with the guitar high, slammed down on frame 6.
    Motion m;
    m.name = "atk3";
    m.frames = 10;
    m.pose = [=](int i) {
      // peak and down are built on the pose before them and inherit its raised limbs. slam starts
      // again from the stance, which also drops the lift, so the hero is back on the ground at the
      // blow.
      Pose r = stance(A), crouch = r, up = r, peak = r, down = r, slam = r, hold = r;
      crouch.torso = 18, crouch.kneeF = -60, crouch.legF = 40, crouch.kneeB = -60, crouch.legB = 10;
      crouch.armF = 120, crouch.elbowF = 40, crouch.face = 1, crouch.squash = -0.06;
      crouch.weapon = aim(crouch, 230);
      up.torso = -8, up.lift = 22, up.legF = 50, up.kneeF = -70, up.legB = -10, up.kneeB = -40;
      up.armF = 165, up.elbowF = 15, up.armB = 140, up.elbowB = 20, up.face = 1;
      up.weapon = aim(up, 255);
      peak = up;
      peak.lift = 34, peak.torso = -14, peak.armF = 175, peak.glow = 0.4;
      peak.weapon = aim(peak, 265);
      down = peak;
      down.lift = 18, down.torso = 10, down.armF = 150, down.glow = 0.7;
      down.weapon = aim(down, 200);
      slam.torso = 36, slam.head = -14, slam.armF = 100, slam.elbowF = -10, slam.armB = 70, slam.elbowB = 20;
      slam.legF = 56, slam.kneeF = -70, slam.legB = -40, slam.kneeB = -20, slam.x = 16, slam.face = 1;
      slam.glow = 0.9, slam.squash = -0.05;
      slam.weapon = aim(slam, 62);
      hold = slam;
      hold.glow = 0.4, hold.torso = 32;
      // The weapon goes from 265 degrees at the peak through 200 to 62 at the slam. The rise is
      // spread over more frames than the drop, which makes the blow look fast.
      std::vector<Key> keys = {{0, r},    {1, crouch}, {2, up},   {3.2, peak}, {5, down},
                               {6, slam}, {7, hold},   {8.2, lerp(hold, r, 0.6)}, {9, r}};
      return sample(keys, i, 10, false);
    };
    m.smear = {5, 6};
    m.overlay = [](cairo_t* cr, int i, bool over) {
      // Impact frames only, and only in front of the figure; frame 7 repeats the flash at half
      // strength.
      if (!over || (i != 6 && i != 7)) return;
      double a = i == 6 ? 1.0 : 0.5;
      burst(cr, 120, -6, 60, hex(0xffd040), 0.8 * a);
      // A seed per frame scatters the debris anew on frame 7, yet the same way on every run.
      Rng rng(60 + i);
      for (int k = 0; k < 7; ++k) {  // debris
        double x = 120 + rng.range(-50, 50), y = -rng.range(4, 40);
        cairo_arc(cr, x, y, rng.range(2, 5), 0, 2 * kPi);
        setRgb(cr, hex(0x8a6a4a), a);
        cairo_fill(cr);
      }
    };
    m.note = "blow 3, strike on frame 6 (played at 18 fps)";
    v.push_back(m);
  }
  {
    Motion m = loopMotion("damage", 4, [=](int i) { return hurtPose(A, i, 4); });
    m.note = "hit reaction; frame 1 slides back";
    v.push_back(m);
  }
  {
    Motion m = loopMotion("die", 12, [=](int i) { return fallPose(A, i, 12); });
    m.note = "knock-down and death; thrown on frame 1, last frame lies still";
    v.push_back(m);
  }
  {
    // Skill 1: a spinning strike, mirrored every other beat, with a whirl ring.
    Motion m;
    m.name = "skill1";
    m.frames = 16;
    m.pose = [=](int i) {
      Pose r = stance(A);
      if (i == 0 || i == 15) {
        Pose c = r;
        c.kneeF = -40, c.kneeB = -40, c.torso = 14, c.face = 1;
        return i == 0 ? c : r;
      }
      Pose s = r;
      // Beats run 0 to 3 from frame 1 on, and beats 2 and 3 are mirrored, so the figure turns
      // every two frames. Frame 3 is beat 2: arm at 88, mirrored. The poses are not blended, and
      // the last spinning frame, 14, is beat 1 and unmirrored, which matches the stance on frame
      // 15.
      int beat = (i - 1) % 4;
      s.torso = 10, s.head = -4, s.face = 1;
      s.legB = -30, s.kneeB = -10, s.legF = 30, s.kneeF = -20;
      s.armF = beat % 2 == 0 ? 88 : 110;
      s.elbowF = 0;
      s.armB = beat % 2 == 0 ? -70 : 150, s.elbowB = 10;
      s.weapon = aim(s, beat % 2 == 0 ? 92 : 120);
      s.flip = beat >= 2 ? 1 : 0;
      s.glow = 0.5;
      return s;
    };
    m.overlay = [](cairo_t* cr, int i, bool over) {
      if (i == 0 || i == 15) return;
      // Drawn in both passes, since whirl picks the far or the near half of the ring by `over`.
      whirl(cr, -78, 150, 34, i * 1.3, hex(0x60d0ff), over, 0.9);
    };
    m.note = "spinning strike at 25 fps; strikes on frame 3";
    v.push_back(m);
  }
  {
    // Skill 2: charge overhead with a growing aura, hop, slam the ground on frame 7.
    Motion m;
    m.name = "skill2";
    m.frames = 12;
    m.pose = [=](int i) {
      Pose r = stance(A), raise = r, charge = r, hop = r, slam = r;
      raise.torso = -6, raise.armF = 170, raise.elbowF = 10, raise.armB = 160, raise.elbowB = 10, raise.face = 1;
      raise.weapon = aim(raise, 185), raise.glow = 0.3;
      charge = raise;
      charge.kneeF = -40, charge.kneeB = -40, charge.legF = 30, charge.glow = 0.9, charge.face = 0;
      charge.weapon = aim(charge, 190);
      hop = raise;
      hop.lift = 20, hop.torso = -12, hop.legF = 50, hop.kneeF = -60, hop.legB = -10, hop.kneeB = -50;
      hop.glow = 1, hop.face = 1, hop.armF = 175;
      hop.weapon = aim(hop, 250);
      slam.torso = 38, slam.head = -12, slam.armF = 100, slam.elbowF = -10, slam.armB = 80, slam.elbowB = 0;
      slam.legF = 58, slam.kneeF = -72, slam.legB = -42, slam.kneeB = -18, slam.x = 14, slam.face = 1;
      slam.glow = 1, slam.squash = -0.05;
      slam.weapon = aim(slam, 62);
      // Repeating a pose at two times holds it: the charge from 2 to 4 and the slam on 7 and 8.
      std::vector<Key> keys = {{0, r},    {1, raise}, {2, charge}, {4, charge}, {5, hop},
                               {7, slam}, {8, slam},  {9.5, lerp(slam, r, 0.5)}, {11, r}};
      Pose p = sample(keys, i, 12, false);
      // The held charge has a constant glow, so it is replaced after sampling: 0.6, 0.75 and 0.9
      // on frames 2, 3 and 4.
      if (i >= 2 && i <= 4) p.glow = 0.6 + 0.15 * (i - 2);
      return p;
    };
    m.smear = {6, 7};
    m.overlay = [](cairo_t* cr, int i, bool over) {
      if (!over) return;
      if (i >= 2 && i <= 4) {  // sparks gathering on the guitar
        // Reseeded per frame, so the sparks jump to new places. The vertical offset is scaled by
        // 0.6, which spreads them over a flat oval centred 230 px above the feet.
        Rng rng(200 + i);
        for (int k = 0; k < 10; ++k) {
          double a = rng.range(0, 2 * kPi), r = rng.range(30, 90);
          double x = -20 + std::cos(a) * r, y = -230 + std::sin(a) * r * 0.6;
          star(cr, x, y, 4, 6, 2, a);
          setRgb(cr, hex(0xb0f0ff), 0.85);
          cairo_fill(cr);
        }
      }
      if (i == 7 || i == 8) burst(cr, 115, -8, i == 7 ? 70 : 45, hex(0x60d0ff), 0.9);
    };
    m.note = "ground slam at 15 fps; the skill-2 effect is released on frame 7";
    v.push_back(m);
  }
  {
    // Skill 3: gather, burst (frame 3), crouch, leap (frame 6), fling both hands (frame 7), spin, land.
    Motion m;
    m.name = "skill3";
    m.frames = 16;
    m.pose = [=](int i) {
      Pose r = stance(A), gather = r, burstP = r, crouch = r, leap = r, fling = r, tuck = r, land = r;
      gather.torso = 20, gather.head = -10, gather.armF = 60, gather.elbowF = 100, gather.armB = 70;
      gather.elbowB = 100, gather.kneeF = -30, gather.kneeB = -30, gather.face = 1, gather.glow = 0.4;
      gather.weapon = aim(gather, 200);
      burstP.torso = -8, burstP.head = 6, burstP.armF = 130, burstP.elbowF = 0, burstP.armB = -130;
      burstP.elbowB = 0, burstP.legF = 30, burstP.kneeF = -6, burstP.legB = -30, burstP.kneeB = -6;
      burstP.face = 1, burstP.glow = 1;
      burstP.weapon = aim(burstP, 170);
      // Takes over the gathered arms and deepens the knees, so the crouch after the burst needs no
      // arm angles of its own.
      crouch = gather;
      crouch.kneeF = -70, crouch.kneeB = -70, crouch.legF = 45, crouch.legB = 20, crouch.torso = 28;
      crouch.squash = -0.07, crouch.glow = 0.8;
      leap.torso = -4, leap.armF = 170, leap.elbowF = 10, leap.armB = 160, leap.elbowB = 10;
      leap.legF = 20, leap.kneeF = -10, leap.legB = -20, leap.kneeB = -30, leap.lift = 10, leap.glow = 0.9;
      leap.weapon = aim(leap, 190);
      fling.torso = 4, fling.armF = 92, fling.elbowF = 0, fling.armB = -92, fling.elbowB = 0, fling.face = 1;
      fling.legF = 40, fling.kneeF = -60, fling.legB = -20, fling.kneeB = -60, fling.lift = 10, fling.glow = 1;
      fling.weapon = aim(fling, 40);
      tuck = fling;
      tuck.armF = 60, tuck.elbowF = 80, tuck.armB = 40, tuck.elbowB = 80, tuck.legF = 80, tuck.kneeF = -120;
      tuck.legB = 60, tuck.kneeB = -120, tuck.torso = 30, tuck.glow = 0.5, tuck.face = 0;
      tuck.weapon = aim(tuck, 230);
      land.kneeF = -50, land.kneeB = -50, land.legF = 35, land.torso = 18;
      land.weapon = aim(land, 128);
      std::vector<Key> keys = {{0, r},     {1, gather}, {2, gather}, {3, burstP}, {4, crouch}, {5, crouch},
                               {6, leap},  {7, fling},  {8, fling},  {9, tuck},   {12, tuck},  {13, land},
                               {14, land}, {15, r}};
      Pose p = sample(keys, i, 16, false);
      if (i >= 9 && i <= 12) {  // a forward roll in the air
        // The roll is set after sampling, because the tuck is held over these frames and would not
        // turn. Frames 9 to 12 give -90, -180, -270 and -360, a full turn, so the landing on frame
        // 13 follows upright without a jump.
        p.rot = -90.0 * (i - 8);
        p.lift = 40;
      }
      return p;
    };
    m.overlay = [](cairo_t* cr, int i, bool over) {
      // The glow goes behind the figure, while the rays below go in front of it.
      if (i == 3 && !over) burst(cr, 0, -100, 150, hex(0xffe060), 0.9);
      if (i == 3 && over) {
        // Twelve rays 30 degrees apart, from 70 to 140 px around a point 100 px above the feet.
        for (int k = 0; k < 12; ++k) {
          double a = 2 * kPi * k / 12;
          cairo_move_to(cr, std::cos(a) * 70, -100 + std::sin(a) * 70);
          cairo_line_to(cr, std::cos(a) * 140, -100 + std::sin(a) * 140);
        }
        setRgb(cr, hex(0xfff0a0), 0.9);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
      }
      if ((i == 7 || i == 8) && over) {
        burst(cr, 62, -130, 34, hex(0xffd040), 1.0);
        burst(cr, -62, -130, 34, hex(0xffd040), 1.0);
      }
    };
    m.note = "burst and leap at 15 fps; frame 3 burst, frame 6 leap, projectiles on frame 7";
    v.push_back(m);
  }
  return v;
}

// Adds only the catalogue entry; the pictures come from writeMotion. The pivot is formatted as in
// pivotOf, with a remark added for the reader.
void writeCharacterFolder(Output& out, const std::string& folder, const Canvas& cv, const std::string& what,
                          int frames, const std::string& note) {
  std::ostringstream piv;
  piv.precision(4);
  piv << "0.5 " << cv.footY / cv.h << " (feet)";
  out.note({folder, "folder", frames, cv.w, cv.h, piv.str(), what + (note.empty() ? "" : "; " + note)});
}

// --- bosses -------------------------------------------------------------------

struct BossLook {
  // Looked up by the ids of kBossKinds, and also part of the output folder's name.
  int id;
  std::string what;
  Look look;
  Arch arch;
  // Names starting with "skill" are counted and must agree with the boss's skillMotions, so
  // renaming, adding or removing one here affects that check.
  std::vector<Motion> extra;  // atk1 and skills
  Rgb smear;
};

// Builds a motion from fixed key poses. The keys are copied into the function because it is called
// long after this one has returned.
Motion keyed(const std::string& name, int n, std::vector<Key> keys, std::vector<int> smear,
             const std::string& note) {
  Motion m;
  m.name = name;
  m.frames = n;
  m.pose = [keys, n](int i) { return sample(keys, i, n, false); };
  m.smear = std::move(smear);
  m.note = note;
  return m;
}

// Holds what is special to each boss; idle, walk, damage and die are added in addCharacterJobs
// from the Arch.
std::vector<BossLook> bossLooks() {
  std::vector<BossLook> v;
  {
    // 2001 ice diva: long white-blue hair, frost dress, ice wand.
    Look L;
    L.scale = 1.4, L.skin = hex(0xdfe8f8), L.hair = hex(0xd8f0ff), L.top = hex(0x3a78d8), L.top2 = hex(0xffffff);
    L.pants = hex(0xbcd4f4), L.boots = hex(0x2a4aa0), L.gloves = hex(0xdfe8f8), L.accent = hex(0x80f0ff);
    L.eye = hex(0x2050c0), L.aura = hex(0x80e8ff);
    L.head = Head::Diva, L.garb = Garb::Dress, L.weapon = Weapon::IceWand;
    L.hipW = 24, L.shoulderW = 28, L.legW = 7, L.armW = 5.5, L.headR = 16;
    Arch A = Arch::Wand;
    BossLook b{2001, "ice diva (BinNv): frost-blue dress, white hair, ice wand", L, A, {}, hex(0xa0f0ff)};
    // Reuses frames 2, 3 and 4 of a six-frame attack (wind-up, strike, follow-through) as keys 0,
    // 1 and 2. The motion thus opens in the wind-up and the blow lands on frame 1.
    b.extra.push_back(keyed("atk1", 6,
                            {{0, attackPose(A, 2, 6, 3, 1.2)}, {1, attackPose(A, 3, 6, 3, 1.2)},
                             {2, attackPose(A, 4, 6, 3, 1.2)}, {5, stance(A)}},
                            {1, 2}, "wand slash, blow on frame 1"));
    Pose r = stance(A), lift = r, point = r, gather = r, thrust = r;
    lift.armF = 150, lift.elbowF = 10, lift.glow = 0.6, lift.face = 1, lift.torso = -6;
    lift.weapon = aim(lift, 180);
    point.armF = 70, point.elbowF = 0, point.torso = 16, point.glow = 1, point.legF = 36, point.kneeF = -30;
    point.legB = -30, point.kneeB = -4, point.x = 8;
    point.weapon = aim(point, 60);
    b.extra.push_back(keyed("skill1", 7, {{0, r}, {1, lift}, {2, lift}, {3, point}, {4, point}, {6, r}}, {3},
                            "ice wave: the wand points at the ground; effect on frame 3"));
    gather.armF = 165, gather.elbowF = 0, gather.armB = 160, gather.elbowB = 0, gather.glow = 1, gather.face = 1;
    gather.torso = -10, gather.lift = 8, gather.weapon = aim(gather, 180);
    thrust.armF = 92, thrust.elbowF = 0, thrust.armB = 80, thrust.elbowB = 10, thrust.torso = 18, thrust.x = 10;
    thrust.glow = 1, thrust.face = 1, thrust.legF = 38, thrust.kneeF = -30, thrust.legB = -32, thrust.kneeB = -4;
    thrust.weapon = aim(thrust, 95);
    b.extra.push_back(keyed("skill2", 8,
                            {{0, r}, {1, gather}, {2, gather}, {3, thrust}, {5, thrust}, {7, r}}, {3},
                            "blizzard orb: both hands up, thrust on frame 3 (effect)"));
    // The indices follow the push order above: 0 is atk1, 1 is skill1 and 2 is skill2. Inserting a
    // motion earlier would attach these glows to the wrong one.
    b.extra[1].overlay = [](cairo_t* cr, int i, bool over) {
      if (over && (i == 1 || i == 2)) burst(cr, 20, -330, 40, hex(0x80e8ff), 0.8);
    };
    b.extra[2].overlay = [](cairo_t* cr, int i, bool over) {
      // The orb grows from 70 px on frame 1 to 80 px on frame 2.
      if (over && (i == 1 || i == 2)) burst(cr, 0, -350, 60 + i * 10, hex(0x80e8ff), 0.9);
    };
    v.push_back(b);
  }
  {
    // 2002 monk: bald, saffron robe, red sash, prayer beads, gong mallet.
    Look L;
    L.scale = 1.45, L.skin = hex(0xe8b48a), L.hair = hex(0x3a2a20), L.top = hex(0xf08a20), L.top2 = hex(0xb01818);
    L.pants = hex(0x7a4a20), L.boots = hex(0x3a2a1a), L.gloves = hex(0xe8b48a), L.accent = hex(0xf0c040);
    L.aura = hex(0xffc040);
    L.head = Head::Monk, L.garb = Garb::Robe, L.weapon = Weapon::Mallet;
    L.hipW = 34, L.shoulderW = 42, L.armW = 8, L.legW = 10, L.headR = 17;
    Arch A = Arch::Swing;
    BossLook b{2002, "monk (HeShang): bald, saffron robe, red sash, prayer beads, gong mallet", L, A, {},
               hex(0xffd070)};
    // Opens in the stance, so the blow comes one frame later than the diva's.
    b.extra.push_back(keyed("atk1", 6,
                            {{0, stance(A)}, {1, attackPose(A, 2, 7, 3, 1.2)}, {2, attackPose(A, 3, 7, 3, 1.2)},
                             {3, attackPose(A, 4, 7, 3, 1.2)}, {5, stance(A)}},
                            {2, 3}, "mallet chop, blow on frame 2"));
    Pose r = stance(A), crouch = r, dash = r, dash2 = r, stop = r;
    crouch.torso = 24, crouch.kneeF = -50, crouch.kneeB = -50, crouch.legF = 36, crouch.face = 1, crouch.glow = 0.5;
    crouch.armF = 60, crouch.elbowF = 10, crouch.weapon = aim(crouch, 100);
    // Gait frames 1 and 5 of 8 are half a stride apart: the front leg is at about 39 degrees in
    // one and -23 in the other, so alternating them reads as running. The arms are changed
    // afterwards, so the weapon must be aimed again.
    dash = gaitPose(A, 1, 8, 44, 30, 6);
    dash.armF = 88, dash.elbowF = 0, dash.armB = -40, dash.elbowB = 20, dash.face = 1, dash.glow = 0.8;
    dash.weapon = aim(dash, 92);
    dash2 = gaitPose(A, 5, 8, 44, 30, 6);
    dash2.armF = 90, dash2.elbowF = 0, dash2.armB = -50, dash2.elbowB = 20, dash2.face = 1, dash2.glow = 0.8;
    dash2.weapon = aim(dash2, 92);
    stop = crouch;
    stop.torso = -6, stop.legF = 50, stop.kneeF = -10, stop.legB = -30, stop.kneeB = -40, stop.glow = 0.3;
    Motion m = keyed("skill1", 12,
                     {{0, r}, {1, crouch}, {3, crouch}, {4, dash}, {5, dash2}, {6, dash}, {7, dash2}, {8, dash},
                      {9, stop}, {10, stop}, {11, r}},
                     {}, "charging dash: crouch, aura on frame 2, dash frames 5 to 9, stop");
    m.overlay = [](cairo_t* cr, int i, bool over) {
      // Drawn behind the figure, starting 60 px behind its centre and trailing away from the
      // direction of the charge.
      if (!over && i >= 5 && i <= 8) speedLines(cr, -300, -40, -60, 160, hex(0xffd070), 14, 500 + i);
    };
    b.extra.push_back(m);
    Pose up = attackPose(A, 2, 7, 3, 1.3), hit = attackPose(A, 3, 7, 3, 1.3), fol = attackPose(A, 4, 7, 3, 1.3);
    // These are copies of finished attack frames, so lift and glow can be added without aiming
    // again; the arms have not moved.
    up.lift = 14, up.glow = 0.6, hit.glow = 1, fol.glow = 0.6;
    Motion s2 = keyed("skill2", 7, {{0, r}, {1, up}, {2, up}, {3, hit}, {4, fol}, {6, r}}, {3},
                      "overhead gong smash, blow on frame 3");
    s2.overlay = [](cairo_t* cr, int i, bool over) {
      if (over && i == 3) burst(cr, 160, -40, 80, hex(0xffc040), 0.9);
    };
    b.extra.push_back(s2);
    v.push_back(b);
  }
  {
    // 2003 monkey king: brown fur, peach face, golden circlet, red vest, tail, golden staff.
    Look L;
    L.scale = 1.3, L.skin = hex(0xf0c8a0), L.hair = hex(0x8a5a2a), L.top = hex(0xc02020), L.top2 = hex(0xf0c040);
    L.pants = hex(0xe0a020), L.boots = hex(0x3a2a1a), L.gloves = hex(0x8a5a2a), L.accent = hex(0xf0c040);
    L.aura = hex(0xffa020);
    L.head = Head::Monkey, L.garb = Garb::MonkeyVest, L.weapon = Weapon::Staff, L.tail = true;
    L.thigh = 32, L.shin = 30, L.upperArm = 32, L.forearm = 30, L.headR = 18;
    Arch A = Arch::Swing;
    BossLook b{2003, "monkey king (HouZi): brown fur, golden circlet, red vest, tail, golden staff", L, A, {},
               hex(0xffd040)};
    b.extra.push_back(keyed("atk1", 7,
                            {{0, stance(A)}, {1, attackPose(A, 1, 7, 3, 1.2)}, {2, attackPose(A, 2, 7, 3, 1.2)},
                             {3, attackPose(A, 3, 7, 3, 1.2)}, {4, attackPose(A, 4, 7, 3, 1.2)}, {6, stance(A)}},
                            {3, 4}, "staff swing, blow on frame 3"));
    Pose r = stance(A);
    Pose w1 = attackPose(A, 2, 7, 3, 1.2), k1 = attackPose(A, 3, 7, 3, 1.2);
    // The stabs borrow the Thrust wind-up and strike although this boss otherwise moves as Swing,
    // which gives the staff a second kind of blow.
    Pose t = attackPose(Arch::Thrust, 2, 7, 3, 1.0), tk = attackPose(Arch::Thrust, 3, 7, 3, 1.2);
    t.weapon = aim(t, 95), tk.weapon = aim(tk, 92);
    Pose up = k1;
    up.armF = 150, up.torso = -4, up.face = 1, up.glow = 0.6, up.weapon = aim(up, 160);
    // Swing, stab and upward strike follow each other, and each is listed in the smear frames so
    // that its sweep shows.
    b.extra.push_back(keyed("skill1", 10,
                            {{0, r}, {1, w1}, {2, k1}, {3, r}, {4, t}, {5, tk}, {6, w1}, {7, up}, {8, up}, {9, r}},
                            {2, 5, 7}, "three strikes on frames 2, 5 and 7"));
    // peak copies jump here, before the lines below change it, so the lift and the legs have to be
    // set for both.
    Pose jump = attackPose(A, 2, 7, 3, 1.3), peak = jump, slam = attackPose(A, 3, 7, 3, 1.4);
    jump.lift = 30, jump.legF = 60, jump.kneeF = -90, jump.legB = 20, jump.kneeB = -90;
    peak.lift = 50, peak.legF = 60, peak.kneeF = -100, peak.legB = 30, peak.kneeB = -100, peak.glow = 0.7;
    peak.weapon = aim(peak, 200);
    slam.torso = 40, slam.kneeF = -80, slam.legF = 60, slam.glow = 1, slam.weapon = aim(slam, 62);
    // The stance is held for a frame, and the jump pose serves both the rise on frame 2 and the
    // fall on frame 5, with the peak held between them.
    Motion s2 = keyed("skill2", 8,
                      {{0, r}, {1, r}, {2, jump}, {3, peak}, {4, peak}, {5, jump}, {6, slam}, {7, lerp(slam, r, 0.5)}},
                      {6}, "leap and ground blow on frame 6 (second-to-last)");
    s2.overlay = [](cairo_t* cr, int i, bool over) {
      if (over && i == 6) burst(cr, 120, -10, 90, hex(0xffa020), 0.9);
    };
    b.extra.push_back(s2);
    Pose p1 = tk;
    p1.glow = 0.5;
    // Odd frames pull the staff back and even ones thrust, so the smears on 2, 4 and 6 each sweep
    // from drawn back to extended.
    Motion s3 = keyed("skill3", 9,
                      {{0, r}, {1, t}, {2, p1}, {3, t}, {4, p1}, {5, t}, {6, p1}, {7, t}, {8, r}}, {2, 4, 6},
                      "chasing flurry, strikes on frames 2, 4 and 6");
    s3.overlay = [](cairo_t* cr, int i, bool over) {
      if (!over && (i == 2 || i == 4 || i == 6)) speedLines(cr, -210, -120, 60, 120, hex(0xffd040), 10, 700 + i);
    };
    b.extra.push_back(s3);
    v.push_back(b);
  }
  {
    // 2004 heavyweight: huge belly, green overalls, backwards cap, spiked gauntlets.
    Look L;
    L.scale = 1.45, L.skin = hex(0xf0b890), L.hair = hex(0x4a3020), L.top = hex(0x2f7a3a), L.top2 = hex(0xf0e0c0);
    L.pants = hex(0x2f7a3a), L.boots = hex(0x3a2a1a), L.gloves = hex(0x3a3a3a), L.accent = hex(0xe04020);
    L.aura = hex(0xff6040);
    L.head = Head::Cap, L.garb = Garb::Overalls, L.weapon = Weapon::Gauntlets;
    L.hipW = 48, L.shoulderW = 54, L.belly = 38, L.armW = 10, L.legW = 13, L.thigh = 30, L.shin = 28;
    L.torsoLen = 50, L.headR = 18;
    Arch A = Arch::Punch;
    BossLook b{2004, "heavyweight (PanZi): huge belly, green overalls, backwards cap, spiked gauntlets", L, A, {},
               hex(0xff8060)};
    Pose r = stance(A), bump = r;
    bump.torso = -14, bump.x = 12, bump.face = 1, bump.armF = -20, bump.armB = -30;
    // Frame 1 of a four-frame attack with the strike on 2 is the pure wind-up. The belly leads by
    // leaning back while x moves forward, and no smear is listed.
    b.extra.push_back(keyed("atk1", 6, {{0, r}, {1, attackPose(A, 1, 4, 2, 1.0)}, {2, bump}, {3, bump}, {5, r}}, {},
                            "belly bump (deals no damage)"));
    Pose jump = r, slam = r;
    jump.lift = 40, jump.armF = 170, jump.elbowF = 10, jump.armB = 165, jump.elbowB = 10, jump.face = 1;
    jump.legF = 40, jump.kneeF = -60, jump.legB = -10, jump.kneeB = -60, jump.glow = 0.6;
    slam.torso = 34, slam.armF = 70, slam.elbowF = 0, slam.armB = 60, slam.elbowB = 0, slam.face = 1;
    slam.kneeF = -70, slam.legF = 50, slam.kneeB = -60, slam.legB = -20, slam.glow = 1, slam.squash = -0.08;
    // The lift drops from 40 on frame 2 to the ground on frame 3 with nothing in between, which
    // gives the slam its weight.
    Motion s1 = keyed("skill1", 8, {{0, r}, {1, jump}, {2, jump}, {3, slam}, {5, slam}, {7, r}}, {},
                      "double-fist slam, shock on frame 3");
    s1.overlay = [](cairo_t* cr, int i, bool over) {
      if (over && (i == 3 || i == 4)) burst(cr, 130, -10, i == 3 ? 100 : 60, hex(0xff8040), 0.9);
    };
    b.extra.push_back(s1);
    // With s = 2 these are the exact wind-up and strike keys. Power 1.3 lengthens the lunge from
    // 14 to 18.2.
    Pose wind = attackPose(A, 1, 4, 2, 1.3), punch = attackPose(A, 2, 4, 2, 1.3);
    wind.glow = 0.7, punch.glow = 1;
    Motion s2 = keyed("skill2", 8, {{0, r}, {1, wind}, {2, wind}, {3, punch}, {5, punch}, {7, r}}, {},
                      "shock punch, wave on frame 3");
    s2.overlay = [](cairo_t* cr, int i, bool over) {
      if (over && (i == 3 || i == 4)) burst(cr, 150, -150, 60, hex(0xff8040), 0.9);
    };
    b.extra.push_back(s2);
    v.push_back(b);
  }
  return v;
}

}  // namespace

// The hero and the bosses get one job per motion, an ordinary enemy one job for all of its
// motions. Jobs of one boss add to the same atlas in any order: Output::frame locks, and
// writeAtlases sorts the frames.
void addCharacterJobs(std::vector<Job>& jobs) {
  for (const Motion& m : heroMotions()) {
    // The list of motions is gone once this loop ends, so the job keeps its own copy.
    jobs.push_back({"hero/" + m.name, [m](Output& out) {
                      Look L = heroLook();
                      std::string folder = "hero/" + m.name;
                      writeMotion(out, folder, "", L, kFighter, m, hex(0x9fe8ff));
                      writeCharacterFolder(out, folder, kFighter, "hero " + m.name, m.frames, m.note);
                    }});
  }
  const std::vector<EnemyKind> looks = enemyKinds();
  for (const OrdinaryEnemyKind& kind : kOrdinaryEnemyKinds) {
    // The game's table decides what is drawn. A kind without a look ends the generator here
    // instead of leaving a gap in the art.
    auto look = std::find_if(looks.begin(), looks.end(), [&](const EnemyKind& e) { return e.id == kind.id; });
    if (look == looks.end()) {
      std::fprintf(stderr, "bb_artgen: no look for ordinary enemy %d (enemyKinds in content/art/Characters.cpp)\n", kind.id);
      std::exit(1);
    }
    // Copies the look out of the local list, which does not outlive this function.
    jobs.push_back({"enemy/" + std::to_string(kind.id), [e = *look](Output& out) {
                      const Arch A = e.arch;
                      std::vector<Motion> ms;
                      // All five motions share one folder, so their names serve as file prefixes,
                      // as in "idl_00".
                      ms.push_back(loopMotion("idl", 6, [=](int i) { return idlePose(A, i, 6); }));
                      ms.push_back(loopMotion("wal", 8, [=](int i) { return gaitPose(A, i, 8, 26, 8, 2); }));
                      Motion atk = loopMotion("atk", 8, [=](int i) { return attackPose(A, i, 8, 4, 1.0); });
                      atk.smear = {4, 5};
                      ms.push_back(atk);
                      ms.push_back(loopMotion("dam", 3, [=](int i) { return hurtPose(A, i, 3); }));
                      ms.push_back(loopMotion("die", 5, [=](int i) { return fallPose(A, i, 5); }));
                      std::string folder = "enemy/" + std::to_string(e.id);
                      for (const Motion& m : ms) writeMotion(out, folder, m.name, e.look, kFighter, m, hex(0xffffff));
                      // 30 is the sum of the frame counts above, 6 + 8 + 8 + 3 + 5. It and the
                      // ranges in the text are written by hand and must follow any change to them.
                      writeCharacterFolder(out, folder, kFighter, e.what, 30,
                                           "idl_00-05, wal_00-07, atk_00-07 (blow on frame 4), dam_00-02, die_00-04 "
                                           "(die_04 lies on the ground)");
                    }});
  }
  const std::vector<BossLook> bossArt = bossLooks();
  for (const BossKind& kind : kBossKinds) {
    auto look = std::find_if(bossArt.begin(), bossArt.end(), [&](const BossLook& b) { return b.id == kind.id; });
    if (look == bossArt.end()) {
      std::fprintf(stderr, "bb_artgen: no look for boss %d (bossLooks in content/art/Characters.cpp)\n", kind.id);
      std::exit(1);
    }
    // Compares the drawn skills with the number the game plays: the monkey king has three here,
    // the other bosses two. A difference in either direction stops the generator.
    const auto skills = std::count_if(look->extra.begin(), look->extra.end(),
                                      [](const Motion& m) { return m.name.rfind("skill", 0) == 0; });
    if (skills != kind.skillMotions) {
      std::fprintf(stderr, "bb_artgen: boss %d plays %d skill motions (enemies/BossKinds.h) but has %d drawn\n",
                   kind.id, kind.skillMotions, static_cast<int>(skills));
      std::exit(1);
    }
    const BossLook& b = *look;
    const Arch A = b.arch;
    // A copy, so the common motions can be appended while the boss's own list stays as it was.
    std::vector<Motion> ms = b.extra;
    ms.push_back(loopMotion("idle", 8, [=](int i) { return idlePose(A, i, 8); }));
    ms.push_back(loopMotion("walk", 8, [=](int i) { return gaitPose(A, i, 8, 36, 14, 4); }));
    ms.push_back(loopMotion("damage", 4, [=](int i) { return hurtPose(A, i, 4); }));
    ms.push_back(loopMotion("die", 6, [=](int i) { return fallPose(A, i, 6); }));
    ms.back().note = "last frame lies on the ground";
    for (const Motion& m : ms) {
      std::string folder = "boss/" + std::to_string(b.id) + "/" + m.name;
      // The boss, the motion and the folder are captured by value, because bossArt and ms are gone
      // by the time the job runs.
      jobs.push_back({folder, [b, m, folder](Output& out) {
                        writeMotion(out, folder, "", b.look, kBossCanvas, m, b.smear);
                        writeCharacterFolder(out, folder, kBossCanvas, b.what + ", " + m.name, m.frames, m.note);
                      }});
    }
  }
}

}  // namespace art
