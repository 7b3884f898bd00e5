#pragma once
// A pressable control: raises onClick when a press is released over it, tints
// its graphic while pressed. Put it on an object with an Image (the hit area).
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Button : public Behaviour<Button>,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerEnterHandler,
               public IPointerExitHandler,
               public IPointerClickHandler {
 public:
  /// Raised in phase 3 on a click (also at time scale 0).
  EventList<> onClick;
  /// False: no clicks, and the graphic shows disabledColor.
  bool interactable = true;
  /// The graphic tinted; null means the Graphic on this object.
  Ref<Graphic> targetGraphic;
  Color normalColor = Color::white();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  /// Held down with the pointer still over it.
  bool pressed() const { return down_ && inside_; }

  void Awake() override;
  void Update() override { ApplyTint(); }
  void OnDisable() override;
  void OnPointerDown(PointerEventData&) override;
  void OnPointerUp(PointerEventData&) override;
  void OnPointerEnter(PointerEventData&) override;
  void OnPointerExit(PointerEventData&) override;
  void OnPointerClick(PointerEventData&) override;
  void DumpFields(FieldWriter& f) const override;

 private:
  void ApplyTint();
  bool down_ = false, inside_ = false;
};

/// Scene wiring for pointer events: handler lists per event, for controls
/// that act on press and release rather than on click ("+" buttons that
/// repeat while held, buttons that silence the joystick).
class EventTrigger : public Behaviour<EventTrigger>,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerClickHandler {
 public:
  EventList<PointerEventData&> onPointerDown, onPointerUp, onPointerEnter, onPointerExit, onPointerClick;
  void OnPointerDown(PointerEventData& e) override { onPointerDown.Invoke(e); }
  void OnPointerUp(PointerEventData& e) override { onPointerUp.Invoke(e); }
  void OnPointerEnter(PointerEventData& e) override { onPointerEnter.Invoke(e); }
  void OnPointerExit(PointerEventData& e) override { onPointerExit.Invoke(e); }
  void OnPointerClick(PointerEventData& e) override { onPointerClick.Invoke(e); }
};

}  // namespace engine
