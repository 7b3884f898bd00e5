// Keyboard and pad focus: moving by direction, pressing by Submit, the
// scopes that hold the focus, Cancel, and the keys it leaves to the screen.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Slider.h"
#include "ui_fixture.h"

using namespace engine;
using ui_test::Box;
using ui_test::UiFixture;

namespace {

// Writes the pointer events it gets as "<object>.<event>".
class EventLog : public Behaviour<EventLog>,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerClickHandler {
 public:
  std::vector<std::string>* log = nullptr;
  void Say(const char* what) { log->push_back(gameObject().name + "." + what); }
  void OnPointerDown(PointerEventData&) override { Say("down"); }
  void OnPointerUp(PointerEventData&) override { Say("up"); }
  void OnPointerEnter(PointerEventData&) override { Say("enter"); }
  void OnPointerExit(PointerEventData&) override { Say("exit"); }
  void OnPointerClick(PointerEventData&) override { Say("click"); }
};

// What the screen's own code sees of the keys after the interface had them (phase 4).
class KeyReader : public Behaviour<KeyReader> {
 public:
  std::vector<std::string> seen;
  void Update() override {
    for (Key k : {Key::W, Key::Return, Key::Escape})
      if (input().GetKeyDown(k)) seen.push_back(KeyName(k));
    if (input().GetPadButtonDown(PadButton::South)) seen.push_back("South");
  }
};

struct Focus : ::testing::Test {
  std::vector<std::string> log;
  std::unique_ptr<UiFixture> ui;
  FocusNavigator* nav = nullptr;
  KeyReader* reader = nullptr;

  // `build` adds the elements; every element it returns is focusable and logs.
  void Build(std::function<void(Scene&, Transform&)> build) {
    ui = std::make_unique<UiFixture>([&, build](Scene& s, Transform& root) {
      if (build) build(s, root);
      nav = s.CreateObject("Focus")->AddComponent<FocusNavigator>();
      reader = s.CreateObject("Reader")->AddComponent<KeyReader>();
    });
  }
  GameObject* Element(Scene& s, Transform& parent, const std::string& name, Vector2 at, Vector2 size = {100, 60}) {
    Image* img = Box(s, name, &parent, at, size);
    img->gameObject().AddComponent<Button>();
    img->gameObject().AddComponent<Focusable>();
    img->gameObject().AddComponent<EventLog>()->log = &log;
    return &img->gameObject();
  }
  void Tap(Key k) {
    ui->Frame([k](Input& in) { in.SetKey(k, true); });
    ui->Frame([k](Input& in) { in.SetKey(k, false); });
  }
  void TapPad(PadButton b) {
    ui->Frame([b](Input& in) {
      in.SetPadConnected(true);
      in.SetPadButton(b, true);
    });
    ui->Frame([b](Input& in) { in.SetPadButton(b, false); });
  }
  std::string focus() const { return nav->current() ? nav->current()->name : "none"; }
};

// Two rows of three and, right of the top row and a few pixels higher, a tab.
TEST_F(Focus, MovesToTheNearestNeighbourInEachDirection) {
  Build([&](Scene& s, Transform& root) {
    for (auto [name, at] : {std::pair{"a", Vector2{200, 300}}, {"b", {400, 300}}, {"c", {600, 300}},
                            {"d", {200, 150}}, {"e", {400, 150}}, {"f", {600, 150}}, {"tab", {760, 304}}})
      Element(s, root, name, at);
  });
  nav->ShowRing(true);
  struct Case {
    const char* from;
    Key key;
    const char* to;
  };
  const Case cases[] = {
      {"a", Key::Right, "b"}, {"b", Key::D, "c"},      {"c", Key::Right, "tab"},  // WASD too
      {"c", Key::Up, "c"},    // the tab is a few pixels higher, not above
      {"tab", Key::Down, "f"}, {"a", Key::Down, "d"}, {"d", Key::Up, "a"},  {"e", Key::Left, "d"},
      {"f", Key::W, "c"},     {"d", Key::Left, "d"},  // nothing that way: the focus stays
  };
  for (const Case& c : cases) {
    nav->Focus(ui->scene().Find(c.from));
    Tap(c.key);
    EXPECT_EQ(focus(), c.to) << c.from << " " << KeyName(c.key);
  }
}

// Below a tab: the first row a little aside, far below an OK straight in line.
TEST_F(Focus, ANearNeighbourAsideBeatsAFarOneInLine) {
  Build([&](Scene& s, Transform& root) {
    Element(s, root, "tab", {300, 420});
    Element(s, root, "row", {520, 300}, {56, 56});
    Element(s, root, "ok", {320, 60}, {180, 60});
  });
  nav->ShowRing(true);
  nav->Focus(ui->scene().Find("tab"));
  Tap(Key::Down);
  EXPECT_EQ(focus(), "row");
  Tap(Key::Down);
  EXPECT_EQ(focus(), "ok");
}

TEST_F(Focus, TheFirstPushShowsTheRingAPointerHidesIt) {
  Build([&](Scene& s, Transform& root) {
    Element(s, root, "top", {400, 350});
    Element(s, root, "bottom", {400, 150});
  });
  ASSERT_EQ(focus(), "top") << "the first in reading order";
  EXPECT_FALSE(nav->ringShown()) << "nothing but the pointer used yet";
  Tap(Key::Down);
  EXPECT_TRUE(nav->ringShown());
  EXPECT_EQ(focus(), "top") << "the first push only shows where the focus is";
  Tap(Key::Down);
  EXPECT_EQ(focus(), "bottom");

  ui_test::RecordingPainter painter;
  nav->DrawScreen(painter);
  ASSERT_EQ(painter.batches.size(), 1u);
  float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
  for (const Vertex& v : painter.batches[0].vertices) {
    x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
    y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
  }
  EXPECT_LT(x0, 350);  // the ring lies around "bottom" (350..450, 120..180)
  EXPECT_GT(x1, 450);
  EXPECT_LT(y0, 120);
  EXPECT_GT(y1, 180);
  EXPECT_LT(y1, 200);

  ui->Press({10, 10});
  EXPECT_FALSE(nav->ringShown()) << "a pointer press hides it";
  ui->Release({10, 10});
}

// Return held: the element is held as by a finger on it, and clicked at the release.
TEST_F(Focus, SubmitPressesAsAFingerForAsLongAsTheKeyIsHeld) {
  Build([&](Scene& s, Transform& root) {
    Element(s, root, "one", {300, 240});
    Element(s, root, "two", {500, 240});
  });
  ui->Frame([](Input& in) { in.SetKey(Key::Return, true); });
  EXPECT_EQ(log, (std::vector<std::string>{"one.enter", "one.down"}));
  ui->Frame();
  ui->Frame();
  EXPECT_EQ(log.size(), 2u) << "nothing more while held";
  ui->Frame([](Input& in) { in.SetKey(Key::Return, false); });
  EXPECT_EQ(log, (std::vector<std::string>{"one.enter", "one.down", "one.up", "one.click", "one.exit"}));

  // Moving on while held lets go without a click; the pad's South presses too.
  log.clear();
  ui->Frame([](Input& in) { in.SetKey(Key::Space, true); });
  Tap(Key::Right);
  ui->Frame([](Input& in) { in.SetKey(Key::Space, false); });
  EXPECT_EQ(log, (std::vector<std::string>{"one.enter", "one.down", "one.exit", "one.up"})) << "as a finger sliding off";
  log.clear();
  TapPad(PadButton::South);
  EXPECT_EQ(log, (std::vector<std::string>{"two.enter", "two.down", "two.up", "two.click", "two.exit"}));
}

// A panel shown holds the focus and gives it back where it was; Escape
// presses its cancel element. A notice counts only over another panel.
TEST_F(Focus, ScopesHoldTheFocusAndCancelPressesTheirCancelElement) {
  GameObject *panel = nullptr, *notice = nullptr;
  Build([&](Scene& s, Transform& root) {
    Element(s, root, "screenLeft", {150, 240});
    Element(s, root, "screenRight", {700, 240});
    panel = &Box(s, "panel", &root, {427, 240}, {400, 300})->gameObject();
    Element(s, panel->transform(), "yes", {100, 150});
    GameObject* no = Element(s, panel->transform(), "no", {300, 150});
    auto* scope = panel->AddComponent<FocusScope>();
    scope->firstFocus = no;
    scope->cancelTarget = no;
    no->GetComponent<Button>()->onClick.Add([&] {
      log.push_back("no pressed");
      panel->SetActive(false);
    });
    panel->SetActive(false);
    notice = &Box(s, "notice", &root, {427, 400}, {300, 60})->gameObject();
    notice->AddComponent<Button>();
    notice->AddComponent<Focusable>();
    notice->AddComponent<FocusScope>()->overScopesOnly = true;
    notice->transform().SetLocalScale({0, 0, 1});  // at rest: shrunk to nothing
  });
  nav->ShowRing(true);
  Tap(Key::Right);
  ASSERT_EQ(focus(), "screenRight");

  notice->transform().SetLocalScale({1, 1, 1});
  ui->Frame();
  EXPECT_EQ(nav->scope(), nullptr) << "a notice over the bare screen leaves it its keys";
  EXPECT_EQ(focus(), "screenRight");
  notice->transform().SetLocalScale({0, 0, 1});

  panel->SetActive(true);
  ui->Frame();
  EXPECT_EQ(focus(), "no") << "the panel's first focus";
  Tap(Key::Right);
  Tap(Key::Right);
  EXPECT_EQ(focus(), "no") << "the focus stays in the panel";
  Tap(Key::Left);
  EXPECT_EQ(focus(), "yes");

  notice->transform().SetLocalScale({1, 1, 1});
  ui->Frame();
  EXPECT_EQ(focus(), "notice") << "over the panel the notice takes the focus";
  notice->transform().SetLocalScale({0, 0, 1});
  ui->Frame();
  EXPECT_EQ(focus(), "yes") << "and gives it back where it was";

  log.clear();
  Tap(Key::Escape);
  EXPECT_NE(std::find(log.begin(), log.end(), "no pressed"), log.end()) << ::testing::PrintToString(log);
  EXPECT_FALSE(panel->activeSelf()) << "the cancel element closed the panel";
  ui->Frame();
  EXPECT_EQ(focus(), "screenRight") << "back where the screen had it";
  EXPECT_TRUE(reader->seen.empty()) << "what the panel used, the screen did not see";
}

// With nothing to focus (a fight running) every key stays the screen's.
TEST_F(Focus, WithNothingToFocusEveryKeyStaysTheScreens) {
  GameObject* panel = nullptr;
  Build([&](Scene& s, Transform& root) {
    panel = &Box(s, "panel", &root, {427, 240}, {400, 300})->gameObject();
    Element(s, panel->transform(), "only", {200, 150});
    panel->AddComponent<FocusScope>()->cancelTarget = &panel->transform().Find("only")->gameObject();
    panel->SetActive(false);
  });
  for (Key k : {Key::W, Key::Return, Key::Escape}) Tap(k);
  TapPad(PadButton::South);
  EXPECT_EQ(reader->seen, (std::vector<std::string>{"W", "Return", "Escape", "South"}));

  panel->SetActive(true);
  ui->Frame();
  reader->seen.clear();
  for (Key k : {Key::W, Key::Return, Key::Escape}) Tap(k);
  EXPECT_TRUE(reader->seen.empty()) << "inside a panel the navigator takes them";
}

// A panel that comes up by itself ignores presses for its first moments.
TEST_F(Focus, ASettlingPanelIgnoresPressesAtFirst) {
  GameObject* panel = nullptr;
  Build([&](Scene& s, Transform& root) {
    panel = &Box(s, "results", &root, {427, 240}, {400, 300})->gameObject();
    Element(s, panel->transform(), "next", {200, 150});
    panel->AddComponent<FocusScope>()->settleSeconds = 0.5f;
    panel->SetActive(false);
  });
  panel->SetActive(true);
  ui->Frame();
  Tap(Key::Return);
  EXPECT_TRUE(log.empty()) << "a press meant for what came before";
  EXPECT_TRUE(reader->seen.empty()) << "and taken, so nothing else acts on it";
  ui->h.Frames(30);
  Tap(Key::Return);
  EXPECT_NE(std::find(log.begin(), log.end(), "next.click"), log.end());
}

// A focused slider takes left and right as steps; up and down move on; Submit leaves it.
TEST_F(Focus, AFocusedSliderStepsAlongItsBar) {
  Slider* slider = nullptr;
  Build([&](Scene& s, Transform& root) {
    Image* bar = Box(s, "volume", &root, {427, 300}, {300, 30});
    slider = bar->gameObject().AddComponent<Slider>();
    slider->interactable = true;
    bar->gameObject().AddComponent<Focusable>()->pressOnSubmit = false;
    Element(s, root, "back", {427, 150});
  });
  nav->ShowRing(true);
  ASSERT_EQ(focus(), "volume");
  slider->SetValue(0.5f);
  Tap(Key::Left);
  Tap(Key::Left);
  EXPECT_FLOAT_EQ(slider->value(), 0.3f);
  for (int i = 0; i < 12; ++i) Tap(Key::Right);
  EXPECT_FLOAT_EQ(slider->value(), 1.0f) << "held to its range";
  Tap(Key::Return);
  EXPECT_FLOAT_EQ(slider->value(), 1.0f);
  Tap(Key::Down);
  EXPECT_EQ(focus(), "back");
}

// The pad: the d-pad and the stick move (a held direction repeats), East cancels.
TEST_F(Focus, ThePadMovesByDPadAndStickAndRepeatsAHeldDirection) {
  GameObject* panel = nullptr;
  Build([&](Scene& s, Transform& root) {
    panel = &Box(s, "panel", &root, {427, 240}, {854, 480})->gameObject();
    for (int i = 0; i < 6; ++i) Element(s, panel->transform(), "e" + std::to_string(i), {80.0f + 130.0f * static_cast<float>(i), 240});
    auto* scope = panel->AddComponent<FocusScope>();
    scope->onCancel.Add([&] { log.push_back("cancelled"); });
  });
  nav->ShowRing(true);
  ASSERT_EQ(focus(), "e0");
  TapPad(PadButton::DPadRight);
  EXPECT_EQ(focus(), "e1");
  ui->Frame([](Input& in) { in.SetPadStick({0.9f, 0.1f}); });
  EXPECT_EQ(focus(), "e2");
  ui->Frame([](Input& in) { in.SetPadStick({0, 0}); });
  // Held: one move, then after 0.4 s another every 0.12 s.
  ui->Frame([](Input& in) { in.SetPadButton(PadButton::DPadRight, true); });
  EXPECT_EQ(focus(), "e3");
  ui->h.Frames(20);
  EXPECT_EQ(focus(), "e3");
  ui->h.Frames(14);
  EXPECT_EQ(focus(), "e5");
  ui->Frame([](Input& in) { in.SetPadButton(PadButton::DPadRight, false); });
  TapPad(PadButton::East);
  EXPECT_EQ(log.back(), "cancelled");
}

}  // namespace
