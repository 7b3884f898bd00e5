#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace sound {

// Composes and writes every music track under `root`; returns the clip paths written.
std::vector<std::string> writeMusic(const std::filesystem::path& root);

}  // namespace sound
