#pragma once
// The revive window shown after the hero's first death: asks the host for a
// video advert, counts down while it loads and shows the outcome (watched,
// dismissed, or not loaded in time) with its own title and buttons.
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

class ShowVedioWindow : public engine::Behaviour<ShowVedioWindow> {
 public:
  static inline ShowVedioWindow* share = nullptr;
  static void BindMethods(engine::MethodTable<ShowVedioWindow>& m);
  static void Requires(engine::Requirements& r) {
    r("count_text", &ShowVedioWindow::count_text)("title_text", &ShowVedioWindow::title_text)
        ("btns", &ShowVedioWindow::btns);
  }

  /// The advert has loaded (or the test answer is on its way): the countdown stops.
  bool isLoadVedioSeccess = false;
  /// A request is under way; OnOkClick does nothing meanwhile.
  bool isClick = false;
  engine::Text* count_text = nullptr;
  engine::Text* title_text = nullptr;
  int count = 5;
  /// 0, 1: watch and give up (shown at first); 2: revive; 3: back to the menu
  /// after a failed load; 4, 5: try again and give up after a dismissed advert.
  std::vector<engine::GameObject*> btns;
  /// Kept for the scene; nothing uses it.
  engine::GameObject* btn_relive_ok = nullptr;
  std::string title_defaul = "Watching Video Ads can revive";
  std::string title_loading = "Loading Video\u2026\u2026";
  std::string title_loading_fail = "Sorry , Video Ads Loading Failed . Go to Menu!";
  std::string title_seccess = "Video Ad completed.You Can Revive Now!";
  std::string title_fail = "Video Ads Dismissed, You Can't Revive,Try Again?";

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void DumpFields(engine::FieldWriter& f) const override;

  /// The watch (and try-again) buttons: asks the host for an advert.
  void OnOkClick();
  /// The give-up buttons: back to the main menu.
  void OnNoClick();
  /// One tick of the countdown, scheduled by name each second.
  void OnCount();
  /// From the host: the advert has loaded; any key.
  void LoadVedioSeccessFromJava(std::string key);
  /// From the host: "true" the advert was watched, "false" it was dismissed.
  void ReliveFromJava(std::string key);
  /// Test mode's stand-in for the host: the advert was watched.
  void OnMoniJava();

 private:
  void ShowButton(size_t i, bool on);
  void SetTitle(const std::string& t);
  void SetCountVisible(bool on);
};
