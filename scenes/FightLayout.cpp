/*
 * Gives the fight's rectangle: full canvas width, 280 design pixels tall (480 - 100 - 100),
 * starting at y 100.
 */
#include "scenes/FightLayout.h"

namespace bandbrawl::fightlayout {

engine::Rect BandRect(float canvasWidth) {
  return {0, kBottomStrip, canvasWidth, kDesignHeight - kTopStrip - kBottomStrip};
}

}  // namespace bandbrawl::fightlayout
