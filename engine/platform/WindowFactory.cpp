#include "engine/platform/WindowFactory.h"

namespace engine {

// Until the SDL renderer lands the game runs headless only.
std::unique_ptr<Window> CreateWindow(Engine&, const WindowOptions&, std::string& error) {
  error = "this build has no renderer yet; run with --headless";
  return nullptr;
}

}  // namespace engine
