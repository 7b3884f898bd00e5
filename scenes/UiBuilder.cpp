/*
 * Builds pieces of interface by creating UI objects under a given parent, placing them, and adding
 * the components that draw them or answer clicks. Element and Stretched do the placing, and the
 * larger helpers start from one of them: Picture and Label from Element, Backdrop from Stretched,
 * PictureButton from Picture. Focus and PopIn work on an object that already exists and add a
 * component to it.
 */
#include "scenes/UiBuilder.h"

#include "engine/ui/Focusable.h"
#include "frontend/CoverFit.h"

namespace bandbrawl::ui {

engine::RectTransform* Element(engine::Scene& s, const std::string& name, engine::Transform* parent,
                               engine::Vector2 at, engine::Vector2 pos, engine::Vector2 size) {
  engine::RectTransform* rt = engine::CreateUIObject(s, name, parent);
  // Both anchors sit on the same point, so the element keeps `size` whatever the size of its
  // parent.
  rt->SetAnchorMin(at);
  rt->SetAnchorMax(at);
  rt->SetSize(size);
  rt->SetAnchoredPosition(pos);
  return rt;
}

engine::Image* Backdrop(engine::Scene& s, const std::string& name, engine::Transform* parent, const std::string& spritePath) {
  engine::RectTransform* rt = Stretched(s, name, parent);
  auto* image = rt->gameObject().AddComponent<engine::Image>();
  image->sprite = s.engine().resources.LoadSprite(spritePath);
  auto* fit = rt->gameObject().AddComponent<CoverFit>();
  // The size goes in before Fit() is called; when no sprite was loaded, the component keeps the
  // size it started with.
  if (image->sprite) fit->size = {image->sprite->rect.width, image->sprite->rect.height};
  fit->Fit();
  return image;
}

engine::RectTransform* Stretched(engine::Scene& s, const std::string& name, engine::Transform* parent) {
  engine::RectTransform* rt = engine::CreateUIObject(s, name, parent);
  rt->SetAnchorMin({0, 0});
  rt->SetAnchorMax({1, 1});
  // The anchors are at opposite corners, so this is a difference from the parent's size: zero
  // means exactly as large.
  rt->SetSizeDelta({0, 0});
  rt->SetAnchoredPosition({0, 0});
  return rt;
}

engine::Image* Picture(engine::Scene& s, const std::string& name, engine::Transform* parent, engine::Vector2 at,
                       engine::Vector2 pos, const std::string& spritePath) {
  const engine::Sprite* sprite = s.engine().resources.LoadSprite(spritePath);
  engine::RectTransform* rt = Element(s, name, parent, at, pos, {sprite->rect.width, sprite->rect.height});
  auto* image = rt->gameObject().AddComponent<engine::Image>();
  image->sprite = sprite;
  return image;
}

engine::Text* Label(engine::Scene& s, const std::string& name, engine::Transform* parent, engine::Vector2 at,
                    engine::Vector2 pos, engine::Vector2 box, int fontSize, const std::string& text,
                    engine::TextAnchor align) {
  engine::RectTransform* rt = Element(s, name, parent, at, pos, box);
  auto* t = rt->gameObject().AddComponent<engine::Text>();
  t->fontSize = fontSize;
  t->text = text;
  t->alignment = align;
  return t;
}

engine::Button* PictureButton(engine::Scene& s, const std::string& name, engine::Transform* parent, engine::Vector2 at,
                              engine::Vector2 pos, const std::string& spritePath, std::function<void()> onClick) {
  engine::Image* image = Picture(s, name, parent, at, pos, spritePath);
  auto* button = image->gameObject().AddComponent<engine::Button>();
  button->onClick.Add(std::move(onClick));
  return button;
}

engine::Button* Focus(engine::Button* b) {
  // Looked up first, so that a second call on the same button adds no second Focusable.
  if (!b->gameObject().GetComponent<engine::Focusable>()) b->gameObject().AddComponent<engine::Focusable>();
  return b;
}

engine::tween::TweenScale* PopIn(engine::GameObject& o, engine::Vector3 from, engine::Vector3 to, float duration,
                                 bool onGameTime) {
  auto* pop = o.AddComponent<engine::tween::TweenScale>();
  pop->from = from;
  pop->to = to;
  pop->duration = duration;
  pop->ease = engine::tween::Ease::OutBack;
  // The inverse of the parameter: a tween on game time must not ignore the time scale.
  pop->ignoreTimeScale = !onGameTime;
  pop->SetEnabled(false);
  return pop;
}

}  // namespace bandbrawl::ui
