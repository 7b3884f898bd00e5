#pragma once
// A speech box that pages through texts with a speaker picture, one page
// per tap, and lets the fight run when it closes. Nothing in the game opens
// a chat yet; a story scene would call Show.
#include <string>
#include <vector>

#include "engine/resources/Resources.h"
#include "engine/scene/Component.h"
#include "engine/tween/TweenComponents.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class ChatSystem : public engine::Behaviour<ChatSystem> {
 public:
  static inline ChatSystem* share = nullptr;
  static void Requires(engine::Requirements& r) {
    r("tween", &ChatSystem::tween)("contents", &ChatSystem::contents)("icons", &ChatSystem::icons)
        ("image_icons", &ChatSystem::image_icons);
  }

  /// On the box's own object: forward shows it, backward hides it.
  engine::tween::TweenComponent* tween = nullptr;
  /// The child "content".
  engine::Text* contents = nullptr;
  /// The child "icon".
  engine::Image* icons = nullptr;
  bool isChat = false;
  /// The pages of the open chat.
  std::vector<std::string> mContents;
  /// The next page to show.
  int index = 0;
  /// Speaker pictures (scene data).
  std::vector<const engine::Sprite*> image_icons;
  int curIconIndex = 0;

  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  void DumpFields(engine::FieldWriter& f) const override;

  /// Opens a chat of `str` pages spoken by `image_icons[i]`; nothing while one is open.
  void Show(const std::vector<std::string>& str, int i);
  /// The next page, or closes after the last.
  void UpdateShow();
  void Hide();
};
