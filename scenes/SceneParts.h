#pragma once
// Pieces every scene has: the main camera and a music source.
#include "engine/audio/AudioSource.h"
#include "engine/scene/Scene.h"
#include "engine/ui/FocusNavigator.h"

namespace bandbrawl {

/// "Main Camera", tagged MainCamera, behind the scene at (0, 0, -10), showing 4.8 units of height.
engine::GameObject* AddMainCamera(engine::Scene& s);
/// A looping source in the music group, playing `clipPath` on `owner`.
engine::AudioSource* AddMusic(engine::GameObject& owner, const std::string& clipPath);
/// "Focus": the navigator that lets the keyboard and the pad drive the scene's interface.
engine::FocusNavigator* AddFocusNavigator(engine::Scene& s);

}  // namespace bandbrawl
