#pragma once
// File operations of the XML store. CreateFile never leaves a half-written
// file behind: it writes a temporary file in the same folder, flushes it to
// disk and renames it over the old one, so a crash or power loss leaves
// either the old content or the new, whole.
#include <functional>
#include <string>

class IOUntility {
 public:
  IOUntility() = delete;
  /// Creates the folder (and its parents) unless it exists.
  static void CreateFolder(const std::string& path);
  /// Replaces the file at filePath with content, creating its folder first.
  /// Throws std::runtime_error naming the file when it cannot be written.
  static void CreateFile(const std::string& filePath, const std::string& content);
  static bool isFileExists(const std::string& path);
  /// Deletes the file if there is one.
  static void DeleteFile(const std::string& fileName);

  /// Test seam: runs after the temporary file is complete and before the
  /// rename; a throw here stands for a crash at the worst moment.
  static inline std::function<void()> beforeReplace;
};
