#include "scenes/BattleWindows.h"

#include "battle/Dialogue.h"
#include "battle/GameManager2D.h"
#include "battle/ShowVedioWindow.h"
#include "engine/ui/Focusable.h"
#include "scenes/UiBuilder.h"

namespace bandbrawl {
namespace {

using engine::Vector2;
namespace anchor = ui::anchor;

// The video's screen in the revive window's art (460 x 300) lies 18 px above
// the window's middle; the watch button's middle lies 102 px below it and
// 100 px left of it.
constexpr Vector2 kPlayFromWatch{100, 18 + 102};

// A dimmed full-screen layer keeps the fight underneath from taking presses.
void BuildReviveWindow(engine::Scene& s, GameManager2D& gm, engine::Transform* root) {
  engine::GameObject* layer = &ui::Stretched(s, "ShowVedioWindow", root)->gameObject();
  layer->AddComponent<engine::Image>()->color = {0, 0, 0, 0.55f};
  auto* window = layer->AddComponent<ShowVedioWindow>();
  engine::Transform* box = &ui::Picture(s, "box", &layer->transform(), anchor::Centre, {0, 0}, "ui/revive/window")->transform();

  // The art carries the heading and the video's screen; the message goes
  // under the screen, the count beside it.
  window->title_text = ui::Label(s, "title", box, anchor::Centre, {0, -42}, {420, 50}, 18, "");
  window->count_text = ui::Label(s, "count", box, anchor::Centre, {150, 22}, {100, 70}, 56, "5");
  window->count_text->font = s.engine().resources.LoadFont("DejaVuSans-Bold");
  window->count_text->color = {1.0f, 0.85f, 0.3f, 1};
  window->count_text->SetEnabled(false);

  auto button = [&](const char* name, Vector2 pos, const char* picture, std::function<void()> click) {
    return &ui::Focus(ui::PictureButton(s, name, box, anchor::Bottom, pos, picture, std::move(click)))->gameObject();
  };
  // The screen's play mark is part of the watch button (and of try-again):
  // the big mark a player taps does what REVIVE does, and goes with it.
  auto watch = [&](const char* name) {
    engine::GameObject* b = button(name, {-100, 48}, "ui/btn/revive", [window] { window->OnOkClick(); });
    ui::Picture(s, "play", &b->transform(), anchor::Centre, kPlayFromWatch, "ui/revive/play");
    return b;
  };
  auto no = [window] { window->OnNoClick(); };
  window->btns = {
      watch("watch"),
      button("giveUp", {100, 48}, "ui/btn/cancel", no),
      button("revive", {0, 48}, "ui/btn/confirm", [&gm] { gm.OnReliveClick(); }),
      button("menu", {0, 48}, "ui/btn/home", no),
      watch("tryAgain"),
      button("giveUpAgain", {100, 48}, "ui/btn/cancel", no),
  };
  for (size_t i = 2; i < window->btns.size(); ++i) window->btns[i]->SetActive(false);
  window->btn_relive_ok = window->btns[2];
  // It comes up by itself, as the hero falls: a press meant for a blow must not take the advert.
  auto* scope = layer->AddComponent<engine::FocusScope>();
  scope->firstFocus = window->btns[0];
  scope->settleSeconds = 0.5f;

  layer->SetActive(false);
  gm.showVedioWindow = layer;
}

// The box rests shrunk to nothing; a press on it closes it. Its text keeps
// inside the rim: the longest notice fits one line, and a longer one wraps
// to a second.
void BuildNotice(engine::Scene& s, engine::Transform* root) {
  engine::Image* box = ui::Picture(s, "Dialogue", root, anchor::Centre, {0, 40}, "ui/notice/box");
  box->transform().SetLocalScale({0, 0, 1});
  engine::Text* tips = ui::Label(s, "tips", &box->transform(), anchor::Centre, {0, 2}, {kNoticeTextBox.x, kNoticeTextBox.y},
                                 kNoticeFontSize, "");
  tips->font = s.engine().resources.LoadFont("DejaVuSans-Bold");
  tips->outline = 1.5f;
  tips->lineSpacing = 1.1f;
  auto* notice = box->gameObject().AddComponent<Dialogue>();
  ui::Focus(box->gameObject().AddComponent<engine::Button>())->onClick.Add([notice] { notice->Hide(); });
  // Over the knapsack the keys close it (Return or Escape); over the fight they stay the fight's.
  auto* scope = box->gameObject().AddComponent<engine::FocusScope>();
  scope->cancelTarget = &box->gameObject();
  scope->overScopesOnly = true;
}

}  // namespace

void BuildBattleWindows(engine::Scene& s, GameManager2D& gm, engine::Transform* uiRoot) {
  BuildReviveWindow(s, gm, uiRoot);
  BuildNotice(s, uiRoot);
}

}  // namespace bandbrawl
