#pragma once
// File operations of the XML store. CreateFile never leaves a half-written
// file behind: it writes a temporary file in the same folder, flushes it to
// disk and renames it over the old one, so a crash or power loss leaves
// either the old content or the new, whole.
//
// Temporary files get a name no other writer uses (process id and a counter)
// and are created exclusively without following links, so two running games
// or a link planted in the folder cannot make one write land in another file.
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

  /// Writes content to a new temporary file beside filePath, synced to disk,
  /// and returns its path. Throws naming the file; nothing is left behind.
  static std::string WriteTemp(const std::string& filePath, const std::string& content);
  /// Renames temp over filePath. Throws naming the file.
  static void Replace(const std::string& temp, const std::string& filePath);
  /// Makes the renames in a folder durable.
  static void SyncFolder(const std::string& folder);
  /// Whether a file name is one of WriteTemp's temporary files.
  static bool IsTempName(const std::string& fileName);

  /// Test seam: runs after the temporary file is complete and before the
  /// rename; a throw here stands for a crash at the worst moment.
  static inline std::function<void()> beforeReplace;
  /// Test seam for a full or read-only disk: called with the path about to be
  /// written; a non-zero errno it returns fails that write as the system would.
  static inline std::function<int(const std::string&)> writeFault;
};
