#pragma once
// What the director and the tutorial reach in the folders above battle/: the
// hero the revive stands up again and whose death holds the knapsack and the
// potions, the potion pack the end of a fight saves and the tutorial gives a
// potion to, and the attribute window whose bought but unconfirmed points are
// coins still owned, cancelled when the knapsack closes. The hero and the
// knapsack implement these, the scene hands them to the director
// (GameManager2D's hero, pack, attrPoints), and battle/ includes neither
// folder but for the tutorial's reach into the skill buttons (Course2D.cpp).
#include "engine/scene/Component.h"

class XmlTransaction;

/// The hero, as the director sees it.
class FightHero : public engine::Component {
 public:
  /// Back on its feet with full health, after the advert was watched.
  virtual void OnRelive() = 0;
  /// Dying or lying dead: no knapsack and no drinking until the revive.
  virtual bool IsDown() const = 0;
};

/// The potion pack, as the director and the tutorial see it.
class FightPack : public engine::Component {
 public:
  /// `count` potions of `drugId` into the first slot that is empty or holds
  /// that kind; false when no slot has room.
  virtual bool PickItem(int drugId, int count) = 0;
  /// The slots, as part of the commit that leaving the fight makes; nothing
  /// from a tutorial fight.
  virtual void SaveOnLeaving(XmlTransaction& t) = 0;
};

/// The attribute window, as the director settles the coins.
class PendingPoints : public engine::Component {
 public:
  /// Coins paid for points bought but not yet confirmed.
  virtual int PendingCoins() const = 0;
  /// Forgets the pending points and gives their coins back.
  virtual void CancelClick() = 0;
};
