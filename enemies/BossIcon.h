#pragma once
// The boss portrait of the battle screen; the boss picks it when spawned.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/Image.h"

class BossIcon : public engine::Behaviour<BossIcon> {
 public:
  static inline BossIcon* share = nullptr;
  static void Requires(engine::Requirements& r) {
    r("bossIcon", &BossIcon::bossIcon)("bossIcons", &BossIcon::bossIcons);
  }
  engine::Image* bossIcon = nullptr;
  /// By icon number, each boss's `icon` in enemies/BossKinds.h.
  std::vector<const engine::Sprite*> bossIcons;

  void Awake() override { share = this; }
  void OnDestroy() override {
    if (share == this) share = nullptr;
  }
  /// A number without a portrait leaves the picture as it is.
  void SetBossIcon(int bossID);
  void DumpFields(engine::FieldWriter& f) const override;
};
