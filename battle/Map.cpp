/*
 * Colours the sprites of the direct children and keeps one coroutine at a time that turns them
 * white again.
 */
#include "battle/Map.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"

void Map::Awake() { share = this; }

void Map::OnDestroy() {
  // A newer map may already have taken share in its Awake; that pointer must survive this one's
  // end.
  if (share == this) share = nullptr;
}

void Map::Tint(engine::Color c) {
  shown_ = c;
  for (engine::Transform* tile : transform().children())
    if (auto* sr = tile->gameObject().GetComponent<engine::SpriteRenderer>()) sr->color = c;
}

void Map::SetBgColor(engine::Color c) {
  Tint(c);
  StopCoroutine(restoring_);
  restoring_ = StartCoroutine(Restore());
}

engine::Routine Map::Restore() {
  co_await engine::WaitForSeconds{2.0f};
  Tint(engine::Color::white());
}

void Map::DumpFields(engine::FieldWriter& f) const {
  f("tiles", transform().childCount());
  f("color", shown_);
}
