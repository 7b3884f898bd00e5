#pragma once
// Several documents saved as one: all of them or none, whatever moment a
// crash or a kill comes at.
//
// Commit writes every new content to its own temporary file and syncs it,
// then records the pairs (temporary file, document) in "saves.journal"
// (itself written whole by a rename), then renames the temporary files over
// the documents and deletes the record. A record found later means the renames
// may be unfinished: Recover finishes them. Without a record, temporary files
// are leftovers of a commit that never happened and are deleted.
#include <string>
#include <utility>
#include <vector>

class SaveJournal {
 public:
  SaveJournal() = delete;
  static inline const std::string fileName = "saves.journal";

  /// (file name inside folder, new content) for each document.
  using Files = std::vector<std::pair<std::string, std::string>>;
  /// Throws std::runtime_error when a file cannot be written; before the record
  /// is written nothing changed, after it Recover completes the commit.
  static void Commit(const std::string& folder, const Files& files);
  /// Finishes a recorded commit and removes stray temporary files. Run once at
  /// start by the one game that holds the folder.
  static void Recover(const std::string& folder);
  /// Finishes a recorded commit only; false when the record is unreadable.
  static bool FinishRecorded(const std::string& folder);
};
