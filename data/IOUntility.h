#pragma once
// File operations of the XML store. CreateFile never leaves a half-written
// file behind: it writes a temporary file in the same folder, flushes it to
// disk and renames it over the old one, so a crash or power loss leaves
// either the old content or the new, whole.
//
// Temporary files get a name no other writer uses (process id and a counter)
// and are created exclusively without following links, so two running games
// or a link planted in the folder cannot make one write land in another file.
//
// Reads of the player's files follow no link and never block: a FIFO, a
// device or a folder where a document should be is reported, not opened for
// reading, and a file is read only up to a bound.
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
  /// Whether a regular file (not a link to one) is at path.
  static bool isFileExists(const std::string& path);
  /// Deletes the file if there is one.
  static void DeleteFile(const std::string& fileName);

  enum class ReadStatus { Read, Missing, Link, NotRegular, TooLarge, Failed };
  struct FileRead {
    ReadStatus status = ReadStatus::Failed;
    std::string text;     // the content, when Read
    std::string problem;  // otherwise what was found: "is a link", "cannot be read: Permission denied", ...
    int error = 0;        // the errno of a failed read
  };
  /// Reads a regular file of at most maxBytes. A link (unless followLinks),
  /// a FIFO, a device or a folder is not read; nothing here blocks.
  static FileRead ReadRegular(const std::string& path, size_t maxBytes, bool followLinks = false);

  /// Writes content to a new temporary file beside filePath, synced to disk,
  /// and returns its path. Throws naming the file; nothing is left behind.
  static std::string WriteTemp(const std::string& filePath, const std::string& content);
  /// Renames temp over filePath. Throws naming the file.
  static void Replace(const std::string& temp, const std::string& filePath);
  /// Makes the renames in a folder durable. Throws naming the folder when the
  /// system reports the sync failed (a file system that cannot sync folders
  /// at all is no failure).
  static void SyncFolder(const std::string& folder);
  /// The file a temporary file of WriteTemp stands for ("HeroInfo.xml" for
  /// "HeroInfo.xml.4242-3.tmp"); "" for any other name.
  static std::string TempTarget(const std::string& fileName);
  /// Renames path to path + suffix (a file kept aside for a look). False
  /// with the reason when the rename failed.
  static bool MoveAside(const std::string& path, const std::string& suffix, std::string& error);

  /// Test seam: runs after the temporary file is complete and before the
  /// rename; a throw here stands for a crash at the worst moment.
  static inline std::function<void()> beforeReplace;
  /// Test seam for a full or read-only disk: called with the path about to be
  /// written, replaced or synced (a folder); a non-zero errno it returns
  /// fails that step as the system would.
  static inline std::function<int(const std::string&)> writeFault;
  /// Test seam for reading: a non-zero errno fails opening that path.
  static inline std::function<int(const std::string&)> readFault;
};
