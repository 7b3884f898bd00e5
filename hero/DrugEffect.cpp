/*
 * Starts both tweens and the timed destroy together; the fade ends at 0.2 alpha and the destroy
 * removes what is left.
 */
#include "hero/DrugEffect.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tween.h"

void DrugEffect::Start() {
  using namespace engine::tween;
  DOLocalMoveY(transform(), transform().position().y + 2, 1.0f);
  if (auto* sr = GetComponent<engine::SpriteRenderer>()) DOFade(*sr, 0.2f, 1.0f);
  Destroy(&gameObject(), 1.0f);
}
