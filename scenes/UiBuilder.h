#pragma once
// Small helpers for building interfaces in code, the way an editor would lay
// them out: an element anchored at a point of its parent, offset in design
// pixels, showing a sprite at its own size.
#include <functional>
#include <string>

#include "engine/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenComponents.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace bandbrawl::ui {

/// Anchors of a parent's rectangle, (0,0) bottom-left to (1,1) top-right.
namespace anchor {
constexpr engine::Vector2 TopLeft{0, 1}, Top{0.5f, 1}, TopRight{1, 1}, Left{0, 0.5f}, Centre{0.5f, 0.5f},
    Right{1, 0.5f}, BottomLeft{0, 0}, Bottom{0.5f, 0}, BottomRight{1, 0};
}

/// An empty element anchored at `at`, offset by `pos`, of `size`.
engine::RectTransform* Element(engine::Scene& s, const std::string& name, engine::Transform* parent,
                               engine::Vector2 at, engine::Vector2 pos, engine::Vector2 size);
/// An element stretched over the whole parent.
engine::RectTransform* Stretched(engine::Scene& s, const std::string& name, engine::Transform* parent);
/// A full-screen backdrop of `spritePath` that keeps its shape and covers the parent.
engine::Image* Backdrop(engine::Scene& s, const std::string& name, engine::Transform* parent, const std::string& spritePath);
/// An image of `spritePath` at its own size.
engine::Image* Picture(engine::Scene& s, const std::string& name, engine::Transform* parent, engine::Vector2 at,
                       engine::Vector2 pos, const std::string& spritePath);
/// A text of `size` pixels, white with the given alignment.
engine::Text* Label(engine::Scene& s, const std::string& name, engine::Transform* parent, engine::Vector2 at,
                    engine::Vector2 pos, engine::Vector2 box, int fontSize, const std::string& text,
                    engine::TextAnchor align = engine::TextAnchor::MiddleCenter);

/// A scale tween on `o` that pops it from `from` to `to` with a small overshoot,
/// left disabled for whoever shows it; `onGameTime` makes it stand still with the fight.
engine::tween::TweenScale* PopIn(engine::GameObject& o, engine::Vector3 from, engine::Vector3 to, float duration,
                                 bool onGameTime);

/// Lets the keyboard's and the pad's focus land on `b` (engine::Focusable).
engine::Button* Focus(engine::Button* b);

/// A picture that is a button calling `onClick`.
engine::Button* PictureButton(engine::Scene& s, const std::string& name, engine::Transform* parent, engine::Vector2 at,
                              engine::Vector2 pos, const std::string& spritePath, std::function<void()> onClick);

}  // namespace bandbrawl::ui
