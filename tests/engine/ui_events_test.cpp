/*
 * Feeds pointer and touch input to a small interface of three overlapping boxes and compares the
 * events they receive with an expected list. A ray through the pointer position finds the topmost
 * box, and the events go to it or to a parent that handles them. Each box carries a component that
 * appends its object's name and the event to one shared log, so the order across objects is
 * checked as well as the events themselves. Input given to a frame is handled in that frame.
 * Table-driven tests rebuild the whole interface for each case, because a case changes it for
 * good.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/Button.h"
#include "ui_fixture.h"

using namespace engine;
using ui_test::Box;
using ui_test::UiFixture;

namespace {

// Writes every pointer event it gets as "<object>.<event>".
class EventLog : public Behaviour<EventLog>,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
 public:
  // Has to be set right after the component is added, because Say writes through it at the first
  // event.
  std::vector<std::string>* log = nullptr;
  std::vector<Vector2> dragPositions;
  std::string dropTarget;
  void Say(const char* what) { log->push_back(gameObject().name + "." + what); }
  void OnPointerDown(PointerEventData&) override { Say("down"); }
  void OnPointerUp(PointerEventData&) override { Say("up"); }
  void OnPointerEnter(PointerEventData&) override { Say("enter"); }
  void OnPointerExit(PointerEventData&) override { Say("exit"); }
  void OnPointerClick(PointerEventData&) override { Say("click"); }
  void OnBeginDrag(PointerEventData&) override { Say("begin"); }
  void OnDrag(PointerEventData& e) override {
    Say("drag");
    dragPositions.push_back(e.position);
  }
  void OnEndDrag(PointerEventData& e) override {
    Say("end");
    // The raycast result is the object under the pointer at release, not the dragged one. It is
    // null over empty space, which leaves the name empty.
    dropTarget = e.pointerCurrentRaycast ? e.pointerCurrentRaycast->name : "";
  }
};

// Back (x 200..400, y 140..340) holds Child (x 260..340, y 200..280); Front
// (x 330..430, y 190..290) overlaps both and comes later among the roots.
struct Routing : ::testing::Test {
  // Declared before ui, so it is destroyed after it and outlives the components that point to it.
  std::vector<std::string> log;
  Image *back = nullptr, *child = nullptr, *front = nullptr;
  std::unique_ptr<UiFixture> ui;

  void SetUp() override {
    // Calling SetUp again replaces the interface and points back, child and front at the new
    // boxes. The log is not emptied by this.
    ui = std::make_unique<UiFixture>([this](Scene& s, Transform& root) {
      back = Box(s, "Back", &root, {300, 240}, {200, 200});
      // The position counts from the lower left corner of Back, at (200, 140), which puts the
      // centre of Child at (300, 240) on the screen.
      child = Box(s, "Child", &back->transform(), {100, 100}, {80, 80});
      front = Box(s, "Front", &root, {380, 240}, {100, 100});
      for (Image* i : {back, child, front}) i->gameObject().AddComponent<EventLog>()->log = &log;
    });
  }
  std::string Top(Vector2 p) {
    auto hits = ui->events().RaycastAll(p);
    return hits.empty() ? "" : hits.front().gameObject->name;
  }
  EventLog* logOf(Image* i) { return i->GetComponent<EventLog>(); }
};

TEST_F(Routing, TopmostHitFollowsHierarchyAndFilters) {
  struct Case {
    const char* what;
    // May be left empty when the case needs no change. The loop tests it first, since calling an
    // empty std::function throws.
    std::function<void(Routing&)> change;
    Vector2 at;
    const char* expected;
  };
  // Only Front and Back cover (370, 240), as Child ends at x 340, so losing Front uncovers Back.
  // At (335, 240) all three overlap, so moving Front behind uncovers Child. Scaled to 0.2, Front
  // spans 370..390 and no longer reaches 360.
  const Case cases[] = {
      {"later sibling on top", {}, {370, 240}, "Front"},
      {"child over its parent", {}, {300, 240}, "Child"},
      {"parent outside the child", {}, {220, 300}, "Back"},
      {"nothing outside", {}, {50, 50}, ""},
      {"sibling order moved", [](Routing& r) { r.front->transform().SetAsFirstSibling(); }, {335, 240}, "Child"},
      {"raycast target off", [](Routing& r) { r.front->SetRaycastTarget(false); }, {370, 240}, "Back"},
      {"inactive object", [](Routing& r) { r.front->gameObject().SetActive(false); }, {370, 240}, "Back"},
      {"disabled graphic", [](Routing& r) { r.front->SetEnabled(false); }, {370, 240}, "Back"},
      {"inactive parent hides child", [](Routing& r) { r.back->gameObject().SetActive(false); }, {300, 240}, ""},
      {"custom hit test says no", [](Routing& r) { r.front->SetHitTest([](Vector2 p) { return p.y > 240; }); },
       {370, 230}, "Back"},
      {"custom hit test says yes", [](Routing& r) { r.front->SetHitTest([](Vector2 p) { return p.y > 240; }); },
       {370, 250}, "Front"},
      {"scaled around the pivot", [](Routing& r) { r.front->transform().SetLocalScale({0.2f, 0.2f, 1}); }, {360, 240},
       "Back"},
  };
  for (const Case& c : cases) {
    SetUp();
    if (c.change) c.change(*this);
    EXPECT_EQ(Top(c.at), c.expected) << c.what;
  }
}

// The pointer rests while the interface changes under it: the next frame's
// pass must see each kind of change (the layout keeps only what changed) and
// move the hover, as a pass over everything would.
TEST_F(Routing, AnIdlePointerFollowsEveryChangeUnderIt) {
  struct Case {
    const char* what;
    Vector2 at;
    std::function<void(Routing&)> change;
    const char* expected;  // among the events of the frames after the change
  };
  // Most cases rest on (335, 240), where Front hides Child, so taking Front away has to give Child
  // an enter. In the resize case Back grows to x 100..500 and y 40..440, and Child moves with its
  // corner to about (200, 140), out from under the pointer.
  const Case cases[] = {
      {"sibling order", {335, 240}, [](Routing& r) { r.front->transform().SetAsFirstSibling(); }, "Child.enter"},
      {"raycast target off", {335, 240}, [](Routing& r) { r.front->SetRaycastTarget(false); }, "Child.enter"},
      {"object hidden", {335, 240}, [](Routing& r) { r.front->gameObject().SetActive(false); }, "Child.enter"},
      {"graphic disabled", {335, 240}, [](Routing& r) { r.front->SetEnabled(false); }, "Child.enter"},
      {"scaled away", {335, 240}, [](Routing& r) { r.front->transform().SetLocalScale({0.2f, 0.2f, 1}); },
       "Child.enter"},
      {"moved away", {335, 240}, [](Routing& r) { r.front->transform().SetLocalPosition({0, 0, 0}); }, "Child.enter"},
      {"destroyed", {335, 240}, [](Routing& r) { r.ui->scene().Destroy(&r.front->gameObject()); }, "Child.enter"},
      // Child is anchored to Back's bottom-left corner: a larger Back carries it away.
      {"parent resized", {300, 240}, [](Routing& r) { r.back->rectTransform().SetSizeDelta({400, 400}); },
       "Child.exit"},
      {"element added on top", {300, 240},
       [](Routing& r) {
         Image* cover = Box(r.ui->scene(), "Cover", &r.ui->canvas->transform(), {300, 240}, {40, 40});
         cover->gameObject().AddComponent<EventLog>()->log = &r.log;
       },
       "Cover.enter"},
  };
  for (const Case& c : cases) {
    SetUp();
    ui->Move(c.at);
    ui->Frame();
    // Drops the enter events of the first hover, so that a match can only come from the change.
    log.clear();
    c.change(*this);
    ui->Frame();
    ui->Frame();
    // Looks only for the expected event, since a change may bring other enter and exit events with
    // it.
    EXPECT_NE(std::find(log.begin(), log.end(), c.expected), log.end()) << c.what;
  }
}

TEST_F(Routing, RaycastAllListsEveryHitTopmostFirst) {
  auto hits = ui->events().RaycastAll({335, 240});
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].gameObject->name, "Front");
  EXPECT_EQ(hits[1].gameObject->name, "Child");
  EXPECT_EQ(hits[2].gameObject->name, "Back");
}

TEST_F(Routing, EventsBubbleToTheFirstParentThatHandlesThem) {
  // The image of Child is still what the ray hits. With its handler disabled, press, release and
  // click all go up to Back, and Child itself logs nothing.
  child->GetComponent<EventLog>()->SetEnabled(false);  // the child has no handler now
  ui->Press({300, 240});
  ui->Release({300, 240});
  EXPECT_EQ(log, (std::vector<std::string>{"Back.enter", "Back.down", "Back.up", "Back.click"}));
}

TEST_F(Routing, ClickOnlyWhenReleasedOverThePressedElement) {
  ui->Press({300, 240});
  ui->Move({300, 242});  // under the drag threshold
  ui->Release({300, 242});
  // Enter goes to the hit object and then to its parents, while down, up and click go to a single
  // handler. That is why Back is entered but not pressed.
  EXPECT_EQ(log, (std::vector<std::string>{"Child.enter", "Back.enter", "Child.down", "Child.up", "Child.click"}));

  log.clear();
  // The pointer has rested over Child since the last release, so the second press brings no new
  // enter event.
  ui->Press({300, 240});
  // The hover moves before the release is handled, so the exits and the enter come ahead of the
  // up. Since the jump and the lift share a frame, no drag begins either.
  ui->Frame([](Input& in) { in.PointerUp({420, 240}); });  // lifted over Front in one jump
  EXPECT_EQ(log, (std::vector<std::string>{"Child.down", "Child.exit", "Back.exit", "Front.enter", "Child.up"}))
      << "up goes to the pressed object; neither it nor the one under the pointer clicks";
}

TEST_F(Routing, DragBeginsPastTheThresholdAndEndsOnTheDropTarget) {
  // Set here so that the distances below do not depend on the default.
  ui->events().dragThreshold = 5;
  ui->Press({300, 240});
  ui->Move({303, 242});  // 3.6 px: still a press
  EXPECT_EQ(std::count(log.begin(), log.end(), "Child.begin"), 0);
  // The distance is measured from the press point: (3, 2) is 3.6 px and stays a press, (6, 0) is 6
  // px and begins the drag. Begin and the first drag come in the same frame, with the same
  // position.
  ui->Move({306, 240});  // 6 px
  ui->Move({420, 240});  // over Front
  // The release adds no further drag event because the pointer has not moved since the last frame.
  // Child still gets the up and the end although Front is under the pointer.
  ui->Release({420, 240});
  const std::vector<std::string> expected{"Child.enter", "Back.enter", "Child.down", "Child.begin", "Child.drag",
                                          "Child.exit",  "Back.exit",  "Front.enter", "Child.drag", "Child.up",
                                          "Child.end"};
  EXPECT_EQ(log, expected) << "enter/exit follow the pointer; no click after a drag";
  EXPECT_EQ(logOf(child)->dragPositions, (std::vector<Vector2>{{306, 240}, {420, 240}}));
  EXPECT_EQ(logOf(child)->dropTarget, "Front");
}

TEST_F(Routing, TwoFingersPressTwoElementsAtOnce) {
  ui->Frame([](Input& in) {
    in.TouchDown(1, {300, 240});
    in.TouchDown(2, {420, 240});
  });
  EXPECT_TRUE(ui->events().IsPointerOverGameObject(1));
  EXPECT_TRUE(ui->events().IsPointerOverGameObject(2));
  // The fingers lift in the opposite order to how they came down, so a press stored for the wrong
  // finger would show in the log.
  ui->Frame([](Input& in) { in.TouchUp(2, {420, 240}); });
  ui->Frame([](Input& in) { in.TouchUp(1, {300, 240}); });
  // Each finger has its own hover and press. A lifted finger also leaves what it was over, so an
  // exit follows the click, unlike a mouse pointer, which stays where it is.
  const std::vector<std::string> expected{"Child.enter", "Back.enter", "Child.down", "Front.enter", "Front.down",
                                          "Front.up",   "Front.click", "Front.exit", "Child.up",   "Child.click",
                                          "Child.exit", "Back.exit"};
  EXPECT_EQ(log, expected);
  ui->Frame();
  EXPECT_FALSE(ui->events().IsPointerOverGameObject(1)) << "a lifted finger is forgotten the next frame";
}

TEST_F(Routing, AFingerThatAlsoMovesThePrimaryPointerCountsOnce) {
  ui->Frame([](Input& in) {  // what the window reports for one finger
    in.TouchDown(7, {420, 240});
    in.PointerDown({420, 240});
  });
  ui->Frame([](Input& in) {
    in.TouchUp(7, {420, 240});
    in.PointerUp({420, 240});
  });
  // The same contact arrives as touch 7 and as the primary pointer at one position. Handling both
  // would press and click Front twice.
  EXPECT_EQ(std::count(log.begin(), log.end(), "Front.down"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "Front.click"), 1);
}

TEST_F(Routing, ATapWithinOneFrameStillClicks) {
  // Both edges arrive before the interface has looked at the input. Reading only the final state
  // would show no finger at all, so the down has to be handled from what happened during the
  // frame.
  ui->Frame([](Input& in) {
    in.TouchDown(3, {420, 240});
    in.TouchUp(3, {420, 240});
  });
  EXPECT_EQ(log, (std::vector<std::string>{"Front.enter", "Front.down", "Front.up", "Front.click", "Front.exit"}));
}

TEST_F(Routing, ButtonsClickAndTintAtTimeScaleZero) {
  Button* button = front->gameObject().AddComponent<Button>();
  int clicks = 0;
  button->onClick.Add([&] { ++clicks; });
  // With scaled time standing still, a tint or click that waited on it would never come; the
  // colours have to change within the frames of the press and release.
  ui->h.engine.time.timeScale = 0;
  ui->Press({420, 240});
  EXPECT_TRUE(button->pressed());
  EXPECT_EQ(front->drawColor(), button->pressedColor);
  ui->Release({420, 240});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(front->drawColor(), Color::white());

  // A disabled button swallows the press: the count stays at 1, and the disabled colour shows
  // instead of the pressed one.
  button->interactable = false;
  ui->Press({420, 240});
  ui->Release({420, 240});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(front->drawColor(), button->disabledColor);
}

TEST_F(Routing, AHandlerErrorIsLoggedAndTheOthersStillRun) {
  testing_support::LogCapture capture;
  auto* trigger = front->gameObject().AddComponent<EventTrigger>();
  trigger->onPointerDown.Add([](PointerEventData&) { throw std::runtime_error("boom"); });
  front->gameObject().AddComponent<EventLog>()->log = &log;  // after the one that throws
  ui->Press({420, 240});
  EXPECT_TRUE(capture.Contains("boom"));
  // One entry comes from the log component added at setup, before the trigger, and one from the
  // component added after it, so the error stops neither.
  EXPECT_EQ(std::count(log.begin(), log.end(), "Front.down"), 2);
}

}  // namespace
