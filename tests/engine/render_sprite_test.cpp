/*
 * Checks the order in which sprite renderers are drawn and where their corners land on screen. The
 * fixture loads a scene with one tagged camera, and tests add renderers that all point at the
 * fixture's single sprite. They then read the order from the scene's draw list, or draw that list
 * into a recording painter and inspect the triangle batches.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/SpriteRenderer.h"
#include "render_fixtures.h"
#include "support/EngineHarness.h"

namespace {

using engine::SpriteRenderer;
using engine::Vector2;
using engine::Vector3;
using render_test::MakeSprite;

// A design-size screen (100 px a unit), camera at the origin.
struct SpriteFixture : ::testing::Test {
  testing_support::EngineHarness h;
  // At 100 pixels per unit this picture covers 1 by 0.5 world units.
  engine::Sprite sprite = MakeSprite(100, 50);

  // The sorting order is written after the component has been added, so the draw list cannot rely
  // on the value present at that moment.
  SpriteRenderer* Add(const char* name, Vector3 at, int order = 0) {
    auto* o = h.scene().CreateObject(name);
    o->transform().SetLocalPosition(at);
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sprite = &sprite;
    r->sortingOrder = order;
    return r;
  }
  void SetUp() override {
    h.Load([](engine::Scene& s) {
      auto* cam = s.CreateObject("Main Camera");
      cam->tag = "MainCamera";
      cam->transform().SetLocalPosition({0, 0, -10});
      cam->AddComponent<engine::Camera>();
    });
  }
  // Maps each drawable back to its renderer through the owning object, keeping the draw order. The
  // cast is there because owner() returns a const object. A scene without a draw list gives an
  // empty result.
  std::vector<SpriteRenderer*> Drawn() {
    std::vector<SpriteRenderer*> out;
    if (auto* list = h.scene().findSystem<engine::DrawList>())
      for (auto* d : list->world())
        out.push_back(const_cast<engine::GameObject&>(d->owner()).GetComponent<SpriteRenderer>());
    return out;
  }
};

TEST_F(SpriteFixture, KeepsItsStateHeadless) {
  auto* r = Add("Hero", {1, -1, 0}, 7);
  r->color = {1, 0.5f, 0.25f, 0.5f};
  r->flipX = true;
  // Running frames first shows that updating leaves the fields as they were set.
  h.Frames(5);
  EXPECT_EQ(r->sprite, &sprite);
  EXPECT_EQ(r->color, (engine::Color{1, 0.5f, 0.25f, 0.5f}));
  EXPECT_EQ(r->sortingOrder, 7);
  EXPECT_TRUE(r->flipX);
  EXPECT_NE(h.engine.DumpJson().find("\"sortingOrder\":7"), std::string::npos);
}

TEST_F(SpriteFixture, DrawsWhileEnabledAndActiveInSortingOrder) {
  auto* back = Add("Back", {}, -1);
  auto* a = Add("A", {}, 2);
  auto* b = Add("B", {}, 2);  // a tie keeps the order they were enabled in
  auto* front = Add("Front", {}, 5);
  EXPECT_EQ(Drawn(), (std::vector<SpriteRenderer*>{back, a, b, front}));

  a->SetEnabled(false);
  front->gameObject().SetActive(false);
  EXPECT_EQ(Drawn(), (std::vector<SpriteRenderer*>{back, b}));
  a->SetEnabled(true);  // re-enabled, it now follows b
  // Writing the field is enough to re-sort: Back goes from first at -1 to last at 9 without being
  // re-enabled.
  back->sortingOrder = 9;
  EXPECT_EQ(Drawn(), (std::vector<SpriteRenderer*>{b, a, back}));

  h.scene().Destroy(&b->gameObject());
  h.Frames(1);
  EXPECT_EQ(Drawn(), (std::vector<SpriteRenderer*>{a, back}));
}

struct CornerCase {
  const char* what;
  Vector2 pivot;
  Vector3 euler, scale;
  bool flipX;
  Vector2 bottomLeft, topRight;  // screen pixels of the picture's own corners
  // GoogleTest prints this label for a failing case instead of the raw bytes of the struct.
  friend void PrintTo(const CornerCase& c, std::ostream* os) { *os << c.what; }
};

class SpriteCorners : public SpriteFixture, public ::testing::WithParamInterface<CornerCase> {};

// The object sits at world (1, -1): screen (527, 140). The picture is 100 x 50 px.
INSTANTIATE_TEST_SUITE_P(
    Transforms, SpriteCorners,
    ::testing::Values(CornerCase{"centred", {0.5f, 0.5f}, {}, {1, 1, 1}, false, {477, 115}, {577, 165}},
                      CornerCase{"feet pivot", {0.5f, 0}, {}, {1, 1, 1}, false, {477, 140}, {577, 190}},
                      CornerCase{"flipX mirrors round the pivot", {0.25f, 0}, {}, {1, 1, 1}, true, {552, 140}, {452, 190}},
                      CornerCase{"negative x scale mirrors", {0.25f, 0}, {}, {-1, 1, 1}, false, {552, 140}, {452, 190}},
                      CornerCase{"y rotation 180 mirrors", {0.25f, 0}, {0, 180, 0}, {1, 1, 1}, false, {552, 140}, {452, 190}},
                      CornerCase{"flipX on a mirrored object shows it unmirrored", {0.25f, 0}, {}, {-1, 1, 1}, true, {502, 140}, {602, 190}},
                      CornerCase{"z rotation 90", {0.5f, 0.5f}, {0, 0, 90}, {1, 1, 1}, false, {552, 90}, {502, 190}},
                      CornerCase{"scaled twice", {0.5f, 0.5f}, {}, {2, 2, 1}, false, {427, 90}, {627, 190}}),
    [](const auto& info) {
      std::string n = info.param.what;
      // GoogleTest accepts only letters, digits and underscores in these names, so labels must
      // still differ after the replacement. The cast matters because isalnum is undefined for
      // negative char values.
      for (char& c : n)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return n;
    });

// With pivot x = 0.25 the picture reaches 25 pixels left and 75 right of screen x = 527, so it
// spans 502 to 602. Mirroring swaps the sides: the picture's left corner goes to 552 and its right
// to 452. Two mirrorings cancel out.
TEST_P(SpriteCorners, LandOnScreenThroughTheCamera) {
  const auto& c = GetParam();
  sprite.pivot = c.pivot;
  auto* r = Add("S", {1, -1, 0});
  // In the 90 degree case the bottom-left offset (-50, -25) turns into (25, -50), which from (527,
  // 140) gives (552, 90).
  r->transform().SetLocalEulerAngles(c.euler);
  r->transform().SetLocalScale(c.scale);
  r->flipX = c.flipX;
  r->color = {0.2f, 0.4f, 0.6f, 0.8f};
  render_test::RecordingPainter painter;
  h.scene().system<engine::DrawList>().Draw(painter);
  ASSERT_EQ(painter.batches.size(), 1u);
  const auto& v = painter.batches[0].vertices;
  // A quad is sent as two triangles of three vertices each.
  ASSERT_EQ(v.size(), 6u);
  EXPECT_EQ(painter.batches[0].sprite, &sprite);
  // Painter::DrawQuad's first vertex is the bottom-left corner, its third the top-right.
  EXPECT_NEAR(v[0].position.x, c.bottomLeft.x, 1e-3);
  EXPECT_NEAR(v[0].position.y, c.bottomLeft.y, 1e-3);
  EXPECT_NEAR(v[2].position.x, c.topRight.x, 1e-3);
  EXPECT_NEAR(v[2].position.y, c.topRight.y, 1e-3);
  // These coordinates hold for the mirrored cases too, so mirroring has to move the corner
  // positions and leave the texture coordinates alone. The vertical coordinate is 1 at the
  // picture's bottom.
  EXPECT_EQ(v[0].uv, (Vector2{0, 1}));
  EXPECT_EQ(v[2].uv, (Vector2{1, 0}));
  for (const auto& vertex : v) EXPECT_EQ(vertex.color, r->color);
}

TEST_F(SpriteFixture, DrawsNothingOffScreenInvisibleOrWithoutACamera) {
  Add("Visible", {0, 0, 0});
  // Its left edge is at 9 - 0.5 = 8.5, well past the edge of the view.
  Add("FarRight", {9, 0, 0});  // the screen ends at 4.27
  Add("Clear", {0, 0, 0})->color.a = 0;
  Add("NoSprite", {0, 0, 0})->sprite = nullptr;
  render_test::RecordingPainter painter;
  auto& list = h.scene().system<engine::DrawList>();
  list.Draw(painter);
  EXPECT_EQ(painter.batches.size(), 1u);

  h.scene().Find("Main Camera")->SetActive(false);
  // The painter keeps adding to its batches, so the earlier one must be dropped before the second
  // draw.
  painter.batches.clear();
  list.Draw(painter);
  EXPECT_TRUE(painter.batches.empty());
}

// A drawable that throws is logged and the rest of the frame still draws.
TEST_F(SpriteFixture, AFailingDrawableDoesNotStopTheFrame) {
  struct Throwing : engine::WorldDrawable {
    const engine::GameObject* o;
    // Sorting at -5 puts this drawable ahead of Good at 0, so a batch from Good proves that
    // drawing went on after the exception.
    int sortingOrder() const override { return -5; }
    void DrawWorld(engine::Painter&, const engine::Affine&) override { throw std::runtime_error("broken"); }
    const engine::GameObject& owner() const override { return *o; }
  } bad;
  bad.o = h.scene().CreateObject("Bad");
  auto& list = h.scene().system<engine::DrawList>();
  list.AddWorld(&bad);
  Add("Good", {});
  testing_support::LogCapture log;
  render_test::RecordingPainter painter;
  list.Draw(painter);
  // The list holds a pointer to this local object while the scene lives on in the fixture, so it
  // must be taken out before the test returns.
  list.RemoveWorld(&bad);
  EXPECT_EQ(painter.batches.size(), 1u);
  // The log entry names the owning object, the failing step and the exception's text.
  EXPECT_TRUE(log.Contains("Bad: DrawWorld: broken"));
}

}  // namespace
