/*
 * Checks where a vertical layout group puts its rows, with numbers worked down from the list's top
 * edge. Rows are created after the scene has loaded, and a frame runs before their rectangles are
 * read.
 */
#include <gtest/gtest.h>

#include "engine/ui/VerticalLayoutGroup.h"
#include "ui_fixture.h"

namespace {

// A 200 x 300 list centred on the design screen, rows added at run time.
TEST(VerticalLayout, RowsStackFromTheTopInSiblingOrderAndHiddenOnesTakeNoRoom) {
  engine::VerticalLayoutGroup* list = nullptr;
  ui_test::UiFixture ui([&](engine::Scene& s, engine::Transform& root) {
    engine::Image* box = ui_test::Box(s, "list", &root, {427, 240}, {200, 300});
    list = box->gameObject().AddComponent<engine::VerticalLayoutGroup>();
    list->spacing = 10;
    list->paddingTop = 5;
  });
  auto row = [&](const char* name, float height) {
    engine::RectTransform* rt = engine::CreateUIObject(ui.scene(), name, &list->transform());
    // Narrower than the 200 wide list, so centring shows as a middle at x 427.
    rt->SetSize({180, height});
    return rt;
  };
  engine::RectTransform* a = row("a", 40);
  engine::RectTransform* b = row("b", 60);
  engine::RectTransform* c = row("c", 20);
  // The row stays in the list but must give up its spacing as well as its height. If the gap
  // remained, c's top would be at 325 instead of 335.
  b->transform().SetLocalScale({0, 0, 1});
  ui.Frame();

  // The list's top edge is at screen y 390.
  auto top = [](engine::RectTransform* r) { return r->worldRect().y + r->worldRect().height; };
  EXPECT_FLOAT_EQ(top(a), 385);
  EXPECT_FLOAT_EQ(top(c), 385 - 40 - 10) << "b, scaled to nothing, is skipped";
  EXPECT_FLOAT_EQ(a->worldRect().x + a->worldRect().width / 2, 427) << "centred across the list";

  b->transform().SetLocalScale({1, 1, 1});
  ui.Frame();
  EXPECT_FLOAT_EQ(top(b), 335);
  EXPECT_FLOAT_EQ(top(c), 335 - 60 - 10);
}

}  // namespace
