#pragma once
// When saved files last. On the desktop a file lasts once the save commit has
// written and synced it. In a browser the player's folder is kept in memory
// and lasts only once the page has copied it into the browser's storage
// (IndexedDB), which the page does when told here that a commit has finished.
#include <string>

namespace engine {

/// Call after every finished commit of saved files into `folder` (all renamed
/// into place). Returns at once; on the desktop it does nothing.
void SavesCommitted(const std::string& folder);

}  // namespace engine
