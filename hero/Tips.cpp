/*
 * Turns a world point and a text or sprite into an interface object. The three Draw calls share
 * one path: Spawn copies a template under the interface, ToTween sets up the motion and the
 * delayed destruction, the content is filled in, and Place sets the position last. A missing
 * interface root, camera or RectTransform throws, while a missing Text or Image just leaves the
 * content unset.
 */
#include "hero/Tips.h"

#include <cmath>
#include <stdexcept>

#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {
// Tips float with the world's bars, under the HUD and the panels; a scene
// without the bars' layer puts them on the interface's root.
engine::GameObject* Spawn(engine::Scene& scene, const char* templatePath) {
  engine::GameObject* layer = scene.FindByPath("UI/BarManager");
  if (!layer) layer = scene.Find("UI");
  if (!layer) throw std::runtime_error("the scene has no \"UI\" object for tips");
  const engine::Template& t = scene.engine().resources.LoadTemplate(templatePath);
  engine::GameObject* tip = scene.Instantiate(t);
  // False keeps the template's local values instead of preserving its world placement under the
  // new parent.
  tip->transform().SetParent(&layer->transform(), false);
  return tip;
}

// World units between two tips born at one spot.
constexpr float kSpread = 0.9f;

void Place(engine::Scene& scene, engine::GameObject& tip, engine::Vector2 pos) {
  engine::Camera* cam = engine::Camera::main(scene);
  if (!cam) throw std::runtime_error("no main camera to place a tip");
  engine::Vector3 p = cam->WorldToScreenPoint({pos.x, pos.y, 0});
  // Numbers of a quick combo would land on each other: each new one steps
  // up and aside past the young tips already near its spot.
  const float step = kSpread * 0.5f * cam->pixelsPerUnit();
  int near = 0;
  if (engine::Transform* parent = tip.transform().parent())
    for (engine::Transform* other : parent->children()) {
      // The layer holds other objects too, so only children with a Text count as tips; picture
      // tips are therefore passed over.
      if (other == &tip.transform() || !other->gameObject().GetComponent<engine::Text>()) continue;
      const engine::Vector3 q = other->position();
      // The height checked grows with each tip found, so a stack that has already climbed is still
      // counted.
      if (std::fabs(q.x - p.x) < 1.5f * step && std::fabs(q.y - p.y) < 2.5f * step * (near + 1)) ++near;
    }
  p.x += (near % 2 ? 1.0f : -1.0f) * step * 0.5f * static_cast<float>(near > 0);
  p.y += step * static_cast<float>(near);
  tip.transform().SetPosition({p.x, p.y, 0});
}

engine::RectTransform& RectOf(engine::GameObject& tip) {
  auto* rect = tip.GetComponent<engine::RectTransform>();
  if (!rect) throw std::runtime_error("tip template \"" + tip.name + "\" has no RectTransform");
  return *rect;
}
}  // namespace

void Tips::ToTween(engine::RectTransform& rect, TweenType type, engine::Transform* target) {
  using namespace engine::tween;
  engine::Transform& t = rect.transform();
  engine::GameObject& o = rect.gameObject();
  switch (type) {
    case TweenType::ToScale:
      // Starting from nothing makes the tip pop up; it is full size after 0.3 s and stays so for
      // the remaining 0.5 s of its life.
      t.SetLocalScale({0, 0, 0});
      DOScale(t, 1.1f, 0.3f);
      break;
    case TweenType::ToUp: {
      // The tip is destroyed after 0.8 s, before the 2 s climb and the 1 s fade end, so these
      // durations set the pace rather than a final state.
      DOLocalMoveY(t, rect.engine().screenSize().y - 50, 2.0f);
      if (auto* text = o.GetComponent<engine::Text>())
        DOFade(*text, 0, 1.0f);
      else if (auto* image = o.GetComponent<engine::Image>())
        DOFade(*image, 0, 1.0f);
      break;
    }
    case TweenType::ToJump:
      // The 0.8 s matches kLifetime, so the hop fills the tip's whole life.
      DOLocalJump(t, {0, 1, 0}, 0.5f, 1, 0.8f, true).SetEase(Ease::Linear);
      break;
    case TweenType::ToTarget:
      if (!target) return;  // no motion and the tip stays
      // True keeps the tip's world placement while the parent changes; local zero is then the
      // target's own position.
      t.SetParent(target, true);
      DOLocalMove(t, {0, 0, 0}, 0.5f);
      DOScale(t, 0.8f, 0.5f);
      break;
    default:
      return;
  }
  rect.Destroy(&o, kLifetime);
}

engine::GameObject* Tips::DrawText(engine::Scene& scene, const std::string& str, engine::Vector2 pos, TweenType type) {
  engine::GameObject* tip = Spawn(scene, "Prefabs/tips");
  // No target is passed, so ToTarget would leave this tip without motion or a timed end.
  ToTween(RectOf(*tip), type);
  if (auto* text = tip->GetComponent<engine::Text>()) text->text = str;
  Place(scene, *tip, pos);
  return tip;
}

engine::GameObject* Tips::DrawTextForHero(engine::Scene& scene, const std::string& str, engine::Vector2 pos,
                                          TweenType type, engine::Color color) {
  engine::GameObject* tip = Spawn(scene, "Prefabs/tips_hero");
  ToTween(RectOf(*tip), type);
  if (auto* text = tip->GetComponent<engine::Text>()) {
    text->text = str;
    text->color = color;
  }
  Place(scene, *tip, pos);
  return tip;
}

engine::GameObject* Tips::DrawImage(engine::Scene& scene, const engine::Sprite* sprite, engine::Vector2 pos,
                                    TweenType type, engine::Transform* target) {
  engine::GameObject* tip = Spawn(scene, "Prefabs/tips_image");
  // This may move the tip under the target, so Place then looks for neighbours among the target's
  // children.
  ToTween(RectOf(*tip), type, target);
  if (auto* image = tip->GetComponent<engine::Image>()) image->sprite = sprite;
  Place(scene, *tip, pos);
  return tip;
}
