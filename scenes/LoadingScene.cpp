/*
 * Builds the loading screen: a backdrop, a progress bar and a caption. The bar and the caption are
 * created first and then handed to a Loading component on an object of its own, which is given no
 * other part of the screen.
 */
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
  ui::Backdrop(s, "bg", root, "ui/loading/bg");
  engine::Image* back = ui::Picture(s, "barBack", root, anchor::Bottom, {0, 70}, "ui/loading/bar_back");
  // A child of the bar's back and centred on it, so moving the back moves both.
  engine::Image* fill = ui::Picture(s, "bar", &back->transform(), anchor::Centre, {0, 0}, "ui/loading/bar_fill");
  fill->type = engine::Image::Type::Filled;
  fill->fillMethod = engine::Image::FillMethod::Horizontal;
  fill->fillOrigin = engine::Image::Left;
  // A filled image shows just this share of itself, measured from the left edge, so at 0 the bar
  // starts empty.
  fill->SetFillAmount(0);
  // The one caption, over the bar; its dots count up.
  engine::Text* text = ui::Label(s, "loadingText", root, anchor::Bottom, {-70, 120}, {220, 44}, 30, "Loading",
                                 engine::TextAnchor::MiddleLeft);
  text->font = res.LoadFont("DejaVuSans-Bold");
  text->outline = 2;

  auto* loading = s.CreateObject("Loading")->AddComponent<Loading>();
  loading->processBar = fill;
  loading->loadingText = text;
}

}  // namespace

engine::SceneDefinition LoadingScene() { return {"Loading", Build, {}}; }

}  // namespace bandbrawl
