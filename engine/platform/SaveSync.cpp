#include "engine/platform/SaveSync.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

void SavesCommitted(const std::string& folder) {
#ifdef __EMSCRIPTEN__
  // The page's storage code (web/storage.js) copies the folder; Node has none.
  MAIN_THREAD_EM_ASM({ if (Module["bbSavesCommitted"]) Module["bbSavesCommitted"](UTF8ToString($0)); }, folder.c_str());
#else
  (void)folder;
#endif
}

}  // namespace engine
