/*
 * Forwards window creation to SdlWindow, so callers depend only on the Window interface.
 */
#include "engine/platform/WindowFactory.h"

#include "engine/platform/SdlWindow.h"

namespace engine {

std::unique_ptr<Window> CreateWindow(Engine& engine, const WindowOptions& options, std::string& error) {
  return SdlWindow::Open(engine, options, error);
}

}  // namespace engine
