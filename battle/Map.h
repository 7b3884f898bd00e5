#pragma once
// The parent of the background tiles; tints them all for a moment.
//
// Each tint returns to white 2 s after it was set. A newer tint cancels the
// older one's return, and the return itself starts no further one, so a
// chain of returns never cuts a later tint short.
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

class Map : public engine::Behaviour<Map> {
 public:
  static inline Map* share = nullptr;

  void Awake() override;
  void OnDestroy() override;

  /// Tints every tile now; white again 2 s of game time later.
  void SetBgColor(engine::Color c);
  /// The tint of a big moment (the hero's third skill, a boss's skill or
  /// fall): the street darkens but the fighters on it stay readable.
  static constexpr engine::Color kDarkened{0.38f, 0.36f, 0.5f, 1};
  engine::Routine Restore();
  void DumpFields(engine::FieldWriter& f) const override;

 private:
  void Tint(engine::Color c);
  engine::RoutineId restoring_;
  engine::Color shown_ = engine::Color::white();
};
