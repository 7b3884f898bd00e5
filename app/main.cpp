/*
 * Starts the program and gives RunApp a factory that builds the built-in player, for one fight or
 * a campaign, as a per-frame callback.
 */
#include <iostream>
#include <memory>

#include "app/App.h"
#include "app/Options.h"
#include "autoplay/Autoplay.h"

int main(int argc, char** argv) {
  // The built-in player writes a JSON line a fight to stdout.
  return bandbrawl::RunApp(argc, argv, [](const bandbrawl::Options& o) -> bandbrawl::FrameDriver {
    if (o.campaign) {
      // The returned callback shares ownership, which keeps the campaign and its progress alive
      // between frames.
      auto campaign = std::make_shared<autoplay::Campaign>(*o.autoplay, o.seed, &std::cout);
      return [campaign](engine::Engine& e) { campaign->Frame(e); };
    }
    // Needs autoplay to be set, as the skill is dereferenced unchecked.
    auto player = std::make_shared<autoplay::Autoplay>(*o.autoplay, o.seed, &std::cout);
    return [player](engine::Engine& e) { player->Frame(e); };
  });
}
