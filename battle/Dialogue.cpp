/*
 * Shows and closes one notice box by running a scale tween forward and back. Show sets the text,
 * restarts the timer and plays forward; Update adds up real time and calls Hide at the limit.
 * Awake makes the tween, so it must run before Show or Hide.
 */
#include "battle/Dialogue.h"

#include "battle/CourseSteps.h"
#include "engine/core/Time.h"
#include "engine/scene/Fields.h"

void Dialogue::BindMethods(engine::MethodTable<Dialogue>& m) { m.Add("Hide", &Dialogue::Hide); }

void Dialogue::Awake() {
  share = this;
  tweener = gameObject().AddComponent<engine::tween::TweenScale>();
  tweener->from = transform().localScale();
  tweener->to = {1, 1, 1};
  tweener->duration = duration;
  tweener->ignoreTimeScale = true;
  tweener->SetEnabled(false);
}

void Dialogue::Start() { FindTips(); }

void Dialogue::Update() {
  if (!isOpen()) return;
  shownFor_ += time().unscaledDeltaTime;
  if (shownFor_ >= showSeconds) Hide();
}

void Dialogue::FindTips() {
  if (tips) return;
  if (engine::Transform* t = transform().Find("tips")) tips = t->gameObject().GetComponent<engine::Text>();
}

// A newer box that has already taken share over keeps it.
void Dialogue::OnDestroy() {
  if (share == this) share = nullptr;
}

void Dialogue::Show(const std::string& t) { Show(engine::Color::white(), t); }

void Dialogue::Show(engine::Color color, const std::string& t) {
  FindTips();  // a notice may come before this box's first frame
  if (tips) {
    tips->text = t;
    tips->color = color;
  }
  shownFor_ = 0;
  tweener->PlayForward();
}

// The timeout and HideIfOpen come through here too, so the course step is reported for them as for
// a tap.
void Dialogue::Hide() {
  tweener->PlayReverse();
  CourseSteps::Report(CourseStep::CloseNotice);
}

// A Show this frame counts: the tween moves only at the frame's end.
bool Dialogue::isOpen() const { return tweener && tweener->forward() && (tweener->factor() > 0 || tweener->enabled()); }

void Dialogue::HideIfOpen() {
  if (isOpen()) Hide();
}

void Dialogue::DumpFields(engine::FieldWriter& f) const {
  if (tips) f("tips", tips->text);
  f("open", isOpen());
}
