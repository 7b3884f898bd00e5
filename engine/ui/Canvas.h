#pragma once
// The root of a user interface drawn over the world: a screen layer in the
// scene's DrawList while enabled. Put it on a root object; its children with
// RectTransforms are the interface.
//
// The canvas covers the screen (engine.screenSize(), pixels, origin
// bottom-left). With ScaleWithScreenHeight the interface is laid out at the
// reference resolution's height and scaled to the screen's height, so
// elements keep their size relative to the screen height; a wider screen
// gives a wider canvas and anchors spread the interface over it.
#include <cstdint>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Graphic;

class Canvas : public Behaviour<Canvas>, public ScreenLayer {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenHeight };
  ScaleMode scaleMode = ScaleMode::ScaleWithScreenHeight;
  /// Design size of the interface, pixels; left at zero, the engine's design
  /// size (EngineOptions::designSize) when the canvas is created.
  Vector2 referenceResolution{};
  /// Scale under ConstantPixelSize.
  float constantScale = 1.0f;
  /// Canvases draw by this order (higher on top, and hit first).
  int order = 0;

  /// Screen pixels per canvas unit.
  float scaleFactor() const;
  /// Places the canvas over the screen and lays out its elements, parents
  /// first. Runs before pointer events and before drawing; call it after
  /// moving things when you need world rectangles at once. One walk, top
  /// down, that also notes what hit tests depend on (see layoutVersion).
  void UpdateLayout();
  /// Enabled graphics on active objects in draw order (bottom first).
  std::vector<Graphic*> GraphicsInDrawOrder() const;
  /// Changes when a layout pass finds anything a hit test depends on changed
  /// since the pass before: the screen, the canvas, the hierarchy, an
  /// object's activity, a component added, removed or enabled, a graphic's
  /// raycastTarget or hitTest, the local placement or rectangle of a graphic
  /// that takes hits or of one of its parents. The pass reads
  /// the transforms' change marks (Transform::MarkChanged): with none under
  /// the canvas it costs a few compares; otherwise it visits only the marked
  /// branches, and the whole tree only after a structural change (which also
  /// collects the graphics again).
  uint64_t layoutVersion() const { return version_; }

  int sortOrder() const override { return order; }
  /** Phase 7: lays out, then draws every graphic in hierarchy order. */
  void DrawScreen(Painter& painter) override;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void DumpFields(FieldWriter& f) const override;

 private:
  void Walk(Transform& t, const RectTransform* rt, Vector2 size, bool active, bool all);
  std::vector<Graphic*> graphics_;  // as of the last pass that collected
  std::vector<uint64_t> seen_, seeing_;
  uint64_t version_ = 0;
  bool collecting_ = false;
  bool targetsMoved_ = false;  // this pass moved a graphic that takes hits
};

/// A root object named `name` with a canvas (and its RectTransform).
Canvas* CreateCanvas(Scene& scene, std::string name, int order = 0);

}  // namespace engine
