#pragma once
// The attribute tab of the knapsack: coins buy points of health, mana, attack
// and defence at the profile's prices, paid at each "+" press; confirm applies
// and saves them, cancel gives the coins back. Holding a "+" repeats the
// purchase every 20 frames (frames, so it works at time scale 0).
//
// Coins paid for points not yet confirmed stay the player's: closing the
// knapsack cancels the points as CANCEL does, and a save while they are
// pending (quitting with the knapsack open) counts their coins as unspent.
#include "battle/DirectorLinks.h"
#include "data/HeroInfo.h"
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

class AttrWindow2D : public engine::Behaviour<AttrWindow2D, PendingPoints> {
 public:
  static inline AttrWindow2D* share = nullptr;
  static void BindMethods(engine::MethodTable<AttrWindow2D>& m);
  /// Its texts; the profile it shows and saves, the director whose coins it
  /// spends, the hero its points go to and the notice box it refuses through.
  static void Requires(engine::Requirements& r);

  /// Current health, mana, attack and defence of the profile.
  engine::Text* _hp = nullptr;
  engine::Text* _mp = nullptr;
  engine::Text* _atk = nullptr;
  engine::Text* _def = nullptr;
  /// Pending points, "+3"; empty when none.
  engine::Text* addHp = nullptr;
  engine::Text* addMp = nullptr;
  engine::Text* addAtk = nullptr;
  engine::Text* addDef = nullptr;
  int hpPoint = 0;
  int mpPoint = 0;
  int atkPoint = 0;
  int defPoint = 0;
  /// The price of one point, "-3".
  engine::Text* costHPCoin = nullptr;
  engine::Text* costMpCoin = nullptr;
  engine::Text* costAtkCoin = nullptr;
  engine::Text* costDefCoin = nullptr;
  /// A "+" is held after a purchase that went through.
  bool isPress = false;
  float timer = 0;
  /// Frames the "+" has been held.
  int count = 0;
  /// The "+" held: 0 health, 1 mana, 2 attack, 3 defence.
  int btnNumber = 0;
  /// Coins paid for the pending points.
  int costedMoney = 0;
  /// The shared profile; a blank one until the start step.
  HeroInfo* info = &blankInfo_;

  static constexpr float kMaxDefend = 50;
  static constexpr int kRepeatFrames = 20;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void DumpFields(engine::FieldWriter& f) const override;

  /// Shows `info` (and keeps it): no attribute below 0, each price as "-" and the price.
  void SetAttr(HeroInfo& info);
  void AddHPClick();
  void AddMPClick();
  void AddAtkClick();
  void AddDefClick();
  /// Pays for one point; false (and "Coins Shortage!") when the coins do not reach.
  bool CostMoney(int _costMoney);
  /// The end of a press on a "+".
  void ExitBtn();
  /// Applies the pending points and saves coins and profile.
  void OkClick();
  /// Forgets the pending points and gives their coins back.
  void CancelClick() override;
  int PendingCoins() const override { return costedMoney; }

 private:
  void BuyPoint(int which);
  void ShowValues();
  void ClearPending();
  HeroInfo blankInfo_;
};
