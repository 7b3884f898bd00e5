#pragma once
// The knapsack: the tabbed window the fight screen opens while the fight
// stands still. It switches its four tabs (owned skills, skill shop,
// attributes, pack) and closes itself. The tabs stay active from the start,
// so that their own set-up runs with the scene; a tab is shown by its local
// scale (1 shown, 0 hidden). Opening and closing by button go through the
// director (OnOpenKnapsackClick, OnCloseKnapsackClick).
#include <vector>

#include "engine/resources/Resources.h"
#include "engine/scene/Component.h"
#include "engine/tween/TweenComponents.h"
#include "engine/ui/Image.h"

class Knapsack : public engine::Behaviour<Knapsack> {
 public:
  static inline Knapsack* _share = nullptr;
  static Knapsack* share() { return _share; }
  static void BindMethods(engine::MethodTable<Knapsack>& m);
  /// Its tabs and their buttons; the attribute window whose points closing
  /// cancels and the director whose joystick it gives back.
  static void Requires(engine::Requirements& r);

  /// The opening and closing motion on the knapsack's own object.
  engine::tween::TweenComponent* tweenKanpsack = nullptr;
  engine::GameObject* skillWindow = nullptr;
  engine::GameObject* shopWindow = nullptr;
  engine::GameObject* attrWindow = nullptr;
  engine::GameObject* packWindow = nullptr;

  /// The tab buttons' pictures and their two looks, in the order skills,
  /// shop, attributes, pack.
  std::vector<engine::Image*> tabButtons;
  std::vector<const engine::Sprite*> tabOn;
  std::vector<const engine::Sprite*> tabOff;
  /// The tab shown when the scene starts: 0 skills, 1 shop, 2 attributes, 3 pack.
  int firstTab = 2;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void DumpFields(engine::FieldWriter& f) const override;

  void OnTurnSkillWindow();
  void OnTurnShopWindow();
  void OnTurnAttrWindow();
  void OnTurnPackWindow();
  /// Closes without the director (a potion dragged out of the pack): time runs again.
  void CloseKnapsack();
  /// Open, or opening.
  bool isOpen() const;

 private:
  void ShowTab(int tab);
  int shown_ = -1;
};
