#pragma once
// Pointer events of the user interface and the interfaces that receive them.
// A component implements the interface of each event it wants; the event
// system delivers an event to the first object, from the one hit up through
// its parents, that has an active and enabled component implementing it
// (every such component on that object gets it). All arrive in phase 3, also
// at time scale 0.
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace engine {

class GameObject;

struct PointerEventData {
  /// -1 for the mouse (the primary pointer without touches), else the finger's id.
  long pointerId = -1;
  /// Screen pixels, origin bottom-left.
  Vector2 position;
  /// Movement since the last frame.
  Vector2 delta;
  /// Where the current press began.
  Vector2 pressPosition;
  /// The object that received the pointer down (or would take the click).
  Ref<GameObject> pointerPress;
  /// The object first hit when the press began, before bubbling.
  Ref<GameObject> rawPointerPress;
  /// The object receiving drag events during this press.
  Ref<GameObject> pointerDrag;
  /// The element the pointer is over (the last enter), or null.
  Ref<GameObject> pointerEnter;
  /// The topmost object hit this frame, or null.
  Ref<GameObject> pointerCurrentRaycast;
  /// A drag began during this press.
  bool dragging = false;
  /// Nothing has ruled out a click yet (a drag does).
  bool eligibleForClick = false;
  /// False lets a drag begin on the first movement (set it in OnInitializePotentialDrag).
  bool useDragThreshold = true;
};

struct IPointerEnterHandler {
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& e) = 0;
};
struct IPointerExitHandler {
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& e) = 0;
};
struct IPointerDownHandler {
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& e) = 0;
};
/// Goes to the object that took the pointer down, wherever the pointer is now.
struct IPointerUpHandler {
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& e) = 0;
};
/// Released over the same object that took the press, with no drag in between.
struct IPointerClickHandler {
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& e) = 0;
};
/// At the press, on the object that will take drag events.
struct IInitializePotentialDragHandler {
  virtual ~IInitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
struct IBeginDragHandler {
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& e) = 0;
};
/// Each frame the pointer moves during a drag (the frame it began included).
struct IDragHandler {
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& e) = 0;
};
/// At release after a drag; e.pointerCurrentRaycast is the drop target.
struct IEndDragHandler {
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& e) = 0;
};

}  // namespace engine
