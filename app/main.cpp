#include <iostream>
#include <memory>

#include "app/App.h"
#include "app/Options.h"
#include "autoplay/Autoplay.h"

int main(int argc, char** argv) {
  // The built-in player writes its fight's JSON line to stdout.
  return bandbrawl::RunApp(argc, argv, [](const bandbrawl::Options& o) -> bandbrawl::FrameDriver {
    auto player = std::make_shared<autoplay::Autoplay>(*o.autoplay, o.seed, &std::cout);
    return [player](engine::Engine& e) { player->Frame(e); };
  });
}
