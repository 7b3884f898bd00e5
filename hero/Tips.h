#pragma once
// Floating tips over the battle: damage numbers, "Miss", healing, picked-up
// potions. Each is made from a template under the scene's "UI" object,
// placed where the main camera sees a world point, and plays one motion.
#include <string>

#include "core/TweenType.h"
#include "engine/math/Vector.h"

namespace engine {
class Scene;
class Transform;
class RectTransform;
struct Sprite;
class GameObject;
}  // namespace engine

class Tips {
 public:
  Tips() = delete;
  /// An enemy's or boss's damage number ("Prefabs/tips").
  static engine::GameObject* DrawText(engine::Scene& scene, const std::string& str, engine::Vector2 pos, TweenType type);
  /// The hero's numbers, "Miss" and healing ("Prefabs/tips_hero"), in `color` (red when left out).
  static engine::GameObject* DrawTextForHero(engine::Scene& scene, const std::string& str, engine::Vector2 pos,
                                             TweenType type, engine::Color color = {1, 0, 0, 1});
  /// A picture ("Prefabs/tips_image"); with ToTarget and a target it flies into the target.
  static engine::GameObject* DrawImage(engine::Scene& scene, const engine::Sprite* sprite, engine::Vector2 pos,
                                       TweenType type, engine::Transform* target = nullptr);
  /// Starts the motion on a tip (it runs from wherever the tip is placed next).
  static void ToTween(engine::RectTransform& rect, TweenType type, engine::Transform* target = nullptr);

  /// How long a tip lives (every motion but a ToTarget without target).
  static constexpr float kLifetime = 0.8f;
};
