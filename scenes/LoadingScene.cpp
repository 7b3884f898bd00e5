#include "scenes/LoadingScene.h"
#include "scenes/SceneParts.h"

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "frontend/Loading.h"
#include "scenes/UiBuilder.h"

namespace bandbrawl {
namespace {

namespace anchor = ui::anchor;

void Build(engine::Scene& s) {
  auto& res = s.engine().resources;
  AddMainCamera(s);

  engine::Canvas* canvas = engine::CreateCanvas(s, "UI");
  engine::Transform* root = &canvas->transform();
  ui::Stretched(s, "bg", root)->gameObject().AddComponent<engine::Image>()->sprite = res.LoadSprite("ui/loading/bg");
  engine::Image* back = ui::Picture(s, "barBack", root, anchor::Bottom, {0, 70}, "ui/loading/bar_back");
  engine::Image* fill = ui::Picture(s, "bar", &back->transform(), anchor::Centre, {0, 0}, "ui/loading/bar_fill");
  fill->type = engine::Image::Type::Filled;
  fill->fillMethod = engine::Image::FillMethod::Horizontal;
  fill->fillOrigin = engine::Image::Left;
  fill->SetFillAmount(0);
  // Small under the bar: the background carries the big caption.
  engine::Text* text = ui::Label(s, "loadingText", root, anchor::Bottom, {-170, 36}, {160, 28}, 18, "Loading",
                                 engine::TextAnchor::MiddleLeft);
  text->color = {0.8f, 0.75f, 0.95f, 1};

  auto* loading = s.CreateObject("Loading")->AddComponent<Loading>();
  loading->processBar = fill;
  loading->loadingText = text;
}

}  // namespace

engine::SceneDefinition LoadingScene() { return {"Loading", Build, {}}; }

}  // namespace bandbrawl
