#include "battle/HitFeel.h"

#include <algorithm>

#include "battle/FightClock.h"
#include "battle/MainCamera.h"
#include "engine/Engine.h"
#include "engine/scene/GameObject.h"

void HitFeel::Awake() { share = this; }

void HitFeel::OnDestroy() {
  if (share == this) share = nullptr;
  FightClock::End(time(), FightClock::HitStop);
}

void HitFeel::Landed(engine::Scene& /*scene*/, engine::GameObject& target, bool big, bool boss) {
  if (share) share->Land(target, big, boss);
}

void HitFeel::Shake(bool big) {
  if (share && MainCamera::share)
    MainCamera::share->Kick(share->shakeStrength * (big ? 1.0f : 0.5f), share->shakeTime);
}

void HitFeel::Land(engine::GameObject& target, bool big, bool boss) {
  // Only a fight at full speed stops: under slow motion the blow adds none.
  if (!FightClock::HeldAbove(time(), FightClock::HitStop)) {
    FightClock::Begin(time(), FightClock::HitStop, stopScale);
    stopLeft_ = std::max(stopLeft_, (big ? bigStopTime : stopTime) * (boss ? bossWeight : 1.0f));
  }
  // Enemies draw their frames on a child "body"; bosses on themselves.
  engine::SpriteRenderer* sr = nullptr;
  if (engine::Transform* body = target.transform().Find("body")) sr = body->gameObject().GetComponent<engine::SpriteRenderer>();
  if (!sr) sr = target.GetComponent<engine::SpriteRenderer>();
  if (sr) {
    auto same = std::find_if(flashes_.begin(), flashes_.end(), [sr](const Flash& f) { return f.sr == sr; });
    if (same != flashes_.end()) {
      same->left = flashTime;
    } else {
      flashes_.push_back({sr, sr->color, flashTime});
      sr->color = flashColor;
    }
  }
  if (big || boss) Shake(big);
}

// Real time, since the stop holds the scaled clock.
void HitFeel::Update() {
  const float dt = time().unscaledDeltaTime;
  if (stopLeft_ > 0) {
    stopLeft_ -= dt;
    if (stopLeft_ <= 0) FightClock::End(time(), FightClock::HitStop);
  }
  for (Flash& f : flashes_) {
    f.left -= dt;
    // A colour someone else set meanwhile (a death blink) is left alone.
    if (f.left <= 0 && f.sr && f.sr->color == flashColor) f.sr->color = f.was;
  }
  std::erase_if(flashes_, [](const Flash& f) { return f.left <= 0 || !f.sr; });
}

void HitFeel::DumpFields(engine::FieldWriter& f) const {
  f("stopLeft", stopLeft_);
  f("flashes", static_cast<int>(flashes_.size()));
}
