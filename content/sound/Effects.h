#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace sound {

// Writes every sound effect under `root`; returns the clip paths written.
std::vector<std::string> writeEffects(const std::filesystem::path& root);

}  // namespace sound
