#pragma once
// The campaign's end. When the last level on the map is won, the results'
// continue shows the ending card, then the credits roll up the screen, and
// only then does the player go on to the map; every other fight's continue
// goes straight there.
//
// The card and the credits each have a continue button; the credits' one may
// be pressed at any time (it skips the rest of the roll). The roll moves by
// real time, and the credits play their own music (when music is on).
#include <string>

#include "battle/GameManager2D.h"
#include "data/LevelStages.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class CampaignEnding : public engine::Behaviour<CampaignEnding> {
 public:
  static inline CampaignEnding* share = nullptr;
  static void BindMethods(engine::MethodTable<CampaignEnding>& m);
  static void Requires(engine::Requirements& r) {
    r("card", &CampaignEnding::card)("credits", &CampaignEnding::credits)("roll", &CampaignEnding::roll)
        ("GameManager2D::share", &GameManager2D::share);
  }

  /// The ending card, with its continue button; the scene builds it inactive.
  engine::GameObject* card = nullptr;
  /// The credits screen, with the roll and its continue button; built inactive.
  engine::GameObject* credits = nullptr;
  /// The column of credits, laid out top down, that moves up the screen.
  engine::RectTransform* roll = nullptr;
  /// The roll's list of venues, filled from "levelLock" (may be null).
  engine::Text* tourText = nullptr;
  /// The level whose win ends the campaign: the map's last.
  int lastLevelId = kLevelCount - 1;
  /// Design pixels the roll rises a second.
  float rollSpeed = 40;
  /// Where the roll stops: its bottom this far above the screen's middle.
  float rollEndAbove = 0;
  /// The credits' music, loaded when they start ("" plays none).
  std::string musicPath;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void DumpFields(engine::FieldWriter& f) const override;

  /// Shows the card when the fight was won on the last level and the ending
  /// has not been shown yet; false otherwise (the caller goes on to the map).
  bool Begin();
  /// The card's continue: the credits.
  void OnCardContinueClick();
  /// The credits' continue: on to the map, through the results' continue.
  void OnCreditsContinueClick();

  enum class Stage { None, Card, Credits, Done };
  Stage stage() const { return stage_; }

 private:
  void ReadTour();
  float RollEndY() const;
  Stage stage_ = Stage::None;
};
