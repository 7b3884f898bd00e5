/*
 * Each tap turns a page: Show stores the pages and draws the first, Update asks for the next on a
 * frame with a press, and UpdateShow closes the box once index is past the last page. Hide rewinds
 * index for the next chat and sets the global isGame flag, whatever it was before.
 */
#include "battle/ChatSystem.h"

#include "core/GameSetting.h"
#include "engine/input/Input.h"
#include "engine/scene/Fields.h"

void ChatSystem::Awake() {
  share = this;
  tween = gameObject().GetComponent<engine::tween::TweenComponent>();
  if (engine::Transform* t = transform().Find("content")) contents = t->gameObject().GetComponent<engine::Text>();
  if (engine::Transform* t = transform().Find("icon")) icons = t->gameObject().GetComponent<engine::Image>();
}

void ChatSystem::OnDestroy() {
  if (share == this) share = nullptr;
}

void ChatSystem::Update() {
  if (!isChat) return;
  bool down = input().pointerDown();
  for (const engine::Touch& t : input().touches()) down = down || t.phase == engine::TouchPhase::Began;
  if (down) UpdateShow();
}

void ChatSystem::Show(const std::vector<std::string>& str, int i) {
  if (isChat) return;
  tween->PlayForward();
  mContents = str;
  isChat = true;
  UpdateShow();
  // The first page keeps the previous speaker's picture; the later ones show this one.
  curIconIndex = i;
}

void ChatSystem::UpdateShow() {
  // With two pages, index is 1 after opening and 2 after the first tap, so the second tap closes.
  // An empty list closes at once, inside Show.
  if (index >= static_cast<int>(mContents.size())) {
    Hide();
    return;
  }
  contents->text = mContents[static_cast<size_t>(index)];
  if (curIconIndex >= 0 && curIconIndex < static_cast<int>(image_icons.size()))
    icons->sprite = image_icons[static_cast<size_t>(curIconIndex)];
  index += 1;
}

void ChatSystem::Hide() {
  tween->PlayReverse();
  GameSetting::isGame = true;
  index = 0;
  isChat = false;
}

void ChatSystem::DumpFields(engine::FieldWriter& f) const {
  f("isChat", isChat);
  f("index", index);
  f("pages", static_cast<int>(mContents.size()));
  f("curIconIndex", curIconIndex);
}
