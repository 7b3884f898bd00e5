// The three skills cast from their buttons in the shipped fight hit what
// their drawn effects pass through, and nothing else: posts stand at offsets
// ahead of the hero and off its depth, and note whom the skill knocks down.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ShippedFight.h"

using testing_support::Post;

namespace {

class SkillReach : public testing_support::ShippedFight {
 protected:
  struct Spot {
    float ahead, depth;  // from the hero's feet; depth > 0 is away from the viewer
    bool hit;
  };
  // Casts the skill on button `slot` facing `facing`, with posts at `spots`.
  void Cast(int slot, int facing, const std::vector<Spot>& spots) {
    Document("SkillInfo",
             "<Infos><skill id=\"2001\" BS=\"1\" LS=\"1\" name=\"Whirlwind\" CMV=\"20\" CT=\"5\" BM=\"200\"/>"
             "<skill id=\"2002\" BS=\"1\" LS=\"1\" name=\"Wave Slash\" CMV=\"30\" CT=\"8\" BM=\"300\"/>"
             "<skill id=\"2003\" BS=\"1\" LS=\"1\" name=\"Dragon Leap\" CMV=\"45\" CT=\"12\" BM=\"800\"/></Infos>");
    OneIdleThug();
    EnterWithThug();
    ThugAway();
    Hero2D::share->SetDirction(facing);
    std::vector<Post*> posts;
    for (const Spot& s : spots) posts.push_back(&PostAt(s.ahead * static_cast<float>(facing), s.depth));
    Events events;
    Press(events, Hand::Touch, "UI/Fight/skill" + std::to_string(slot), 1, 4);
    Play(240, events);
    for (size_t i = 0; i < spots.size(); ++i) {
      SCOPED_TRACE(testing::Message() << "a body " << spots[i].ahead << " ahead, " << spots[i].depth << " off the depth");
      bool knocked = false;
      for (const Post::Blow& b : posts[i]->got) knocked |= b.message == "TakeBigDamage";
      EXPECT_EQ(knocked, spots[i].hit);
    }
    Again();
  }
};

// Found playing: Wave Slash cast six times at thugs 1.3-5.2 ahead and up to a
// quarter unit off the hero's depth did nothing; its picture and hit box
// both lay 0.2-1.8 units below the hero's feet. The rings now rise from the
// feet and roll out 3.2 units, and knock down the bodies in the hero's lane.
TEST_F(SkillReach, WaveSlashHitsTheHerosLaneAsFarAsItsRingsRoll) {
  std::vector<Spot> spots;
  for (float ahead : {0.5f, 1.3f, 2.5f, 3.0f})
    for (float depth : {-0.45f, -0.25f, -0.07f, 0.0f, 0.07f, 0.25f, 0.45f}) spots.push_back({ahead, depth, true});
  // Behind: the wave stands where it is made, the same offset from hitPos
  // whichever way the hero faces, so facing left it starts 0.6 behind him.
  for (Spot miss : std::vector<Spot>{{-1.5f, 0, false},
                                     {4.2f, 0, false},    // beyond the rings
                                     {5.2f, 0, false},
                                     {1.3f, 1.2f, false},  // well behind its lane
                                     {1.3f, -1.2f, false}})  // well in front of it
    spots.push_back(miss);
  for (int facing : {1, -1}) {
    SCOPED_TRACE(facing > 0 ? "facing right" : "facing left");
    Cast(2, facing, spots);
  }
}

// The records fly both ways at head height through the bodies in the lane,
// and over those well in front of it.
TEST_F(SkillReach, DragonLeapsRecordsTakeTheLaneOnBothSides) {
  std::vector<Spot> spots;
  for (float ahead : {-3.0f, -1.3f, 1.3f, 3.0f, 5.2f})
    for (float depth : {-0.45f, 0.0f, 0.45f}) spots.push_back({ahead, depth, true});
  spots.push_back({2.0f, 1.2f, false});
  spots.push_back({2.0f, -1.2f, false});
  spots.push_back({-2.0f, -1.2f, false});
  Cast(3, 1, spots);
}

// The whirlwind strikes all round as far as 4.3 from the feet (and the
// bodies that reach into that), which its floor ring now shows; the whirl
// around the hero alone reached 1.6.
TEST_F(SkillReach, TheWhirlwindStrikesAsFarAsItsRingRolls) {
  std::vector<Spot> spots;
  for (float ahead : {-4.0f, -2.0f, 1.0f, 2.5f, 4.0f})
    for (float depth : {-0.6f, 0.0f, 0.6f}) spots.push_back({ahead, depth, true});
  spots.push_back({5.5f, 0, false});
  spots.push_back({-5.5f, 0, false});
  Cast(1, 1, spots);
}

}  // namespace
