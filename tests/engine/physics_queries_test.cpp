/*
 * Checks the overlap queries of the physics world and the polygon helpers beneath them. The
 * fixture tests build colliders in an empty scene, change transforms, shapes, layers or enabled
 * state through plain writes, and query straight away, mostly without running a frame, so the
 * queries themselves must notice the changes. Circle results are compared as lists of object
 * names, which makes their order part of the expectation. The last test takes the full circle
 * query as its reference for the newest-first one, while the polygon splitting test needs no scene
 * at all.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Polygon2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "support/EngineHarness.h"

using namespace engine;
using testing_support::EngineHarness;

namespace {

// Keeps the order of the query result, so comparing name lists also checks the sorting, and a
// failure prints names instead of pointers.
std::vector<std::string> Names(const std::vector<Collider2D*>& found) {
  std::vector<std::string> out;
  for (Collider2D* c : found) out.push_back(c->name());
  return out;
}

struct PhysicsQueries : ::testing::Test {
  EngineHarness h;
  Scene* scene = nullptr;
  void SetUp() override {
    // The layer is named before a test body runs, because tests look it up by name.
    h.engine.layers.Set(8, "People");
    scene = &h.Load([](Scene&) {});
  }
  PhysicsWorld2D& world() { return scene->system<PhysicsWorld2D>(); }
  // The layer and position are set before the component is added, so the collider starts out with
  // both in place.
  template <class C>
  C* Make(const std::string& name, Vector2 at, int layer = 0) {
    GameObject* o = scene->CreateObject(name);
    o->transform().SetLocalPosition(at);
    o->layer = layer;
    return o->AddComponent<C>();
  }
  std::vector<std::string> Circle(Vector2 c, float r, unsigned mask = Layers::kAll) {
    return Names(world().OverlapCircleAll(c, r, mask));
  }
};

TEST_F(PhysicsQueries, CircleFindsExactOverlapsInCreationOrderOnTheMaskedLayers) {
  const int people = h.engine.layers.NameToLayer("People");
  Make<BoxCollider2D>("Left", {-2, 0}, people);
  Make<BoxCollider2D>("Middle", {0, 0}, people);  // unit box: edges at +-0.5
  Make<CircleCollider2D>("Right", {2, 0});        // radius 0.5: spans 1.5 .. 2.5
  // Hidden and Off both overlap Middle, so they would turn up in the wide cases if either flag
  // were ignored.
  Make<BoxCollider2D>("Hidden", {0, 0.2f})->gameObject().SetActive(false);
  Make<BoxCollider2D>("Off", {0, -0.2f})->SetEnabled(false);

  struct Case {
    const char* what;
    Vector2 centre;
    float radius;
    unsigned mask;
    std::vector<std::string> expected;
  };
  const unsigned peopleMask = h.engine.layers.GetMask("People");
  // The circle at x = 1 with radius 0.5 reaches exactly 0.5 and 1.5, the facing edges of Middle
  // and Right, and touching counts as a hit; 0.49 leaves a gap of 0.01 on each side. In the corner
  // case the nearest corner of Middle is (0.5, 0.5), at a distance of sqrt(0.25 + 0.01), about
  // 0.51, which is just out of reach.
  const Case cases[] = {
      {"everything, creation order not distance", {1, 0}, 3, Layers::kAll, {"Left", "Middle", "Right"}},
      {"People only", {1, 0}, 3, peopleMask, {"Left", "Middle"}},
      {"unknown layer name gives an empty mask", {1, 0}, 3, h.engine.layers.GetMask("Nobody"), {}},
      {"touching both edges exactly", {1, 0}, 0.5f, Layers::kAll, {"Middle", "Right"}},
      {"a hair short of both", {1, 0}, 0.49f, Layers::kAll, {}},
      {"inside the box's fat margin but not the box", {0.55f, 0.6f}, 0.04f, Layers::kAll, {}},
      {"near a corner: the bounding circle would say yes", {1, 0.6f}, 0.5f, Layers::kAll, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Circle(c.centre, c.radius, c.mask), c.expected) << c.what;
}

TEST_F(PhysicsQueries, DisabledAndInactiveCollidersLeaveTheWorldAndComeBack) {
  auto* box = Make<BoxCollider2D>("Box", {0, 0});
  auto* child = scene->CreateObject("Child", &box->transform())->AddComponent<CircleCollider2D>();
  EXPECT_EQ(Circle({0, 0}, 1), (std::vector<std::string>{"Box", "Child"}));

  // Disabling the component affects that collider alone; the child object stays active and is
  // still found.
  box->SetEnabled(false);
  EXPECT_EQ(Circle({0, 0}, 1), (std::vector<std::string>{"Child"}));
  box->gameObject().SetActive(false);  // hides the child too
  EXPECT_TRUE(Circle({0, 0}, 1).empty());
  EXPECT_EQ(world().colliderCount(), 0u);

  // Activating the object brings back only the child, since the box is still disabled. The box
  // therefore returns last yet is expected first, so the order follows creation and not re-entry.
  box->gameObject().SetActive(true);
  box->SetEnabled(true);
  EXPECT_EQ(Circle({0, 0}, 1), (std::vector<std::string>{"Box", "Child"}));
  EXPECT_NE(child->creationIndex(), 0u);
}

TEST_F(PhysicsQueries, ShapesFollowPositionScaleMirrorAndShapeEdits) {
  auto* box = Make<BoxCollider2D>("Box", {0, 0});
  box->transform().SetLocalScale({2, 1, 1});  // spans -1 .. 1 in x
  auto* tri = Make<PolygonCollider2D>("Tri", {0, 3});
  tri->points = {{0.5f, 0}, {1.5f, 0}, {1, 1}};  // right of its object

  // A radius of 0.01 makes the circle a near point probe. x = 0.9 lies outside the unscaled box,
  // which ends at 0.5, so a hit proves the scale is applied. At y = 3.5 the triangle covers x from
  // 0.75 to 1.25.
  EXPECT_EQ(Circle({0.9f, 0}, 0.01f), (std::vector<std::string>{"Box"}));
  EXPECT_EQ(Circle({1, 3.5f}, 0.01f), (std::vector<std::string>{"Tri"}));

  tri->transform().SetLocalScale({-1, 1, 1});  // now mirrored to the left
  EXPECT_TRUE(Circle({1, 3.5f}, 0.01f).empty());
  EXPECT_EQ(Circle({-1, 3.5f}, 0.01f), (std::vector<std::string>{"Tri"}));
  EXPECT_TRUE(tri->OverlapPoint({-1, 3.5f}));

  // Size 4 times the scale of 2 gives a width of 8, so after the move to x = 10 the box spans 6 to
  // 14. The point (14, 0.5) is its exact corner and counts as inside.
  box->size = {4, 1};  // edited in place: spans -4 .. 4
  box->transform().SetLocalPosition({10, 0, 0});
  EXPECT_EQ(Circle({6.5f, 0}, 0.01f), (std::vector<std::string>{"Box"}));
  EXPECT_TRUE(box->OverlapPoint({14, 0.5f}));
  EXPECT_FALSE(box->OverlapPoint({14.1f, 0}));
}

TEST_F(PhysicsQueries, ChildCollidersRideTheirParentsBody) {
  auto* rb = scene->CreateObject("Hero")->AddComponent<Rigidbody2D>();
  GameObject* feet = scene->CreateObject("Feet", &rb->transform());
  feet->transform().SetLocalPosition({0, -1, 0});
  feet->AddComponent<BoxCollider2D>()->size = {0.2f, 0.2f};
  // The feet box reaches 0.1 each way from (0, -1), so the probe fits inside it. The collider sits
  // on the child but must report the body of its parent, and no second body may appear.
  EXPECT_EQ(Circle({0, -1}, 0.05f), (std::vector<std::string>{"Feet"}));
  EXPECT_EQ(world().bodyCount(), 1u);
  EXPECT_EQ(feet->GetComponent<BoxCollider2D>()->attachedRigidbody(), rb);

  // A quarter turn takes (x, y) to (-y, x), so the local offset (0, -1) ends up at (1, 0).
  rb->transform().SetLocalEulerAngles({0, 0, 90});  // the feet swing to +x
  EXPECT_EQ(Circle({1, 0}, 0.05f), (std::vector<std::string>{"Feet"}));
}

TEST_F(PhysicsQueries, ConcavePolygonIsExactInTheWorldAndWithoutIt) {
  // An L: the notch at the upper right is outside.
  const std::vector<Vector2> ell = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
  auto* poly = Make<PolygonCollider2D>("L", {10, 0});
  poly->points = ell;
  struct Case {
    Vector2 p;
    bool inside;
  };
  // Relative to the object at x = 10, the points lie in the upper arm, the lower arm, the notch
  // and beyond the right side. The notch point (1.5, 1.5) is on the line from (2, 1) to (1, 2), so
  // a convex hull that counts its border would wrongly claim it.
  const Case cases[] = {{{10.5f, 1.5f}, true}, {{11.5f, 0.5f}, true}, {{11.5f, 1.5f}, false}, {{12.5f, 0.5f}, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(poly->OverlapPoint(c.p), c.inside) << c.p.x << "," << c.p.y;
    EXPECT_EQ(world().OverlapPoint(c.p) == poly, c.inside) << c.p.x << "," << c.p.y;
  }
  // The outline has a single inward corner, at (1, 1), so one cut is enough to leave two convex
  // pieces.
  EXPECT_EQ(poly->pieceCount(), 2);
  // Disabled, it is still a hit area; the world no longer has it.
  poly->SetEnabled(false);
  EXPECT_TRUE(poly->OverlapPoint({10.5f, 1.5f}));
  EXPECT_EQ(world().OverlapPoint({10.5f, 1.5f}), nullptr);
}

TEST(ConvexPieces, SplitsIntoSmallConvexPiecesCoveringTheOutline) {
  std::vector<Vector2> twelve;
  // Steps of 30 degrees put the points counter-clockwise on the unit circle.
  for (int i = 0; i < 12; ++i) {
    const float a = static_cast<float>(i) * math::kPi / 6;
    twelve.push_back({std::cos(a), std::sin(a)});
  }
  const std::vector<Vector2> clockwiseSquare = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  const std::vector<Vector2> star = {{0, 3},     {1, 1},   {3, 1},         {1.5f, -0.5f}, {2, -3},
                                     {0, -1.5f}, {-2, -3}, {-1.5f, -0.5f}, {-3, 1},       {-1, 1}};
  struct Case {
    const char* what;
    std::vector<Vector2> outline;
    size_t minPieces, maxPieces;
  };
  // One diagonal across the twelve-gon shares two corners, giving 14 in total, so two pieces of 7
  // fit the cap of 8. The ten-point star triangulates into 8 triangles, hence its upper bound.
  // Points on one line enclose no area and give no pieces.
  const Case cases[] = {
      {"clockwise square", clockwiseSquare, 1, 1},
      {"twelve-gon over the 8-point cap", twelve, 2, 2},
      {"five-point star", star, 3, 8},
      {"all on one line", {{0, 0}, {1, 0}, {2, 0}}, 0, 0},
      {"repeated points", {{0, 0}, {0, 0}, {1, 0}, {1, 1}, {1, 1}}, 1, 1},
  };
  for (const Case& c : cases) {
    const auto pieces = ConvexPieces(c.outline, 8);
    EXPECT_GE(pieces.size(), c.minPieces) << c.what;
    EXPECT_LE(pieces.size(), c.maxPieces) << c.what;
    float area = 0, outlineArea = 0;
    // The shoelace sum is signed: the clockwise square gives -1, so the outline's area is compared
    // by its absolute value. The pieces are summed as they are, which also requires them to run
    // counter-clockwise. A gap or an overlap between pieces would shift the total.
    for (size_t i = 0; i < c.outline.size(); ++i) {
      const Vector2 u = c.outline[i], v = c.outline[(i + 1) % c.outline.size()];
      outlineArea += (u.x * v.y - v.x * u.y) * 0.5f;
    }
    for (const auto& piece : pieces) {
      EXPECT_LE(piece.size(), 8u) << c.what;
      for (size_t i = 0; i < piece.size(); ++i) {
        const Vector2 a = piece[i], b = piece[(i + 1) % piece.size()], d = piece[(i + 2) % piece.size()];
        // The cross product at each corner must not be negative, meaning a left turn or a straight
        // run; the small slack absorbs float rounding.
        EXPECT_GE((b.x - a.x) * (d.y - a.y) - (b.y - a.y) * (d.x - a.x), -1e-5f) << c.what << ": not convex";
        area += (a.x * b.y - b.x * a.y) * 0.5f;
      }
    }
    EXPECT_NEAR(area, std::fabs(outlineArea), 1e-4f) << c.what;
  }
  EXPECT_TRUE(PolygonContains(star, {0, 0}));
  EXPECT_FALSE(PolygonContains(star, {0, -2.5f}));  // between the legs
  // Two points enclose nothing, even for a point lying on the segment between them.
  EXPECT_FALSE(PolygonContains({{0, 0}, {1, 1}}, {0.5f, 0.5f}));
}

}  // namespace

// The newest-first query must agree with walking the full query backwards,
// also for objects moved, re-shaped, re-parented or given a body by code
// since the last sync, and for colliders that came back (new entry, old rank).
TEST_F(PhysicsQueries, LastOverlapAgreesWithTheFullQueryWalkedBackwards) {
  const int people = h.engine.layers.NameToLayer("People");
  auto* a = Make<BoxCollider2D>("A", {-1, 0}, people);
  auto* b = Make<CircleCollider2D>("B", {0, 0}, people);
  auto* c = Make<BoxCollider2D>("C", {1, 0}, people);
  auto* d = Make<BoxCollider2D>("D", {0.5f, 0});  // default layer
  auto* e = Make<BoxCollider2D>("E", {0, 0.5f}, people);
  // Letting the world settle first means each later change is a difference from a synced state.
  h.Frames(2);

  // The reference: OverlapCircleAll walked from its end.
  auto expected = [&](Vector2 at, float r, unsigned mask, const std::string& skip) -> std::string {
    // The skip name is applied after the query here, whereas the newest-first query takes it as a
    // filter while searching.
    const auto all = world().OverlapCircleAll(at, r, mask);
    for (auto it = all.rbegin(); it != all.rend(); ++it)
      if ((*it)->name() != skip) return (*it)->name();
    return "";
  };
  auto last = [&](Vector2 at, float r, unsigned mask, const std::string& skip) -> std::string {
    Collider2D* found = world().LastOverlapCircle(at, r, mask, [&](Collider2D& x) { return x.name() != skip; });
    // Null becomes the empty string, the value the reference gives when nothing matches.
    return found ? found->name() : "";
  };
  const unsigned peopleMask = 1u << people;
  struct Move {
    const char* what;
    std::function<void()> change;
  };
  // The changes pile up and are not undone. B, for example, keeps its radius of 3 in the later
  // steps, and from then on touches the probe at (-3, 0).
  const std::vector<Move> moves = {
      {"nothing moved", [] {}},
      {"the newest moved away by its field", [&] { e->transform().SetLocalPosition({9, 9, 0}); }},
      {"an old one moved next to the centre", [&] { a->transform().SetPosition({0.2f, 0.1f, 0}); }},
      {"a shape grew", [&] { b->radius = 3; }},
      {"one left and came back", [&] { c->SetEnabled(false); c->SetEnabled(true); }},
      {"one given a body", [&] { c->gameObject().AddComponent<Rigidbody2D>(); }},
      {"one put under a moved parent", [&] {
         GameObject* p = scene->CreateObject("Parent");
         p->transform().SetLocalPosition({5, 0, 0});
         a->transform().SetParent(&p->transform(), false);
       }},
      {"a layer changed", [&] { d->gameObject().layer = people; }},
  };
  for (const Move& m : moves) {
    m.change();
    // Four centres, three radii, two masks and three skip names make 72 comparisons per change.
    // The empty skip name matches no object and so filters nothing out.
    for (Vector2 at : {Vector2{0, 0}, Vector2{1, 0}, Vector2{5, 0}, Vector2{-3, 0}})
      for (float r : {0.1f, 0.6f, 2.0f})
        for (unsigned mask : {peopleMask, Layers::kAll})
          for (const char* skip : {"", "E", "C"}) {
            // Ask the lazy one first, so it meets the stale world.
            const std::string got = last(at, r, mask, skip);
            EXPECT_EQ(got, expected(at, r, mask, skip))
                << m.what << " at " << at.x << "," << at.y << " r " << r << " mask " << mask << " skip " << skip;
          }
  }
}
