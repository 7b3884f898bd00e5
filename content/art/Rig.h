// A small 2D skeleton: joint angles per pose, keyframe interpolation and a
// renderer that draws the figure as shaded, outlined parts facing right.
//
// Angles are degrees. Limbs: 0 hangs straight down, +90 points forward (+x),
// 180 straight up. Elbow and knee angles are relative to the upper segment.
// The torso angle leans forward when positive; `rot` turns the whole figure
// about the pelvis (+90 lies on its back, head behind).
#pragma once

#include "content/art/Art.h"

#include <vector>

namespace art {

struct Pose {
  double x = 0, lift = 0;  // pelvis shift forward / off the ground (px, before scale)
  double rot = 0;
  double torso = 4, head = 0;
  double armB = 10, elbowB = 20, armF = -10, elbowF = 25;
  double legB = -4, kneeB = -4, legF = 6, kneeF = -6;
  double weapon = 0;    // weapon angle relative to the front forearm
  double weaponB = 0;   // same for the back hand (dual wielders)
  double glow = 0;      // 0..1 aura strength
  double face = 0;      // <0.5 calm, 0.5..1.5 shouting, >1.5 hurt
  double flip = 0;      // >0.5 drawn mirrored (mid-spin)
  double squash = 0;    // -0.1..0.1 vertical squash of the torso
};

Pose lerp(const Pose& a, const Pose& b, double t);

struct Key {
  double t;  // in frames
  Pose p;
};

// Samples a keyframed motion at frame time t with eased interpolation.
// A looping motion wraps from the last key back to the first at `length`.
Pose sample(const std::vector<Key>& keys, double t, double length, bool loop);

enum class Head { Spiky, Bandana, Hood, Mohawk, BaldShades, Diva, Monk, Monkey, Cap };
enum class Weapon { None, Guitar, Sticks, MicStand, Bat, Knuckles, IceWand, Mallet, Staff, Gauntlets };
enum class Garb { Plain, Vest, Hoodie, Jacket, Suit, Dress, Robe, MonkeyVest, Overalls };

struct Look {
  double scale = 1.0;
  double thigh = 36, shin = 34, foot = 7, torsoLen = 43, headR = 19;
  double upperArm = 29, forearm = 27;
  double legW = 9, armW = 7, hipW = 30, shoulderW = 36, belly = 0;
  Rgb skin = hex(0xf2c49b), hair = hex(0x2a1d18), top = hex(0x3060c0), top2 = hex(0xe8e8e8),
      pants = hex(0x34344a), boots = hex(0x5a3a22), gloves = hex(0x222222), weaponCol = hex(0xc02828),
      accent = hex(0xf0c040), eye = hex(0x202020), aura = hex(0x60c0ff);
  Head head = Head::Spiky;
  Weapon weapon = Weapon::None;
  Garb garb = Garb::Plain;
  bool tail = false;
  double weaponLen = 1.0;  // weapon scale
};

// Canvas layout shared by all frames of one character.
struct Canvas {
  int w, h;
  double footY;  // pixels from the bottom edge to the ground line
};

struct Point {
  double x, y;
};

// Where the weapon tip of the front hand is for a pose (figure space, y up, px).
Point weaponTip(const Look& look, const Pose& p);

// Draws one frame. `trail` holds earlier weapon-tip poses for a smear (may be empty).
cairo_surface_t* renderFrame(const Look& look, const Canvas& cv, const Pose& p, const std::vector<Pose>& trail,
                             Rgb trailCol);

}  // namespace art
