#include "scenes/LevelSelectScene.h"
#include "scenes/SceneParts.h"

#include <string>

#include "core/DesignScreen.h"
#include "data/LevelStages.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenComponents.h"
#include "engine/ui/Canvas.h"
#include "frontend/CoverFit.h"
#include "frontend/LevelEvent.h"
#include "frontend/PlayButtonSound.h"
#include "frontend/SelectManager.h"
#include "scenes/UiBuilder.h"

namespace bandbrawl {
namespace {

using engine::Vector2;
namespace anchor = ui::anchor;

// One column a stage of data/LevelStages.h across the map, 214 apart (closer
// when more than four must fit).
constexpr float kColumnSpacing = 214.0f * 4 / (kStageCount > 4 ? kStageCount : 4);
constexpr float ColumnX(int stage) { return (static_cast<float>(stage) - (kStageCount - 1) / 2.0f) * kColumnSpacing; }
// Each stage's three levels wind down its column like a tour road.
static_assert(kLevelsPerStage == 3, "the level pictures and the road are drawn for three levels a stage");
constexpr Vector2 kLevelAt[kLevelsPerStage] = {{-28, 55}, {28, -32}, {-28, -119}};
const engine::Color kLockedStage{0.45f, 0.45f, 0.5f, 1};
// Level names: their size, the width they wrap at, and how far from the
// button's centre their box's middle lies (the box starts just past its edge).
constexpr int kNameSize = 16;
constexpr float kNameWidth = 66;
constexpr float kNameOffset = 44 + 3 + kNameWidth / 2;

void Build(engine::Scene& s) {
  auto& res = s.engine().resources;
  AddMainCamera(s);

  engine::GameObject* director = s.CreateObject("SelectManager");
  auto* music = AddMusic(*director, "Music/select");
  auto* select = director->AddComponent<SelectManager>();
  select->_audioSource = music;
  select->moreSprite = res.LoadSprite("ui/select/more");
  select->level1UnLock = res.LoadSprite("ui/select/level1_unlock");
  select->level1Lock = res.LoadSprite("ui/select/level1_lock");
  select->level2UnLock = res.LoadSprite("ui/select/level2_unlock");
  select->level2Lock = res.LoadSprite("ui/select/level2_lock");
  select->level3UnLock = res.LoadSprite("ui/select/level3_unlock");
  select->level3Lock = res.LoadSprite("ui/select/level3_lock");

  engine::Canvas* canvas = engine::CreateCanvas(s, "UI");
  // The tour map is framed and titled at its edges and the stages fill its
  // width: the whole screen is laid out at the design size and shown whole,
  // on the map's sky blue, at any window shape.
  ui::Stretched(s, "sky", &canvas->transform())->gameObject().AddComponent<engine::Image>()->color = {0.38f, 0.65f, 0.85f, 1};
  engine::RectTransform* tour = ui::Element(s, "Tour", &canvas->transform(), anchor::Centre, {0, 0},
                                            {DesignScreen::width, DesignScreen::height});
  tour->gameObject().AddComponent<CoverFit>()->cover = false;
  engine::Transform* root = &tour->transform();
  select->bg = ui::Stretched(s, "bg", root);
  select->bg->gameObject().AddComponent<engine::Image>()->sprite = res.LoadSprite("ui/select/bg");
  const engine::Sprite* locked[3] = {select->level1Lock, select->level2Lock, select->level3Lock};
  const engine::Font* bold = res.LoadFont("DejaVuSans-Bold");

  for (int k = 0; k < kStageCount; ++k) {
    engine::Image* stage =
        ui::Picture(s, "stage" + std::to_string(k), root, anchor::Centre, {ColumnX(k), 145}, "ui/select/stage_" + std::to_string(k));
    stage->color = kLockedStage;
    stage->SetRaycastTarget(false);  // a heading, not a tab: every stage is on screen
    select->_stageBtn.push_back(stage);
    select->bgPos.push_back({ColumnX(k), 0});

    for (int place = 0; place < kLevelsPerStage; ++place) {
      const int i = k * kLevelsPerStage + place;
      // The pictures carry the place in the stage; locked ones a padlock.
      engine::RectTransform* rt = ui::Element(s, "level" + std::to_string(i), root, anchor::Centre,
                                              {ColumnX(k) + kLevelAt[place].x, kLevelAt[place].y}, {88, 88});
      rt->gameObject().AddComponent<engine::Image>()->sprite = locked[place];
      auto* button = ui::Focus(rt->gameObject().AddComponent<engine::Button>());
      button->interactable = false;
      auto* event = rt->gameObject().AddComponent<LevelEvent>();
      button->onClick.Add([event] { event->OnClick(); });
      // A locked level's button takes no click; the press still answers.
      rt->gameObject().AddComponent<engine::EventTrigger>()->onPointerClick.Add(
          [select, i](engine::PointerEventData&) { select->OnLockedLevelClick(i); });
      rt->gameObject().AddComponent<PlayButtonSound>();
      select->_maps.push_back(event);
      engine::Image* rattle = ui::Picture(s, "rattle", &rt->transform(), anchor::Centre, {0, 0}, "ui/select/rattle");
      rattle->rectTransform().SetSize({96, 96});
      rattle->SetRaycastTarget(false);
      rattle->gameObject().SetActive(false);
      // Levels count from 1 across the stages; the third of each is its boss.
      const bool boss = IsBossLevel(i);
      engine::Text* number = ui::Label(s, "number", &rt->transform(), anchor::Centre, boss ? Vector2{24, -24} : Vector2{0, 2},
                                       {60, 40}, boss ? 20 : 34, std::to_string(i + 1));
      number->font = bold;
      number->outline = 2;
      number->color = boss ? engine::Color{1, 0.85f, 0.3f, 1} : engine::Color::white();
      number->SetRaycastTarget(false);
      // The name beside the button, on the side away from the road's bend,
      // in two lines when it must: wide enough to read, and the last
      // column's names still end inside the map's frame.
      const bool right = kLevelAt[place].x < 0;
      const float side = right ? kNameOffset : -kNameOffset;
      engine::Text* name = ui::Label(s, "name", &rt->transform(), anchor::Centre, {side, boss ? -12.0f : 0.0f},
                                     {kNameWidth, 44}, kNameSize, "",
                                     right ? engine::TextAnchor::MiddleLeft : engine::TextAnchor::MiddleRight);
      name->font = bold;
      name->outline = 1.5f;
      name->SetRaycastTarget(false);
      select->levelNames.push_back(name);
      if (boss) {
        engine::Text* tag = ui::Label(s, "boss", &rt->transform(), anchor::Centre, {side, 20}, {kNameWidth, 20}, 14,
                                      "BOSS", right ? engine::TextAnchor::MiddleLeft : engine::TextAnchor::MiddleRight);
        tag->font = bold;
        tag->outline = 1.5f;
        tag->color = {1, 0.45f, 0.35f, 1};
        tag->SetRaycastTarget(false);
      }
      // Won: a star on the button's shoulder, on the side away from its name.
      engine::Image* mark = ui::Picture(s, "cleared", &rt->transform(), anchor::Centre, {right ? -30.0f : 30.0f, 30}, "ui/select/cleared");
      mark->rectTransform().SetSize({38, 38});
      mark->SetRaycastTarget(false);
      mark->gameObject().SetActive(false);
      select->clearedMarks.push_back(&mark->gameObject());
    }

    engine::RectTransform* fight = ui::Element(s, "fight" + std::to_string(k), root, anchor::Centre, {ColumnX(k) + 62, -186}, {72, 72});
    engine::RectTransform* face = ui::Stretched(s, "Image", &fight->transform());
    face->gameObject().AddComponent<engine::Image>()->sprite = res.LoadSprite("ui/select/fight");
    auto* beat = face->gameObject().AddComponent<engine::tween::TweenScale>();
    beat->from = {1, 1, 1};
    beat->to = {1.15f, 1.15f, 1};
    beat->duration = 0.3f;
    beat->style = engine::tween::TweenStyle::PingPong;
    beat->SetEnabled(false);
    fight->gameObject().AddComponent<engine::Image>()->color = {1, 1, 1, 0};  // takes the press
    ui::Focus(fight->gameObject().AddComponent<engine::Button>())->onClick.Add([select, k] { select->OnFightClick(k); });
    fight->gameObject().AddComponent<PlayButtonSound>();
    face->gameObject().GetComponent<engine::Image>()->SetRaycastTarget(false);
    fight->gameObject().SetActive(false);
    select->_fightBtn.push_back(&fight->gameObject());
  }

  // The bubble a tap on a locked level raises over it.
  engine::Image* tip = ui::Picture(s, "lockedTip", root, anchor::Centre, {0, 0}, "ui/select/locked_tip");
  tip->SetRaycastTarget(false);
  select->lockedTip = &tip->gameObject();
  select->lockedTipText = ui::Label(s, "text", &tip->transform(), anchor::Centre, {0, 4}, {254, 36}, 16, "");
  select->lockedTipText->font = bold;
  select->lockedTipText->color = {1, 0.92f, 0.7f, 1};
  tip->gameObject().SetActive(false);
  select->lockedSound = res.LoadClip("Sound/ui/locked");

  engine::Button* back = ui::PictureButton(s, "back", root, anchor::TopLeft, {82, -30}, "ui/btn/back", [select] { select->OnBackClick(); });
  back->gameObject().GetComponent<engine::RectTransform>()->SetSize({135, 48});
  back->gameObject().AddComponent<PlayButtonSound>();
  ui::Focus(back);
  engine::Button* more = ui::PictureButton(s, "more", root, anchor::TopRight, {-82, -30}, "ui/btn/more", [select] { select->OnMoreClick(); });
  more->gameObject().GetComponent<engine::RectTransform>()->SetSize({135, 48});
  more->gameObject().AddComponent<PlayButtonSound>();
  ui::Focus(more);
  select->moreBtn = more->gameObject().GetComponent<engine::Image>();
  select->iosMore = &more->gameObject();

  // Keys and pad: the focus starts on the newest open level; Escape goes back.
  AddFocusNavigator(s);
  auto* scope = tour->gameObject().AddComponent<engine::FocusScope>();
  scope->cancelTarget = &back->gameObject();
  select->focusScope = scope;
}

}  // namespace

engine::SceneDefinition LevelSelectScene() { return {"LevelSelect", Build, {"ui/select"}}; }

}  // namespace bandbrawl
