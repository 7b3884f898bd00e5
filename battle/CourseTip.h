#pragma once
// One instruction box of the tutorial, kept beside the control it talks
// about and never over it, with its arrow between the two pointing at the
// control. The control is looked up every frame: the layout moves with the
// window's shape, and some steps point at one control and then another (the
// buy button, then the notice it raises). With no control on screen the box
// waits at the top of the screen without an arrow.
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class CourseTip : public engine::Behaviour<CourseTip> {
 public:
  enum class Side { None, Above, Below, Left, Right };

  /// The control the box points at now, or nullptr.
  std::function<engine::GameObject*()> target;
  /// The arrow (drawn pointing down at rest), a child of the box.
  engine::Ref<engine::RectTransform> arrow;
  /// The box's words, and, for a box that points at one control and then
  /// another, the words for the control pointed at now (empty: keep them).
  engine::Ref<engine::Text> text;
  std::function<std::string(const engine::GameObject* control)> say;
  /// What the box should leave in sight when a side allows it (the hero the
  /// player is told to walk): false when there is nothing to keep clear.
  std::function<bool(engine::Rect& screenRect)> keepClear;
  /// Screen pixels between the box, the arrow and the control, per canvas unit.
  float gap = 6;
  /// Screen edge kept free, per canvas unit.
  float margin = 6;

  /// Where the box went last frame.
  Side side() const { return side_; }

  void Update() override;
  void DumpFields(engine::FieldWriter& f) const override;

  /// Is the object shown on the screen now (active, and not shrunk away by a closed window)?
  static bool OnScreen(const engine::GameObject* o, engine::Vector2 screen);

  /// Where a box of `box` size goes beside `control` inside `screen`: the
  /// first of above, below, left and right that fits with room `reach` for
  /// the arrow and leaves `clear` uncovered, else the first that fits; its
  /// centre in `centre`. None when nothing fits.
  static Side Place(engine::Rect control, engine::Vector2 box, engine::Vector2 screen, float reach, float margin,
                    engine::Vector2& centre, const engine::Rect* clear = nullptr);

 private:
  void PlaceArrow(engine::Rect control, engine::Rect box, float unit);
  Side side_ = Side::None;
};
