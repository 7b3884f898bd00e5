/*
 * Runs the ending as one-way stages: none, card, credits, done. Begin enters the first after a win
 * on the last level, each continue handler advances only from its own stage, and Update moves the
 * roll only during the credits. The last handler returns control to the director's results
 * continue.
 */
#include "battle/CampaignEnding.h"

#include <algorithm>

#include "battle/GameManager2D.h"
#include "core/DesignScreen.h"
#include "data/XmlManager.h"
#include "data/XmlText.h"
#include "engine/Engine.h"
#include "engine/core/Time.h"
#include "engine/scene/Fields.h"

void CampaignEnding::BindMethods(engine::MethodTable<CampaignEnding>& m) {
  m.Add("OnCardContinueClick", &CampaignEnding::OnCardContinueClick);
  m.Add("OnCreditsContinueClick", &CampaignEnding::OnCreditsContinueClick);
}

void CampaignEnding::Awake() { share = this; }

void CampaignEnding::OnDestroy() {
  // Cleared only if still ours, so an instance that took over in Awake is not lost.
  if (share == this) share = nullptr;
}

void CampaignEnding::Start() { ReadTour(); }

// The venues of the tour the credits list: the map's levels by name, in its order.
void CampaignEnding::ReadTour() {
  if (!tourText) return;
  std::string venues;
  for (const pugi::xml_node& node : XmlManager::GetXml("levelLock", "/Infos/Info")) {
    const std::string name = xmltext::Attr(node, "name");
    if (name.empty()) continue;
    // Separates names without a trailing break: two venues give one newline, and unnamed entries
    // leave no blank line.
    if (!venues.empty()) venues += "\n";
    venues += name;
  }
  tourText->text = venues;
}

bool CampaignEnding::Begin() {
  GameManager2D* gm = GameManager2D::share;
  // The stage test makes this succeed once at most per instance; later calls return false and
  // change nothing.
  if (stage_ != Stage::None || !gm || !gm->won() || gm->curLevelId != lastLevelId) return false;
  stage_ = Stage::Card;
  // The results panel goes: its continue is this card's now.
  if (gm->mTween) gm->mTween->gameObject().SetActive(false);
  card->SetActive(true);
  // Last among its siblings, so it is drawn over them.
  card->transform().SetAsLastSibling();
  return true;
}

void CampaignEnding::OnCardContinueClick() {
  if (stage_ != Stage::Card) return;
  stage_ = Stage::Credits;
  card->SetActive(false);
  credits->SetActive(true);
  roll->SetAnchoredPosition({0, 0});  // its top at the screen's bottom
  if (GameManager2D* gm = GameManager2D::share; gm && !musicPath.empty())
    gm->PlayBGM(engine().resources.LoadClip(musicPath), true);
}

void CampaignEnding::OnCreditsContinueClick() {
  if (stage_ != Stage::Credits) return;
  // Set before the call, so a Begin asked from within it refuses instead of opening the card
  // again.
  stage_ = Stage::Done;
  if (GameManager2D::share) GameManager2D::share->OnGaemResultContinueClick();
}

// The roll rises until its last line stands in the middle of the screen.
float CampaignEnding::RollEndY() const {
  engine::Transform* parent = roll->transform().parent();
  auto* area = parent ? parent->gameObject().GetComponent<engine::RectTransform>() : nullptr;
  const float screen = area ? area->rect().height : DesignScreen::height;
  // A roll 600 high in an area 640 high ends at 600 + 320 = 920 with rollEndAbove 0; at 40 pixels
  // a second that takes 23 seconds.
  return roll->size().y + screen / 2 + rollEndAbove;
}

void CampaignEnding::Update() {
  if (stage_ != Stage::Credits) return;
  const engine::Vector2 at = roll->anchoredPosition();
  const float end = RollEndY();
  if (at.y >= end) return;
  // The min keeps a long frame from overshooting the end, and unscaled time keeps the roll moving
  // when game time is slowed or stopped.
  roll->SetAnchoredPosition({at.x, std::min(end, at.y + rollSpeed * time().unscaledDeltaTime)});
}

void CampaignEnding::DumpFields(engine::FieldWriter& f) const {
  // Indexed by the Stage value, so the names must follow the enum's order.
  static const char* const names[] = {"none", "card", "credits", "done"};
  f("stage", names[static_cast<int>(stage_)]);
  f("lastLevelId", lastLevelId);
  if (roll) f("rollY", roll->anchoredPosition().y);
}
