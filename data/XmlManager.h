#pragma once
// The XML store. Every table of the game is a small document: shipped as the
// text resource "xml/<name>", copied on first use into the player's folder as
// "<name>.xml", and from then on read and written there only. Every call
// parses the whole document afresh; nothing is cached.
//
// A player's copy that cannot be used is reported in the log with its file
// name and what is wrong, kept aside as "<name>.xml.bad", and replaced by the
// shipped document, so a damaged file never stops the game from starting:
// one that does not parse, is nested deeper than kMaxDepth, is larger than
// kMaxDocumentBytes, has another root element than the shipped one (or more
// than one), or is not a file at all (a link, a FIFO, a device, a folder; it
// is never opened for reading). An "id" written in another form than plain
// decimal ("02002", "+7", " 3") is rewritten plainly on reading, so the
// writers, which address elements by the id's text, always find it.
//
// Saves go through SaveJournal, so the documents one event changes land
// together (XmlTransaction). When the folder cannot be written (a full disk,
// a read-only folder) the changed documents are kept in memory and read from
// there; saving is retried later with growing intervals, one log line per
// change of state, and HasUnsavedChanges tells the game to warn the player.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

/// Element nodes selected from one document; keeps that document alive.
class XmlNodeList {
 public:
  XmlNodeList() = default;
  XmlNodeList(std::shared_ptr<pugi::xml_document> doc, std::vector<pugi::xml_node> nodes)
      : doc_(std::move(doc)), nodes_(std::move(nodes)) {}
  size_t size() const { return nodes_.size(); }
  bool empty() const { return nodes_.empty(); }
  const pugi::xml_node& operator[](size_t i) const { return nodes_.at(i); }
  auto begin() const { return nodes_.begin(); }
  auto end() const { return nodes_.end(); }

 private:
  std::shared_ptr<pugi::xml_document> doc_;
  std::vector<pugi::xml_node> nodes_;
};

/// One attribute to set on the elements whose "id" is `id` (SetXml's id form).
struct XmlChange {
  int id = 0;
  std::string keyName;
  std::string keyValue;
};

class XmlManager {
 public:
  XmlManager() = delete;
  /// The shipped documents are 3 deep and a few KiB; far beyond that is damage
  /// (saving re-indents every level, so deep nesting grows without end).
  static constexpr int kMaxDepth = 8;
  static constexpr size_t kMaxDocumentBytes = 1 << 20;

  /// Where the player's copies live and how the shipped texts are read
  /// (a resource path "xml/<name>" to its text; throws when missing).
  static void Configure(std::string storageFolder, std::function<std::string(const std::string&)> loadText);
  static const std::string& storageFolder();
  /// "<storage>/<name>.xml".
  static std::string CopyPath(const std::string& name);

  /// The elements nodePath selects, in document order; seeds the copy first if needed.
  static XmlNodeList GetXml(const std::string& name, const std::string& nodePath);
  /// Sets keyName = keyValue on every selected element whose "id" is exactly
  /// the decimal text of id, then rewrites the file (matched or not). A
  /// document not yet copied is seeded first.
  static void SetXml(const std::string& name, const std::string& nodePath, int id, const std::string& keyName,
                     const std::string& keyValue);
  /// The same on every selected element.
  static void SetXml(const std::string& name, const std::string& nodePath, const std::string& keyName,
                     const std::string& keyValue);
  /// Every change in one rewrite of the file, so they land all together or
  /// not at all. A change whose id no selected element has appends such an
  /// element (named as nodePath's last step, under the element the rest of
  /// the path selects): a copy that lost a row gets it back.
  static void SetXml(const std::string& name, const std::string& nodePath, const std::vector<XmlChange>& changes);

  /// The elements nodePath selects in the shipped text; touches no file.
  static XmlNodeList GetShipped(const std::string& name, const std::string& nodePath);
  /// Moves a player's copy that cannot be used aside as ".bad"; the next use reseeds it.
  static void SetAside(const std::string& name, const std::string& why);
  /// Whether progress lives only in memory because the folder could not be written.
  static bool HasUnsavedChanges();
  /// Whether a save was given up since the last call (an interrupted one whose
  /// record could not be finished); true once, for the player's notice.
  static bool TakeLostSave();
  /// A last try at what is still unsaved, whatever the retry interval; logs
  /// what is lost when the folder still cannot be written. Run as the game ends.
  static void SaveBeforeExit();
  /// Seconds of a steady clock; a seam for tests of the retry intervals.
  static inline std::function<double()> clock;

 private:
  friend class XmlTransaction;
  /// Writes the documents (with every one still unsaved) as one commit. On a
  /// failure (of the write, the sync or the serialiser) keeps them in memory
  /// and returns false. A save given up on the way is noted for TakeLostSave.
  static bool Commit(const std::vector<std::pair<std::string, std::shared_ptr<pugi::xml_document>>>& docs);
  static void RetryIfDue();
  static std::shared_ptr<pugi::xml_document> Seed(const std::string& name);
  static std::shared_ptr<pugi::xml_document> LoadCopy(const std::string& name);
  static std::shared_ptr<pugi::xml_document> LoadForWrite(const std::string& name);
  /// The root element of the shipped document ("" when there is none to compare with).
  static std::string ShippedRoot(const std::string& name);
  static std::vector<pugi::xml_node> Select(const pugi::xml_document& doc, const std::string& nodePath);
};
