#pragma once
// A click handler with a polygon hit area: a click inside the outline of the
// polygon collider plays the tween and shows the background.
//
// The click arrives relative to the screen centre; it is taken back to the
// screen and into the object's local units, where the collider's points live,
// so the outline follows the object's position, scale and turn.
#include <vector>

#include "engine/physics/PolygonCollider2D.h"
#include "engine/scene/Component.h"
#include "engine/tween/TweenComponents.h"
#include "engine/ui/PointerEvents.h"

class UnregularButtonWithCollider : public engine::Behaviour<UnregularButtonWithCollider>,
                                    public engine::IPointerClickHandler {
 public:
  engine::PolygonCollider2D* polygonCollider = nullptr;
  engine::tween::TweenComponent* clickTween = nullptr;
  engine::GameObject* bg = nullptr;

  void Start() override;
  void OnPointerClick(engine::PointerEventData& e) override;
  /// Does `p` (pixels from the screen centre) fall on the outline `polyPoints`?
  bool ContainsPoint(const std::vector<engine::Vector2>& polyPoints, engine::Vector2 p) const;
};
