/*
 * Runs the revive request from button clicks, a tick that reschedules itself by name, and answers
 * from the host. OnOkClick starts a request, OnCount ends it in failure unless the loaded flag
 * stops the ticks first, and ReliveFromJava shows the outcome.
 */
#include "battle/ShowVedioWindow.h"

#include "battle/MessageToJava.h"
#include "core/GameSetting.h"
#include "engine/Engine.h"
#include "engine/scene/Fields.h"
#include "engine/core/Random.h"

void ShowVedioWindow::BindMethods(engine::MethodTable<ShowVedioWindow>& m) {
  m.Add("OnCount", &ShowVedioWindow::OnCount);
  m.Add("OnMoniJava", &ShowVedioWindow::OnMoniJava);
  m.Add("OnOkClick", &ShowVedioWindow::OnOkClick);
  m.Add("OnNoClick", &ShowVedioWindow::OnNoClick);
  m.Add("LoadVedioSeccessFromJava", &ShowVedioWindow::LoadVedioSeccessFromJava);
  m.Add("ReliveFromJava", &ShowVedioWindow::ReliveFromJava);
}

void ShowVedioWindow::Awake() { share = this; }

void ShowVedioWindow::Start() { SetTitle(title_defaul); }

void ShowVedioWindow::OnDestroy() {
  if (share == this) share = nullptr;
}

void ShowVedioWindow::OnOkClick() {
  if (isClick) return;
  // The direct call to OnCount below makes this 4 at once; the ticks then give 3, 2 and 1, so the
  // load fails three seconds after the click.
  count = 5;
  SetCountVisible(true);
  for (size_t i : {0u, 1u, 4u, 5u}) ShowButton(i, false);
  // Must be cleared before OnCount runs, which returns at once while it is set, as it may be after
  // a dismissed advert.
  isLoadVedioSeccess = false;
  isClick = true;
  OnCount();
  SetTitle(title_loading);
  MessageToJava::VedioToJava();
}

void ShowVedioWindow::OnNoClick() { engine().scenes.LoadScene(GameSetting::level_mainMenu); }

void ShowVedioWindow::OnCount() {
  if (isLoadVedioSeccess) return;
  count -= 1;
  if (count >= 2) {
    Invoke("OnCount", 1);
    // The tick scheduled just above finds the flag set and stops, so the count stays at 2 until
    // the pretend answer ten seconds later.
    if (count == 2 && GameSetting::isTest && random().Range(0, 2) == 0) {
      isLoadVedioSeccess = true;
      Invoke("OnMoniJava", 10);
    }
  } else if (count == 1) {
    SetTitle(title_loading_fail);
    ShowButton(3, true);
    SetCountVisible(false);
  }
  count_text->text = std::to_string(count);
}

void ShowVedioWindow::LoadVedioSeccessFromJava(std::string /*key*/) { isLoadVedioSeccess = true; }

void ShowVedioWindow::ReliveFromJava(std::string key) {
  // Any other key leaves the countdown running.
  if (key != "true" && key != "false") return;
  // The answer ends the request: a tick still due would put the load failure over it.
  CancelInvoke("OnCount");
  if (key == "true") {
    ShowButton(2, true);
    SetTitle(title_seccess);
    SetCountVisible(false);
  } else {
    ShowButton(4, true);
    ShowButton(5, true);
    SetCountVisible(false);
    SetTitle(title_fail);
    // Lets OnOkClick start another request; a failed load leaves it set.
    isClick = false;
  }
}

void ShowVedioWindow::OnMoniJava() { ReliveFromJava("true"); }

void ShowVedioWindow::ShowButton(size_t i, bool on) {
  if (i < btns.size() && btns[i]) btns[i]->SetActive(on);
}

void ShowVedioWindow::SetTitle(const std::string& t) {
  title_text->text = t;
}

void ShowVedioWindow::SetCountVisible(bool on) {
  count_text->SetEnabled(on);
}

void ShowVedioWindow::DumpFields(engine::FieldWriter& f) const {
  f("isLoadVedioSeccess", isLoadVedioSeccess);
  f("isClick", isClick);
  f("count", count);
  if (title_text) f("title", title_text->text);
}
