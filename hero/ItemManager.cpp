/*
 * Creates item drops from a list of templates, by index or at random, and registers itself as the
 * shared instance.
 */
#include "hero/ItemManager.h"

#include "core/GameSetting.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "hero/Hero2D.h"

// Update uses Hero2D::share without a null check, so it is required here.
void ItemManager::Requires(engine::Requirements& r) { r("items", &ItemManager::items)("Hero2D::share", &Hero2D::share); }

void ItemManager::Awake() { share = this; }

void ItemManager::OnDestroy() {
  if (share == this) share = nullptr;
}

// A bad index logs a warning and returns nullptr, so callers must expect null.
engine::GameObject* ItemManager::SpwanItem(engine::Vector3 pos, int i) {
  if (i < 0 || static_cast<size_t>(i) >= items.size()) {
    engine::Log::Warning("no drop template " + std::to_string(i) + "; nothing drops");
    return nullptr;
  }
  return Instantiate(*items[static_cast<size_t>(i)], pos, {});
}

engine::GameObject* ItemManager::SpawnRandomItem(engine::Vector3 pos) {
  // With no templates, any index fails SpwanItem's range check.
  return SpwanItem(pos, random().Range(0, static_cast<int>(items.size())));
}

void ItemManager::Update() {
  // Development key: a big health potion at the hero's feet.
  if (GameSetting::isDev && input().GetKeyDown(engine::Key::T)) SpwanItem(Hero2D::share->transform().position(), 2);
}
