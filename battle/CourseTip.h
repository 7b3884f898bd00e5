#pragma once
// One instruction box of the tutorial, kept beside the control it talks
// about and never over it, with its arrow between the two pointing at the
// control. The control is looked up every frame: the layout moves with the
// window's shape, and some steps point at one control and then another (the
// buy button, then the notice it raises). With no control on screen the box
// waits at the top of the screen without an arrow.
#include <functional>
#include <string>
#include <vector>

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
  /// What a box keeps clear of, in screen rectangles, best first: what it
  /// and its arrow leave in sight (the hero the player is told to walk),
  /// then the other controls, which the arrow keeps off (it would seem to
  /// point at them) and the box too where it can.
  struct Avoid {
    std::vector<engine::Rect> sight;
    std::vector<engine::Rect> controls;
  };
  /// Fills what to keep clear of for the box pointing at `control` now.
  std::function<void(const engine::GameObject* control, Avoid& avoid)> keepClear;
  /// Screen pixels between the box, the arrow and the control, per canvas unit.
  float gap = 6;
  /// Screen edge kept free, per canvas unit.
  float margin = 6;
  /// How far the arrow bobs toward the control and back, per canvas unit.
  static constexpr float kBob = 3;

  /// Where the box went last frame.
  Side side() const { return side_; }

  void Update() override;
  void DumpFields(engine::FieldWriter& f) const override;

  /// Is the object shown on the screen now (active, and not shrunk away by a closed window)?
  static bool OnScreen(const engine::GameObject* o, engine::Vector2 screen);

  /// Where a box of `box` size goes beside `control` inside `screen`, the
  /// arrow (`arrow`: across, along) between them `gap` from each: of above,
  /// below, left and right, with the box slid sideways or moved on past what
  /// it should leave in sight, the place that keeps best clear of `avoid`
  /// (in its order), the nearest and first of those; its centre in `centre`.
  /// None when nothing fits.
  static Side Place(engine::Rect control, engine::Vector2 box, engine::Vector2 screen, engine::Vector2 arrow, float gap,
                    float margin, engine::Vector2& centre, const Avoid* avoid = nullptr);
  /// Where the arrow lies (across, along as given) for a box at `box` on `side` of `control`.
  static engine::Rect ArrowRect(Side side, engine::Rect control, engine::Rect box, engine::Vector2 arrow, float gap);

 private:
  void PlaceArrow(engine::Rect control, engine::Rect box, float unit);
  Side side_ = Side::None;
};
