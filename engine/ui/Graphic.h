#pragma once
// Something a canvas draws and the event system can hit: the base of Image
// and Text. Graphics draw in hierarchy order within their canvas (parents
// before children, siblings in sibling order), so later ones are on top and
// win pointer hits.
#include <functional>
#include <string>
#include <typeinfo>

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Painter;
class Canvas;

/// A component on the same object as a graphic may veto hits on it
/// (an item being dragged lets the drop target under the finger be found).
class IRaycastFilter {
 public:
  virtual ~IRaycastFilter() = default;
  /** Asked during raycasts (phase 3, or a game call) after the rectangle test passed. */
  virtual bool IsRaycastLocationValid(Vector2 screenPoint) const = 0;
};

class Graphic : public Component {
 public:
  /// Multiplies the picture or the glyphs; tweens fade it.
  Color color = Color::white();
  /// Multiplied into color by controls (a button's pressed tint); not for game code.
  Color tint = Color::white();
  /// Takes part in pointer hits.
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool on);
  /// Custom hit area: after the rectangle test a hit also needs this to say
  /// yes (polygon buttons). Takes screen pixels.
  const std::function<bool(Vector2 screenPoint)>& hitTest() const { return hitTest_; }
  void SetHitTest(std::function<bool(Vector2 screenPoint)> test);

  /// Adds a RectTransform to the object if it has none.
  void Awake() override;
  RectTransform& rectTransform() const;
  /// color × tint.
  Color drawColor() const;

  /// Would a pointer at this screen point hit the graphic? Active, enabled,
  /// a raycast target, inside the rectangle, and every filter agreeing.
  bool Raycast(Vector2 screenPoint) const;
  /// Raycast that also says whether code beyond the rectangle test was asked
  /// (hitTest or a filter), whose answer may change without the layout changing.
  bool Raycast(Vector2 screenPoint, bool& askedCode) const;

  /** Draws through the painter, in screen pixels; called by the canvas (phase 7). */
  virtual void Draw(Painter& painter) = 0;

 protected:
  bool raycastTarget_ = true;  // a subclass's default, before the object exists

 private:
  std::function<bool(Vector2 screenPoint)> hitTest_;
};

}  // namespace engine
