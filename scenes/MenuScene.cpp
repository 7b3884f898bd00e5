#include "scenes/MenuScene.h"
#include "scenes/SceneParts.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "frontend/ImagePlus.h"
#include "frontend/PlayButtonSound.h"
#include "frontend/SettingsWindow.h"
#include "frontend/StartScene.h"
#include "scenes/SettingsPanel.h"
#include "scenes/UiBuilder.h"

namespace bandbrawl {
namespace {

using engine::Vector2;
namespace anchor = ui::anchor;

// The start button answers only inside its rounded outline, not its corners.
engine::Button* ShapedStartButton(engine::Scene& s, engine::Transform* parent, Vector2 pos) {
  // The sprite's own size sets both the button's rectangle and the outline, so new art of another
  // size needs no change here.
  const engine::Sprite* sprite = s.engine().resources.LoadSprite("ui/btn/start");
  engine::RectTransform* rt = ui::Element(s, "start", parent, anchor::Centre, pos, {sprite->rect.width, sprite->rect.height});
  auto* image = rt->gameObject().AddComponent<ImagePlus>();
  image->sprite = sprite;
  auto* outline = rt->gameObject().AddComponent<engine::PolygonCollider2D>();
  // Half sizes, and the length cut from each corner, which gives an octagon around the centre. A
  // 200 by 80 sprite would get a bottom edge from (-86, -40) to (86, -40) and a right edge from
  // (100, -26) to (100, 26). Both sides have to be longer than 28, or the cuts would cross.
  const float w = sprite->rect.width / 2, h = sprite->rect.height / 2, c = 14;
  outline->points = {{-w + c, -h}, {w - c, -h}, {w, -h + c}, {w, h - c}, {w - c, h}, {-w + c, h}, {-w, h - c}, {-w, -h + c}};
  outline->SetEnabled(false);  // a hit area only; it stays out of the physics world
  return rt->gameObject().AddComponent<engine::Button>();
}

engine::Button* Clicky(engine::Button* b) {
  b->gameObject().AddComponent<PlayButtonSound>();
  return ui::Focus(b);
}

void Build(engine::Scene& s) {
  auto& res = s.engine().resources;
  AddMainCamera(s);

  engine::GameObject* director = s.CreateObject("StartScene");
  AddMusic(*director, "Music/menu");  // StartScene takes it from its object
  auto* menu = director->AddComponent<StartScene>();
  menu->swordSound = res.LoadClip("Sound/ui/sword");
  menu->musicOpen = res.LoadSprite("ui/btn/music_on");
  menu->musicClose = res.LoadSprite("ui/btn/music_off");

  engine::Canvas* canvas = engine::CreateCanvas(s, "UI");
  engine::Transform* root = &canvas->transform();
  ui::Backdrop(s, "bg", root, "ui/menu/bg");
  engine::Image* title = ui::Picture(s, "title", root, anchor::Centre, {0, 112}, "ui/menu/title");
  title->transform().SetLocalScale({0.85f, 0.85f, 1});  // clear of the music button on a 4:3 screen
  title->SetRaycastTarget(false);
  title->SetEnabled(false);  // the menu shows it once it starts

  // START, MORE and EXIT in a column from just under the title: a host that
  // hides MORE closes the gap.
  engine::RectTransform* column = ui::Element(s, "buttons", root, anchor::Centre, {0, -115}, {180, 214});
  column->gameObject().AddComponent<engine::VerticalLayoutGroup>()->spacing = 11;
  engine::Transform* col = &column->transform();
  engine::Button* start = Clicky(ShapedStartButton(s, col, {0, 0}));
  start->onClick.Add([menu] { menu->OnStartClick(); });
  menu->iosMore = &Clicky(ui::PictureButton(s, "more", col, anchor::Centre, {0, 0}, "ui/btn/more",
                                            [menu] { menu->OnMoreClick(); }))->gameObject();
  engine::Button* exit =
      Clicky(ui::PictureButton(s, "exit", col, anchor::Centre, {0, 0}, "ui/btn/blank", [menu] { menu->OnExitClick(); }));
  engine::Text* caption = ui::Label(s, "caption", &exit->transform(), anchor::Centre, {0, 0}, {170, 56}, 26, "EXIT");
  caption->font = res.LoadFont("DejaVuSans-Bold");

  engine::Button* sw = Clicky(
      ui::PictureButton(s, "music", root, anchor::TopRight, {-56, -56}, "ui/btn/music_on", [menu] { menu->OnMusicClick(); }));
  menu->musicButton = sw->gameObject().GetComponent<engine::Image>();

  // The keyboard and the pad start on START; the cog opens the settings, top left across from the music.
  engine::FocusNavigator* focus = AddFocusNavigator(s);
  focus->firstFocus = &start->gameObject();
  SettingsWindow* settings = BuildSettings(s, root, focus);
  SettingsButton(s, root, anchor::TopLeft, {56, -56}, settings);
}

}  // namespace

engine::SceneDefinition MenuScene() { return {"MainMenu", Build, {}}; }

}  // namespace bandbrawl
