/*
 * Shows one of four tabs and lets the knapsack close itself. Each tab handler passes a fixed index
 * to ShowTab and reports its course step. That index selects the window, the button and both
 * button looks, so all these lists must keep the same order.
 */
#include "knapsack/Knapsack.h"

#include "battle/CourseSteps.h"
#include "battle/FightClock.h"
#include "battle/GameManager2D.h"
#include "engine/Engine.h"
#include "knapsack/AttrWindow2D.h"

void Knapsack::BindMethods(engine::MethodTable<Knapsack>& m) {
  m.Add("OnTurnSkillWindow", &Knapsack::OnTurnSkillWindow);
  m.Add("OnTurnShopWindow", &Knapsack::OnTurnShopWindow);
  m.Add("OnTurnAttrWindow", &Knapsack::OnTurnAttrWindow);
  m.Add("OnTurnPackWindow", &Knapsack::OnTurnPackWindow);
  m.Add("CloseKnapsack", &Knapsack::CloseKnapsack);
}

void Knapsack::Requires(engine::Requirements& r) {
  r("skillWindow", &Knapsack::skillWindow)("shopWindow", &Knapsack::shopWindow)("attrWindow", &Knapsack::attrWindow)
      ("packWindow", &Knapsack::packWindow)("tabButtons", &Knapsack::tabButtons)("tabOn", &Knapsack::tabOn)
      ("tabOff", &Knapsack::tabOff)("AttrWindow2D::share", &AttrWindow2D::share)
      ("GameManager2D::share", &GameManager2D::share);
}

void Knapsack::Awake() { _share = this; }

void Knapsack::OnDestroy() {
  if (_share == this) _share = nullptr;
}

void Knapsack::Start() {
  // May be null: CloseKnapsack then plays no motion and isOpen stays false.
  tweenKanpsack = GetComponent<engine::tween::TweenComponent>();
  ShowTab(firstTab);
}

void Knapsack::ShowTab(int tab) {
  engine::GameObject* tabs[] = {skillWindow, shopWindow, attrWindow, packWindow};
  // Every tab is rescaled on each call, so the previous one needs no separate hiding; an index
  // outside 0 to 3 would hide all four.
  for (int i = 0; i < 4; ++i) {
    const float s = i == tab ? 1.0f : 0.0f;
    tabs[i]->transform().SetLocalScale({s, s, 1});
    const auto k = static_cast<size_t>(i);
    if (k < tabButtons.size()) {
      const std::vector<const engine::Sprite*>& look = i == tab ? tabOn : tabOff;
      // A missing or null look leaves the button's current picture in place.
      if (k < look.size() && look[k]) tabButtons[k]->sprite = look[k];
    }
  }
  shown_ = tab;
}

void Knapsack::OnTurnSkillWindow() {
  ShowTab(0);
  CourseSteps::Report(CourseStep::SkillTab);
}

void Knapsack::OnTurnShopWindow() {
  ShowTab(1);
  CourseSteps::Report(CourseStep::ShopTab);
}

void Knapsack::OnTurnAttrWindow() {
  ShowTab(2);
  CourseSteps::Report(CourseStep::HeroTab);
}

void Knapsack::OnTurnPackWindow() {
  ShowTab(3);
  CourseSteps::Report(CourseStep::PackTab);
}

void Knapsack::CloseKnapsack() {
  if (tweenKanpsack) tweenKanpsack->PlayReverse();
  AttrWindow2D::share->CancelClick();  // as the close button does
  // Ends only the knapsack's own hold; a potion being dragged has a separate one, PotionDrag.
  FightClock::End(time(), FightClock::Knapsack);
  // The director disabled the joystick when it opened the knapsack; closed
  // this way, not through the director, the hero must still be able to walk.
  GameManager2D::share->myJoystick->SetEnabled(true);
}

// The direction test makes this false as soon as closing starts, while the dim is still fading, so
// PackItem does not close the knapsack a second time.
bool Knapsack::isOpen() const { return tweenKanpsack && tweenKanpsack->forward() && tweenKanpsack->factor() > 0; }

void Knapsack::DumpFields(engine::FieldWriter& f) const {
  static const char* const names[] = {"skills", "shop", "attributes", "pack"};
  // shown_ is -1 until Start, hence the range check before indexing.
  f("tab", shown_ >= 0 && shown_ < 4 ? names[shown_] : "");
  f("open", isOpen());
}
