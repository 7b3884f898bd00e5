/*
 * Walks the children in order while y holds the top edge of the next row, measured from the
 * element's centre.
 */
#include "engine/ui/VerticalLayoutGroup.h"

#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void VerticalLayoutGroup::Arrange() {
  const RectTransform* self = FirstRect(gameObject());
  if (!self) return;
  float y = self->size().y * 0.5f - paddingTop;  // from the centre, where the rows are anchored
  const Transform& t = transform();
  for (int i = 0; i < t.childCount(); ++i) {
    Transform* child = t.GetChild(i);
    if (!child->gameObject().activeSelf()) continue;
    RectTransform* row = FirstRect(child->gameObject());
    if (!row) continue;
    const float h = row->size().y * child->localScale().y;
    // Skipped before the spacing is added, so a collapsed row leaves no gap either.
    if (h <= 0) continue;
    row->SetAnchorMin({0.5f, 0.5f});
    row->SetAnchorMax({0.5f, 0.5f});
    // The position places the row's pivot: with y = 100, h = 40 and a pivot at 0.5 it is 80, and
    // the next row starts at 60 minus the spacing.
    row->SetAnchoredPosition({0, y - (1 - row->pivot().y) * h});
    y -= h + spacing;
  }
}

void VerticalLayoutGroup::DumpFields(FieldWriter& f) const {
  f("spacing", spacing);
  f("paddingTop", paddingTop);
}

}  // namespace engine
