/*
 * Lets a dropped potion be picked up by the hero after a short rest. Awake finds the trigger,
 * Start switches it off and schedules AddCollider, and the first contact with the hero then runs
 * the whole pick-up. Awake has to come first, because Start uses the collider without a null test.
 */
#include "hero/Drug.h"

#include "battle/GameManager2D.h"
#include "core/Tags.h"
#include "core/TweenType.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "hero/Tips.h"
#include "knapsack/PackWindow.h"

// Invoke in Start finds AddCollider by this name, so the two strings must match.
void Drug::BindMethods(engine::MethodTable<Drug>& m) { m.Add("AddCollider", &Drug::AddCollider); }

void Drug::Requires(engine::Requirements& r) {
  r("sound", &Drug::sound)("collider2D", &Drug::collider2D)("PackWindow::share()", &PackWindow::share);
}

void Drug::Awake() { collider2D = GetComponent<engine::BoxCollider2D>(); }

void Drug::Start() {
  if (auto* sr = GetComponent<engine::SpriteRenderer>()) _sprite = sr->sprite;
  collider2D->SetEnabled(false);
  Invoke("AddCollider", kRestSeconds);
}

void Drug::AddCollider() {
  collider2D->SetEnabled(true);
}

void Drug::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!other.CompareTag(Tags::Hero)) return;
  // Collected once: a second contact in the same step finds the collider gone.
  collider2D->SetEnabled(false);
  const engine::Vector3 p = transform().position();
  // Without a shop button on the scene the icon is given no target transform.
  engine::GameObject* button = scene().Find("btn_Shop");
  Tips::DrawImage(scene(), _sprite, {p.x, p.y}, TweenType::ToTarget, button ? &button->transform() : nullptr);
  const bool stored = PackWindow::share()->PickItem(id, 1);
  if (!stored) Tips::DrawTextForHero(scene(), "Pack full", {p.x, p.y + 1.2f}, TweenType::ToUp, {1, 0.8f, 0.3f, 1});
  if (pickEffect) Instantiate(*pickEffect, p, {});
  engine::Transform* parent = transform().parent();
  // The potion sits on a child of the drop, so the parent goes with it; a potion with no parent
  // removes only itself.
  Destroy(parent ? &parent->gameObject() : &gameObject());
  GameManager2D::PlaySound(sound);
}

void Drug::DumpFields(engine::FieldWriter& f) const {
  f("id", id);
  f("collectable", collider2D && collider2D->enabled());
}
