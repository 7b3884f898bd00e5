#pragma once
// The campaign's ending in the battle scene: a canvas above everything with
// the ending card and the credits of the band, both hidden until the last
// level is won (CampaignEnding).
#include "engine/scene/Scene.h"

namespace bandbrawl {

void BuildEnding(engine::Scene& s);

}  // namespace bandbrawl
