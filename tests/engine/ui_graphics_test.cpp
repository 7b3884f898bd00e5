/*
 * Checks what a canvas draws and where its elements land against numbers worked out by hand. Each
 * test builds its elements in the UiFixture callback, which leaves pointers to them in local
 * variables, and then changes them. Drawing tests hand a fresh RecordingPainter to DrawScreen,
 * while layout tests run a frame or call UpdateLayout before they read positions. Extents and Area
 * reduce recorded triangles to a bounding box and a covered area.
 */
#include <gtest/gtest.h>

#include "engine/resources/Resources.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui_fixture.h"

using namespace engine;
using ui_test::Box;
using ui_test::RecordingPainter;
using ui_test::SizedWindow;
using ui_test::UiFixture;

namespace {

// The bounds start inside out so that the first vertex replaces them. With nothing recorded the
// width and height come out hugely negative, which fails any sensible expected rectangle.
Rect Extents(const RecordingPainter& p) {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (auto& b : p.batches)
    for (auto& v : b.vertices) {
      x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
      y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
    }
  return {x0, y0, x1 - x0, y1 - y0};
}

// Reads the vertices as separate triangles, three at a time, and sums half the cross product of
// two edges. The absolute value makes winding irrelevant, and overlapping triangles count twice,
// so the sum exposes overlap that a bounding box hides.
float Area(const RecordingPainter& p) {
  float a = 0;
  for (auto& b : p.batches)
    for (size_t i = 0; i + 2 < b.vertices.size(); i += 3) {
      const Vector2 u = b.vertices[i + 1].position - b.vertices[i].position;
      const Vector2 w = b.vertices[i + 2].position - b.vertices[i].position;
      a += std::fabs(u.x * w.y - u.y * w.x) / 2;
    }
  return a;
}

void ExpectRectNear(Rect got, Rect want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, 0.01f) << what;
  EXPECT_NEAR(got.y, want.y, 0.01f) << what;
  EXPECT_NEAR(got.width, want.width, 0.01f) << what;
  EXPECT_NEAR(got.height, want.height, 0.01f) << what;
}

// Extents alone cannot tell an eighth of a radial fill from a quarter, since both span 50x50 here.
// The area can: 1250 against 2500.
TEST(UiFill, GeometryCoversTheFilledPart) {
  using M = Image::FillMethod;
  struct Case {
    M method;
    int origin;
    float fill;
    Rect extents;  // the 100x100 image spans x 377..477, y 190..290
    // The fill amount times the full 10000, whatever the method.
    float area;
  };
  // Y grows upward, so the top half starts at y 240. A quarter from the right keeps x 452..477.
  const Case cases[] = {
      {M::Horizontal, Image::Left, 0.25f, {377, 190, 25, 100}, 2500},
      {M::Horizontal, Image::Left, 0.5f, {377, 190, 50, 100}, 5000},
      {M::Horizontal, Image::Left, 1.0f, {377, 190, 100, 100}, 10000},
      {M::Horizontal, Image::Right, 0.25f, {452, 190, 25, 100}, 2500},
      {M::Vertical, Image::Top, 0.5f, {377, 240, 100, 50}, 5000},
      // Clockwise from the bottom: the bottom-left eighth, quarter, then the left half.
      {M::Radial360, Image::RadialBottom, 0.125f, {377, 190, 50, 50}, 1250},
      {M::Radial360, Image::RadialBottom, 0.25f, {377, 190, 50, 50}, 2500},
      {M::Radial360, Image::RadialBottom, 0.5f, {377, 190, 50, 100}, 5000},
      {M::Radial360, Image::RadialTop, 0.5f, {427, 190, 50, 100}, 5000},
      {M::Radial360, Image::RadialBottom, 1.0f, {377, 190, 100, 100}, 10000},
  };
  // A new fixture for each case, so no fill setting carries over from the one before.
  for (const Case& c : cases) {
    Image* img = nullptr;
    UiFixture ui([&](Scene& s, Transform& root) { img = Box(s, "Bar", &root, {427, 240}, {100, 100}); });
    img->type = Image::Type::Filled;
    img->fillMethod = c.method;
    img->fillOrigin = c.origin;
    img->SetFillAmount(c.fill);
    RecordingPainter p;
    ui.canvas->DrawScreen(p);
    const std::string what = "method " + std::to_string(static_cast<int>(c.method)) + " fill " + std::to_string(c.fill);
    ExpectRectNear(Extents(p), c.extents, what);
    EXPECT_NEAR(Area(p), c.area, 0.5f) << what;
    // At fill 0.25 the right edge must sample u 0.25. A picture squeezed into the narrow bar would
    // still reach u 1 there, with the same extents and area.
    if (c.method == M::Horizontal && c.origin == Image::Left) {  // the picture is cut, not squeezed
      for (auto& v : p.batches.at(0).vertices) EXPECT_LE(v.uv.x, c.fill + 1e-5f) << what;
    }
  }
}

TEST(UiFill, NothingAtZeroAndTheAmountIsHeldInRange) {
  Image* img = nullptr;
  UiFixture ui([&](Scene& s, Transform& root) { img = Box(s, "Bar", &root, {427, 240}, {100, 100}); });
  img->type = Image::Type::Filled;
  // Zero must produce no batch at all, not one made of flat triangles, and the radial path has to
  // meet that as well as the straight one.
  for (auto method : {Image::FillMethod::Horizontal, Image::FillMethod::Radial360}) {
    img->fillMethod = method;
    img->SetFillAmount(0);
    RecordingPainter p;
    ui.canvas->DrawScreen(p);
    EXPECT_TRUE(p.batches.empty());
  }
  // SetFillAmount clamps what it stores: -0.3 reads back as 0 and 1.7 as 1.
  img->SetFillAmount(-0.3f);
  EXPECT_EQ(img->fillAmount(), 0.0f);
  img->SetFillAmount(1.7f);
  EXPECT_EQ(img->fillAmount(), 1.0f);
}

// The expected order is C, A, B: C is moved in front of A among the siblings, and B follows its
// parent A.
TEST(UiDraw, HierarchyOrderAndNativeSize) {
  Image *a = nullptr, *b = nullptr, *c = nullptr;
  UiFixture ui([&](Scene& s, Transform& root) {
    a = Box(s, "A", &root, {100, 100}, {10, 10});
    b = Box(s, "B", &a->transform(), {0, 0}, {10, 10});
    c = Box(s, "C", &root, {200, 100}, {10, 10});
  });
  Sprite pic;
  pic.rect = {0, 0, 64, 32};
  c->sprite = &pic;
  // Takes the size from the sprite, so the sprite has to be assigned first. The centre stays at
  // (200, 100), which puts the corner of the 64x32 picture at (168, 84).
  c->SetNativeSize();
  c->transform().SetAsFirstSibling();
  RecordingPainter p;
  ui.canvas->DrawScreen(p);
  ASSERT_EQ(p.batches.size(), 3u);
  EXPECT_EQ(p.batches[0].sprite, &pic) << "C moved first among siblings draws first";
  ExpectRectNear(c->rectTransform().worldRect(), {168, 84, 64, 32}, "native size");
  // The third batch goes into a painter of its own so that Extents measures it alone. B sits on
  // A's bottom-left corner, 5 px away from A on both axes, so the two cannot be confused.
  RecordingPainter last;
  last.batches = {p.batches[2]};
  ExpectRectNear(Extents(last), b->rectTransform().worldRect(), "child after parent");
}

// A button anchored to the right edge and a bar stretched along the top,
// at the design screen, a wider one, and a twice larger one.
TEST(UiAnchors, ElementsFollowTheirAnchorsOnOtherScreens) {
  RectTransform *button = nullptr, *bar = nullptr;
  UiFixture ui([&](Scene& s, Transform& root) {
    button = CreateUIObject(s, "Button", &root);
    // Equal anchors pin the button to a point on the right edge. With the pivot on its own right
    // side, -10 leaves a gap of 10 units: 854 - 10 - 50 = 794.
    button->SetAnchorMin({1, 0.5f});
    button->SetAnchorMax({1, 0.5f});
    button->SetPivot({1, 0.5f});
    button->SetSizeDelta({50, 50});
    button->SetAnchoredPosition({-10, 0});
    bar = CreateUIObject(s, "Bar", &root);
    bar->SetAnchorMin({0, 1});
    bar->SetAnchorMax({1, 1});
    bar->SetPivot({0.5f, 1});
    // Between spread anchors the size delta is added to the anchored span, so -20 gives 854 - 20 =
    // 834 wide. The vertical anchors coincide, so 30 is the plain height.
    bar->SetSizeDelta({-20, 30});
    bar->SetAnchoredPosition({0, -5});
  });
  struct Case {
    Vector2 screen;
    Rect button, bar;
  };
  // A wider screen of the same height leaves the scale at 1 and only adds room, while 1708x960
  // doubles sizes and margins. The last row repeats the first to show that nothing lingers from
  // the larger screens.
  const Case cases[] = {
      {{854, 480}, {794, 215, 50, 50}, {10, 445, 834, 30}},
      {{1280, 480}, {1220, 215, 50, 50}, {10, 445, 1260, 30}},
      {{1708, 960}, {1588, 430, 100, 100}, {20, 890, 1668, 60}},
      {{854, 480}, {794, 215, 50, 50}, {10, 445, 834, 30}},
  };
  for (const Case& c : cases) {
    ui.h.engine.SetWindow(std::make_unique<SizedWindow>(c.screen));
    // The new window size reaches the element rectangles through a frame, so they are read after
    // it.
    ui.Frame();
    const std::string what = std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y);
    ExpectRectNear(button->worldRect(), c.button, "button " + what);
    ExpectRectNear(bar->worldRect(), c.bar, "bar " + what);
  }
}

TEST(UiAnchors, TransformMovesAreElementMovesInScreenPixels) {
  RectTransform* rt = nullptr;
  RectTransform* slot = nullptr;
  UiFixture ui([&](Scene& s, Transform& root) {
    rt = CreateUIObject(s, "Item", &root);
    rt->SetAnchorMin({1, 1});
    rt->SetAnchorMax({1, 1});
    // At scale 2 this lies 200 px in from the top right corner: 1708 - 200 = 1508 and 960 - 200 =
    // 760.
    rt->SetAnchoredPosition({-100, -100});
    slot = CreateUIObject(s, "Slot", &root);
    slot->SetAnchoredPosition({-200, 0});
  });
  ui.h.engine.SetWindow(std::make_unique<SizedWindow>(Vector2{1708, 960}));  // canvas scale 2
  ui.Frame();
  EXPECT_EQ(rt->transform().position(), (Vector3{1508, 760, 0})) << "world position is the pivot's screen pixel";

  rt->transform().SetLocalPosition(rt->transform().localPosition() + Vector3{30, 0, 0});  // what a local move tween does
  ui.Frame();
  // The move made through the transform is carried back into the anchored position. 30 canvas
  // units are 60 screen pixels, hence x 1568.
  EXPECT_EQ(rt->anchoredPosition(), (Vector2{-70, -100}));
  EXPECT_EQ(rt->transform().position().x, 1568);

  rt->transform().SetParent(&slot->transform());  // keeps its screen place
  ui.Frame();
  EXPECT_EQ(rt->transform().position(), (Vector3{1568, 760, 0}));
  rt->transform().SetLocalPosition({});
  ui.Frame();
  EXPECT_EQ(rt->transform().position(), slot->transform().position()) << "local 0 is the new parent's pivot";

  Vector2 local;
  // The slot's pivot is at pixel (454, 480), so a point 100 px above it is 50 canvas units up.
  // That still counts as inside the slot, while 55 units up does not.
  ASSERT_TRUE(RectTransform::ScreenPointToLocalPointInRectangle(*slot, {454, 580}, local));
  EXPECT_EQ(local, (Vector2{0, 50})) << "screen pixels back to canvas units";
  EXPECT_TRUE(RectTransform::RectangleContainsScreenPoint(*slot, {454, 580}));
  EXPECT_FALSE(RectTransform::RectangleContainsScreenPoint(*slot, {454, 590}));
}

// The label holds ten glyphs of 5 px. "one two three" would need 65 px, so "three" moves down, and
// "three four" fills the 50 px exactly.
TEST(UiText, WrapsAndAlignsLinesInItsRectangle) {
  Text* text = nullptr;
  Font font{"Test", "test.ttf"};
  UiFixture ui([&](Scene& s, Transform& root) {
    RectTransform* rt = CreateUIObject(s, "Label", &root);  // x 402..452, y 220..260
    rt->SetSizeDelta({50, 40});
    text = rt->gameObject().AddComponent<Text>();
  });
  text->font = &font;
  text->fontSize = 10;  // 5 px a glyph in the recording painter
  text->lineSpacing = 1;
  text->text = "one two three four";
  struct Case {
    TextAnchor alignment;
    std::vector<Vector2> topLefts;
  };
  // Positions are top left corners with y upward, so the second line is 10 lower. Centring the 35
  // px line gives 402 + 7.5 = 409.5, and the expected 410 is that rounded to a whole pixel.
  const Case cases[] = {
      {TextAnchor::UpperLeft, {{402, 260}, {402, 250}}},
      {TextAnchor::MiddleCenter, {{410, 250}, {402, 240}}},
      {TextAnchor::LowerRight, {{417, 240}, {402, 230}}},
  };
  for (const Case& c : cases) {
    text->alignment = c.alignment;
    // The painter appends to its lines, so each alignment needs an empty one.
    RecordingPainter p;
    ui.canvas->DrawScreen(p);
    ASSERT_EQ(p.lines.size(), 2u);
    EXPECT_EQ(p.lines[0].text, "one two");
    EXPECT_EQ(p.lines[1].text, "three four") << "exactly the width still fits";
    EXPECT_EQ(p.lines[0].topLeft, c.topLefts[0]) << static_cast<int>(c.alignment);
    EXPECT_EQ(p.lines[1].topLeft, c.topLefts[1]) << static_cast<int>(c.alignment);
  }

  // A panel hidden by a scale of 0 shows none of its text (not a speck of one-letter lines).
  text->transform().SetLocalScale({0, 0, 1});
  RecordingPainter hidden;
  ui.canvas->DrawScreen(hidden);
  EXPECT_TRUE(hidden.lines.empty());

  RecordingPainter p;
  // A leading minus stays with its digits.
  EXPECT_EQ(Text::Lines(p, font, 10, "-12", 50, true), (std::vector<std::string>{"-12"}));
  // The blank line survives as an empty string. The 19-glyph word is 95 px wide, yet it stays
  // whole on its own line and pushes "b" to the next.
  EXPECT_EQ(Text::Lines(p, font, 10, "a\n\nunbreakablewordhere b", 50, true),
            (std::vector<std::string>{"a", "", "unbreakablewordhere", "b"}));
  // With wrapping off, 90 px of text stays on one line in spite of the 50 px width.
  EXPECT_EQ(Text::Lines(p, font, 10, "one two three four", 50, false),
            (std::vector<std::string>{"one two three four"}));
}

TEST(UiSlider, ValueIsHeldInRangeAndMovesFillAndHandle) {
  Slider* slider = nullptr;
  RectTransform *fill = nullptr, *handle = nullptr;
  UiFixture ui([&](Scene& s, Transform& root) {
    RectTransform* rt = CreateUIObject(s, "HpBar", &root);  // x 327..527
    rt->SetSizeDelta({200, 20});
    fill = CreateUIObject(s, "Fill", &rt->transform());
    // No size of its own, so the width measured below comes from the slider: 0.25 of 200 is 50.
    fill->SetSizeDelta({});
    handle = CreateUIObject(s, "Handle", &rt->transform());
    handle->SetSizeDelta({10, 0});
    slider = rt->gameObject().AddComponent<Slider>();
    slider->fillRect = fill;
    slider->handleRect = handle;
  });
  std::vector<float> changes;
  // Listeners receive the held value, not the requested one: setting 3 reports 1.
  slider->onValueChanged.Add([&](float v) { changes.push_back(v); });
  struct Case {
    float set, held, fillWidth, handleX;
  };
  const Case cases[] = {{0.25f, 0.25f, 50, 377}, {-0.5f, 0, 0, 327}, {3, 1, 200, 527}, {1, 1, 200, 527}};
  for (const Case& c : cases) {
    slider->SetValue(c.set);
    // Lays the canvas out directly, so the rectangles can be read without running a frame.
    ui.canvas->UpdateLayout();
    EXPECT_EQ(slider->value(), c.held);
    EXPECT_NEAR(fill->worldRect().width, c.fillWidth, 0.01f) << c.set;
    EXPECT_NEAR(fill->worldRect().x, 327, 0.01f) << c.set;
    EXPECT_NEAR(handle->transform().position().x, c.handleX, 0.01f) << c.set;
  }
  EXPECT_EQ(changes, (std::vector<float>{0.25f, 0, 1})) << "no event when the value stays";
}

}  // namespace
