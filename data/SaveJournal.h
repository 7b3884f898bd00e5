#pragma once
// Several documents saved as one: all of them or none, whatever moment a
// crash or a kill comes at.
//
// Commit writes every new content to its own temporary file and syncs it,
// then records the pairs (temporary file, document) in "saves.journal"
// (itself written whole by a rename), then renames the temporary files over
// the documents and deletes the record. A record found later means the renames
// may be unfinished: FinishRecorded finishes them. Without a record, temporary
// files are leftovers of a commit that never happened and are deleted.
//
// A rename that keeps failing (an immutable file at a document's path) would
// leave a record no later save can get past, so after a few tries the record
// is set aside as "saves.journal.bad" and that save is given up, logged; the
// documents that did take their new content keep it. Something other than a
// file at a document's path (a folder, a FIFO, a link) is moved aside as
// ".bad" first, as a reader would.
#include <string>
#include <utility>
#include <vector>

class SaveJournal {
 public:
  SaveJournal() = delete;
  static inline const std::string fileName = "saves.journal";
  /// Tries of each rename before a recorded save is given up.
  static constexpr int kTries = 3;
  /// The largest record read: one line per document.
  static constexpr size_t kMaxRecordBytes = 64 * 1024;

  /// (file name inside folder, new content) for each document; the names
  /// are the game's documents (PlayerDocuments.h).
  using Files = std::vector<std::pair<std::string, std::string>>;
  /// Throws std::runtime_error when a file cannot be written or synced, or an
  /// earlier record cannot be finished yet; before the record is written
  /// nothing changed, after it FinishRecorded completes the commit.
  static void Commit(const std::string& folder, const Files& files);

  struct Finished {
    /// The record is still there (it could not be read, finished or set
    /// aside yet); a commit waits for it. `error` says why.
    bool pending = false;
    std::string error;
    /// A recorded save was given up: damaged, or a document refused its new content.
    bool gaveUp = false;
    std::vector<std::string> lost;  // the documents that kept their old content
  };
  /// Finishes a recorded commit, if there is one.
  static Finished FinishRecorded(const std::string& folder);
  /// FinishRecorded, then removes the stray temporary files of the game's own
  /// naming (never a file of another name). Run once at start by the one game
  /// that holds the folder.
  static Finished Recover(const std::string& folder);
  /// Whether a file name is one of the temporary files Commit writes.
  static bool IsOurTemp(const std::string& name);
};
