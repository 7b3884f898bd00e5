// The shipped fight played by hand: when a blow lands after the press, how a
// mash or a held button keeps the combo going, and what a landed blow feels
// like. Frames are display frames of 1/60 s.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/HitFeel.h"
#include "engine/render/SpriteRenderer.h"
#include "support/ShippedFight.h"

using testing_support::Post;

namespace {

class FightFeel : public testing_support::ShippedFight {
 protected:
  bool Stopped() const { return h.engine.time.timeScale < 0.01f; }
  bool Flashing() const {
    const auto* sr = thug_->transform().Find("body")->gameObject().GetComponent<engine::SpriteRenderer>();
    return HitFeel::share && sr->color == HitFeel::share->flashColor;
  }
  // Frames from `from` until the thug first loses health, -1 if it never does.
  int FirstHit(int frames, const Events& events, int from) {
    const float hp = thug_->mHP;
    int hit = -1;
    Play(frames, events, [&](int i) {
      if (hit < 0 && thug_->mHP < hp) hit = i - from;
    });
    return hit;
  }
  // The blows a post took: "1 2 3 1 …" (the blow playing), a "!" after a knock-down.
  static std::string Blows(const Post& post) {
    std::string out;
    for (const Post::Blow& b : post.got) {
      out += b.blow.size() > 8 ? b.blow.substr(8, 1) : std::string("?");
      out += b.message == "TakeBigDamage" ? "! " : " ";
    }
    return out;
  }
};

// Found playing on a phone: the attack button landed its blow 12-13 frames
// after the thumb went down (it acted when the thumb lifted, 8 frames later),
// the J key and the pad's South in 4-5. Every way of pressing now lands it
// alike, within 150 ms, and a tap is one blow.
TEST_F(FightFeel, TheFirstBlowLandsWithin150msOfThePressWhateverPressesIt) {
  for (Hand hand : {Hand::Touch, Hand::Mouse, Hand::Key, Hand::Pad}) {
    SCOPED_TRACE(Name(hand));
    FightThugAt(1.2f);
    Events events;
    Press(events, hand, "UI/Fight/atk", 1, 8);
    const float hp = thug_->mHP;
    const int frames = FirstHit(60, events, 1);
    ASSERT_GE(frames, 0) << "no blow landed";
    EXPECT_LE(frames * 1000 / 60, 150) << frames << " frames from the press to the hit";
    EXPECT_FLOAT_EQ(thug_->mHP, hp - 10) << "a tap is one blow";
    Again();
  }
}

// The skill buttons too cast as the finger lands: the whirlwind has struck
// before the finger lifts.
TEST_F(FightFeel, ASkillButtonCastsAsTheFingerLands) {
  for (Hand hand : {Hand::Touch, Hand::Mouse}) {
    SCOPED_TRACE(Name(hand));
    FightThugAt(1.5f);
    Events events;
    Press(events, hand, "UI/Fight/skill1", 1, 12);
    const int frames = FirstHit(60, events, 1);
    ASSERT_GE(frames, 0) << "the whirlwind struck nobody";
    EXPECT_LT(frames, 12) << "struck only after the finger lifted";
    EXPECT_LE(frames * 1000 / 60, 150);
    Again();
  }
}

// A thumb held on the attack button, like a held J or South, keeps the combo
// going: blow after blow in turn, the three of the combo and again, never
// the knock-down (that takes a fourth tap during blow 3).
TEST_F(FightFeel, AHeldAttackKeepsTheComboGoing) {
  for (Hand hand : {Hand::Touch, Hand::Key, Hand::Pad}) {
    SCOPED_TRACE(Name(hand));
    Post& post = FightPostAt(1.2f);
    Events events;
    Press(events, hand, "UI/Fight/atk", 1, 200);
    Play(230, events);
    EXPECT_EQ(Blows(post).substr(0, 18), "1 2 3 1 2 3 1 2 3 ");
    Again();
  }
}

// A mash at any pace from 4 to 14 frames between presses lands every blow
// the combo allows. Before, a mash of 4-6 frames landed 2 of 3 on a thug
// (blow 2 came while it still reeled from blow 1 and was refused), and 12-14
// frames apart blow 3 could not reach a thug the first two had pushed back.
TEST_F(FightFeel, AMashOfAnyPaceLandsEveryBlowTheComboAllows) {
  for (int gap = 4; gap <= 14; ++gap) {
    SCOPED_TRACE(testing::Message() << gap << " frames between presses");
    // Three taps on a thug that came up to its own reach: three hits taken;
    // a fourth tap makes the third the knock-down.
    for (int taps : {3, 4}) {
      FightThugAt(1.3f);
      Events events;
      for (int i = 0; i < taps; ++i) Press(events, Hand::Touch, "UI/Fight/atk", 1 + i * gap, 2);
      int hits = 0;
      float hp = thug_->mHP;
      Play(120, events, [&](int) {
        if (thug_->mHP < hp) ++hits, hp = thug_->mHP;
      });
      EXPECT_EQ(hits, 3) << taps << " taps";
      EXPECT_EQ(thug_->isBigDamage, taps == 4) << taps << " taps";
      Again();
    }
    // A steady mash on a post: the blows go round in turn, none skipped or
    // struck twice, and from the fourth press of a combo its blow 3 knocks down.
    Post& post = FightPostAt(1.2f);
    Events events;
    for (int i = 0; i < 150 / gap; ++i) Press(events, Hand::Key, "UI/Fight/atk", 1 + i * gap, 1);
    Play(200, events);
    EXPECT_EQ(Blows(post).substr(0, 12), "1 2 3! 1 2 3");
    Again();
  }
}

// Only a blow that took health off is felt: the fight stands still a blink
// (about 70 ms; longer for a knock-down) and the body flashes. A blow the thug
// refuses, as it still reels from the one before, passes unfelt (it froze the
// fight and flashed before). A normal hit shoves the thug back visibly, where
// it moved about 0.27 units before.
TEST_F(FightFeel, HitStopAndFlashOnlyOnABlowThatDidDamage) {
  struct Case {
    const char* what;
    int taps;         // in a row, 3 frames apart
    bool reeling;     // the thug still reels from a blow before
    int minStop, maxStop;  // frames the fight stood still
  } cases[] = {
      {"a blow on a thug standing", 1, false, 4, 5},
      {"a blow on a thug still reeling", 1, true, 0, 0},
      {"the knock-down at the end of a combo", 4, false, 6, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FightThugAt(1.2f);
    const float x0 = thug_->transform().position().x, hp = thug_->mHP;
    Events events;
    for (int i = 0; i < c.taps; ++i) Press(events, Hand::Touch, "UI/Fight/atk", 1 + 3 * i, 2);
    if (c.reeling) events[1] = [&, down = events[1]](engine::Input& in) { thug_->isDamage = true, down(in); };
    int longest = 0, run = 0;
    bool flashed = false;
    Play(90, events, [&](int) {
      run = Stopped() ? run + 1 : 0;
      longest = std::max(longest, run);
      flashed |= Flashing();
    });
    if (c.maxStop == 0) {
      EXPECT_EQ(longest, 0) << "the fight stood still for a refused blow";
      EXPECT_FALSE(flashed);
      EXPECT_FLOAT_EQ(thug_->mHP, hp);
    } else {
      EXPECT_GE(longest, c.minStop);
      EXPECT_LE(longest, c.maxStop);
      EXPECT_TRUE(flashed);
      EXPECT_LT(thug_->mHP, hp);
    }
    if (c.taps == 1 && !c.reeling) {
      EXPECT_GT(thug_->transform().position().x - x0, 0.35f) << "shoved back";
    }
    Again();
  }
}

}  // namespace
