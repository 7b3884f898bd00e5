/*
 * Checks the object tree: whether an object counts as active, where it stands in the world, how it
 * changes parents and which lookups can see it. Each test builds a small scene, changes it and
 * reads the result straight away. No frames are stepped, so derived values must be right as soon
 * as a setter returns.
 */
#include <gtest/gtest.h>

#include "support/EngineHarness.h"

using namespace engine;
using testing_support::EngineHarness;

namespace {

// Compares each axis within 1e-5, because going through rotations and scales leaves small float
// errors that an exact match would fail on.
void ExpectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-5);
  EXPECT_NEAR(a.y, b.y, 1e-5);
  EXPECT_NEAR(a.z, b.z, 1e-5);
}

// The remembered answer follows every change above the object: an
// ancestor's activity, a new parent, a child made under an inactive parent.
TEST(Objects, ActiveInHierarchyFollowsAncestorsAndParents) {
  EngineHarness h;
  GameObject *root = nullptr, *mid = nullptr, *leaf = nullptr, *other = nullptr;
  h.Load([&](Scene& s) {
    root = s.CreateObject("Root");
    mid = s.CreateObject("Mid", &root->transform());
    leaf = s.CreateObject("Leaf", &mid->transform());
    other = s.CreateObject("Other");
  });
  EXPECT_TRUE(leaf->activeInHierarchy());
  root->SetActive(false);
  EXPECT_FALSE(leaf->activeInHierarchy());
  EXPECT_FALSE(mid->activeInHierarchy());
  EXPECT_TRUE(other->activeInHierarchy());
  leaf->transform().SetParent(&other->transform());
  EXPECT_TRUE(leaf->activeInHierarchy()) << "moved out from under the inactive root";
  other->SetActive(false);
  EXPECT_FALSE(leaf->activeInHierarchy());
  GameObject* late = h.engine.scene()->CreateObject("Late", &other->transform());
  EXPECT_FALSE(late->activeInHierarchy());
  // Neither leaf nor late was ever switched off itself. Their own flags stayed on, so activating
  // the two top objects is enough to bring them back.
  other->SetActive(true);
  root->SetActive(true);
  EXPECT_TRUE(late->activeInHierarchy() && leaf->activeInHierarchy() && mid->activeInHierarchy());
}

TEST(Objects, WorldPositionGoesThroughParentsScaleAndRotation) {
  EngineHarness h;
  GameObject *parent = nullptr, *child = nullptr;
  h.Load([&](Scene& s) {
    parent = s.CreateObject("Hero");
    child = s.CreateObject("hitPos", &parent->transform());
  });
  parent->transform().SetLocalPosition({2, -1, 0});
  child->transform().SetLocalPosition({0.5f, 0.25f, 0});
  // Scale comes first, then rotation, then the parent's position. A quarter turn about z takes
  // (0.5, 0.25) to (-0.25, 0.5), and adding (2, -1) gives (1.75, -0.5).
  struct Case {
    Vector3 scale, euler, expected;
  } cases[] = {
      {{1, 1, 1}, {0, 0, 0}, {2.5f, -0.75f, 0}},
      {{-1, 1, 1}, {0, 0, 0}, {1.5f, -0.75f, 0}},   // facing left mirrors x
      {{1, 1, 1}, {0, 180, 0}, {1.5f, -0.75f, 0}},  // so does a half turn about y
      {{1, 1, 1}, {0, 0, 90}, {1.75f, -0.5f, 0}},
      {{2, 2, 1}, {0, 0, 0}, {3, -0.5f, 0}},
  };
  for (const Case& c : cases) {
    parent->transform().SetLocalScale(c.scale);
    parent->transform().SetLocalEulerAngles(c.euler);
    ExpectNear(child->transform().position(), c.expected);
    const Vector3 back = child->transform().position();
    // Writing the world position back has to undo the same chain, mirrored scale included, and
    // leave the local position unchanged for the next case.
    child->transform().SetPosition(back);
    ExpectNear(child->transform().localPosition(), {0.5f, 0.25f, 0});
  }
}

TEST(Objects, ReparentingKeepsTheWorldPositionAndSiblingOrderIsTheWalkOrder) {
  EngineHarness h;
  h.Load([](Scene& s) {
    GameObject* a = s.CreateObject("A");
    a->transform().SetLocalPosition({1, 1, 0});
    for (const char* n : {"x", "y", "z"}) s.CreateObject(n, &a->transform());
    GameObject* b = s.CreateObject("B");
    b->transform().SetLocalPosition({5, 0, 0});
  });
  Scene& s = h.scene();
  GameObject* z = s.Find("A/z");
  ASSERT_NE(z, nullptr);
  z->transform().SetAsFirstSibling();
  EXPECT_EQ(s.Find("A")->transform().GetChild(0)->gameObject().name, "z");
  z->transform().SetParent(&s.Find("B")->transform());
  ExpectNear(z->transform().position(), {1, 1, 0});
  // z stood at A's (1, 1) with no offset of its own, so under B at (5, 0) its local position
  // becomes (1 - 5, 1 - 0).
  ExpectNear(z->transform().localPosition(), {-4, 1, 0});
  EXPECT_EQ(z->path(), "B/z");
  // z is a child of B by now, so this would close a loop in the tree.
  EXPECT_THROW(s.Find("B")->transform().SetParent(&z->transform()), std::invalid_argument);
}

TEST(Objects, FindByNamePathAndTagSeesActiveObjectsOnly) {
  EngineHarness h;
  h.Load([](Scene& s) {
    GameObject* bar = s.CreateObject("BossBar");
    s.CreateObject("fire", &bar->transform())->tag = "Boss";
    GameObject* hidden = s.CreateObject("Hidden");
    // Same name and tag as the other child, and its own active flag stays on. Only the hidden
    // parent keeps it out of Find and the tag search, while FindByPath still reaches it.
    s.CreateObject("fire", &hidden->transform())->tag = "Boss";
    hidden->SetActive(false);
  });
  Scene& s = h.scene();
  ASSERT_NE(s.Find("BossBar/fire"), nullptr);
  EXPECT_EQ(s.Find("BossBar/fire")->path(), "BossBar/fire");
  EXPECT_EQ(s.Find("Hidden/fire"), nullptr);
  EXPECT_NE(s.FindByPath("Hidden/fire"), nullptr);
  EXPECT_EQ(s.FindGameObjectsWithTag("Boss").size(), 1u);
  EXPECT_EQ(s.Find("BossBar")->transform().Find("missing"), nullptr);
}

}  // namespace
