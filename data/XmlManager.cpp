#include "data/XmlManager.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <new>
#include <sstream>
#include <stdexcept>

#include "data/IOUntility.h"
#include "data/SaveJournal.h"
#include "data/XmlText.h"
#include "data/XmlTransaction.h"
#include "engine/core/Log.h"
#include "engine/platform/SaveSync.h"

namespace {
using Doc = std::shared_ptr<pugi::xml_document>;

std::string gFolder;
std::function<std::string(const std::string&)> gLoadText;
std::map<std::string, std::string> gShippedRoot;  // by document name

// Documents whose newest content could not be written yet, by name.
std::map<std::string, Doc> gUnsaved;
bool gFailing = false;
bool gLostSave = false;
double gRetryDelay = 0;
double gNextRetry = 0;
constexpr double kFirstRetry = 1;
constexpr double kLongestRetry = 60;
// What the game adds to a document before it is read again (a few rows and flags).
constexpr size_t kRoomToGrow = 64 * 1024;

double Now() {
  if (XmlManager::clock) return XmlManager::clock();
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

Doc Copy(const pugi::xml_document& doc) {
  auto out = std::make_shared<pugi::xml_document>();
  out->reset(doc);
  return out;
}

// The text a save writes. A stream that failed (memory ran out) holds a cut
// document: that is a failed save, never one to write.
std::string Markup(const pugi::xml_document& doc, const std::string& name) {
  try {
    std::ostringstream out;
    doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    if (out) return out.str();
  } catch (const std::bad_alloc&) {
  }
  throw std::runtime_error("cannot write out " + name + ": out of memory");
}

std::string ParseProblem(const pugi::xml_parse_result& r) {
  return std::string(r.description()) + " at offset " + std::to_string(r.offset);
}

Doc Parse(const std::string& text, const std::string& what) {
  auto doc = std::make_shared<pugi::xml_document>();
  const auto r = doc->load_buffer(text.data(), text.size());
  if (!r) throw std::runtime_error(what + " is malformed: " + ParseProblem(r));
  return doc;
}

// Deepest nesting, counted without recursion (a hostile file may be a million deep).
int Depth(const pugi::xml_document& doc) {
  int deepest = 0;
  int depth = 1;
  pugi::xml_node n = doc.first_child();
  while (n) {
    deepest = std::max(deepest, depth);
    if (n.first_child()) {
      n = n.first_child();
      ++depth;
      continue;
    }
    while (n && !n.next_sibling()) {
      n = n.parent();
      --depth;
      if (n == doc) return deepest;
    }
    if (n) n = n.next_sibling();
  }
  return deepest;
}

// What makes a parsed copy unusable, or "".
std::string ShapeProblem(const pugi::xml_document& doc, const std::string& name, const std::string& expectedRoot) {
  if (const int d = Depth(doc); d > XmlManager::kMaxDepth)
    return "is nested " + std::to_string(d) + " deep, more than " + std::to_string(XmlManager::kMaxDepth);
  int roots = 0;
  for (const pugi::xml_node& n : doc.children()) roots += n.type() == pugi::node_element;
  if (roots != 1) return "has " + std::to_string(roots) + " root elements";
  const std::string root = doc.document_element().name();
  if (!expectedRoot.empty() && root != expectedRoot)
    return "has the root element <" + root + ">, not <" + expectedRoot + ">";
  if (Markup(doc, name).size() > XmlManager::kMaxDocumentBytes - kRoomToGrow)
    return "would be saved larger than " + std::to_string(XmlManager::kMaxDocumentBytes - kRoomToGrow) + " bytes";
  return "";
}

// Ids as the writers spell them: "02002", "+7" or " 3" become "2002", "7", "3".
// The first few are named in the log line.
int CanonicalIds(pugi::xml_document& doc, std::string& examples) {
  int changed = 0;
  for (pugi::xml_node n = doc.first_child(); n;) {
    if (pugi::xml_attribute id = n.attribute("id")) {
      try {
        const std::string plain = xmltext::FromInt(xmltext::ToInt(id.value()));
        if (plain != id.value()) {
          if (++changed <= 3) examples += std::string(examples.empty() ? "" : ", ") + "\"" + id.value() + "\" as " + plain;
          id.set_value(plain.c_str());
        }
      } catch (const std::invalid_argument&) {
        // Not a number at all: the document's reader says what to do with it.
      }
    }
    if (n.first_child()) {
      n = n.first_child();
      continue;
    }
    while (n && !n.next_sibling()) n = n.parent();
    if (n) n = n.next_sibling();
  }
  return changed;
}

// True when some id was rewritten (and logged).
bool PlainIds(pugi::xml_document& doc, const std::string& what) {
  std::string examples;
  const int n = CanonicalIds(doc, examples);
  if (n)
    engine::Log::Warning(what + ": " + std::to_string(n) + (n == 1 ? " id is" : " ids are") +
                         " rewritten as plain decimal numbers (" + examples + (n > 3 ? ", ..." : "") + ")");
  return n > 0;
}

void Select(const pugi::xml_document& doc, const std::string& nodePath, std::vector<pugi::xml_node>& out) {
  pugi::xpath_node_set set = doc.select_nodes(nodePath.c_str());
  set.sort();
  for (const auto& n : set)
    if (n.node().type() == pugi::node_element) out.push_back(n.node());
}

std::string Names(const std::map<std::string, Doc>& docs) {
  std::string names;
  for (const auto& entry : docs) names += (names.empty() ? "" : ", ") + entry.first;
  return names;
}
}  // namespace

void XmlManager::Configure(std::string storageFolder, std::function<std::string(const std::string&)> loadText) {
  gFolder = std::move(storageFolder);
  while (gFolder.size() > 1 && gFolder.back() == '/') gFolder.pop_back();
  gLoadText = std::move(loadText);
  gShippedRoot.clear();
  gUnsaved.clear();
  gFailing = false;
  gLostSave = false;
  gRetryDelay = 0;
  try {
    const SaveJournal::Finished f = SaveJournal::Recover(gFolder);
    if (f.pending) engine::Log::Error("cannot finish an interrupted save yet: " + f.error);
    gLostSave = f.gaveUp;
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("cannot finish an interrupted save: ") + e.what());
  }
}

const std::string& XmlManager::storageFolder() { return gFolder; }

std::string XmlManager::CopyPath(const std::string& name) { return gFolder + "/" + name + ".xml"; }

bool XmlManager::HasUnsavedChanges() { return !gUnsaved.empty(); }

bool XmlManager::TakeLostSave() { return std::exchange(gLostSave, false); }

bool XmlManager::Commit(const std::vector<std::pair<std::string, std::shared_ptr<pugi::xml_document>>>& docs) {
  // The documents are the caller's to give away (a transaction's, a fresh
  // seed's): kept as they are, no copy to run out of memory on.
  std::map<std::string, Doc> all = gUnsaved;
  for (const auto& d : docs) all[d.first] = d.second;
  if (gFailing && Now() < gNextRetry) {
    gUnsaved = std::move(all);  // no disk access until the retry is due
    return false;
  }
  bool lost = false;
  try {
    IOUntility::CreateFolder(gFolder);
    const SaveJournal::Finished before = SaveJournal::FinishRecorded(gFolder);
    if (before.pending) throw std::runtime_error(before.error);
    if (before.gaveUp) {
      // Those documents refused their new content: trying them again with
      // every later save would only give the same failure.
      lost = true;
      for (const std::string& file : before.lost) {
        const std::string name = file.substr(0, file.size() - 4);
        const bool now = std::any_of(docs.begin(), docs.end(), [&](const auto& d) { return d.first == name; });
        if (!now) all.erase(name);
      }
    }
    SaveJournal::Files files;
    for (const auto& [name, doc] : all) files.emplace_back(name + ".xml", Markup(*doc, name));
    SaveJournal::Commit(gFolder, files);
  } catch (const std::runtime_error& e) {
    gUnsaved = std::move(all);
    if (!gFailing) {
      engine::Log::Error("cannot save " + Names(gUnsaved) + " in " + gFolder + " (" + e.what() +
                         "); the game goes on from memory and tries again later");
      gRetryDelay = kFirstRetry;
    } else {
      gRetryDelay = std::min(gRetryDelay * 2, kLongestRetry);
    }
    gFailing = true;
    gNextRetry = Now() + gRetryDelay;
    gLostSave = gLostSave || lost;
    return false;
  }
  // A browser keeps the folder in memory: the page copies it into lasting storage now.
  engine::SavesCommitted(gFolder);
  gUnsaved.clear();
  if (gFailing) engine::Log::Info("saving works again in " + gFolder + ": " + Names(all) + " saved");
  gFailing = false;
  gLostSave = gLostSave || lost;
  return true;
}

void XmlManager::SaveBeforeExit() {
  if (gUnsaved.empty()) return;
  gNextRetry = 0;
  const std::string names = Names(gUnsaved);
  if (!Commit({})) engine::Log::Error("the game ends with " + names + " still unsaved; that progress is lost");
}

void XmlManager::RetryIfDue() {
  // Called from GetXml and LoadForWrite, so a due retry waits for the next access to the store.
  // Its result can be ignored because Commit has set the next delay itself.
  if (gUnsaved.empty() || Now() < gNextRetry) return;
  Commit({});
}

std::shared_ptr<pugi::xml_document> XmlManager::Seed(const std::string& name) {
  if (!gLoadText) throw std::logic_error("the XML store has no shipped documents configured");
  auto doc = Parse(gLoadText("xml/" + name), "shipped document xml/" + name);
  PlainIds(*doc, "shipped document xml/" + name);
  Commit({{name, Copy(*doc)}});  // kept in memory when the folder cannot be written
  return doc;
}

void XmlManager::SetAside(const std::string& name, const std::string& why) {
  const std::string path = CopyPath(name);
  gUnsaved.erase(name);
  std::string error;
  if (IOUntility::MoveAside(path, ".bad", error))
    engine::Log::Error("player document " + path + " " + why + "; kept as " + path + ".bad and replaced by the shipped one");
  else if (std::error_code ec; !std::filesystem::exists(std::filesystem::symlink_status(path, ec)))
    engine::Log::Error("player document " + path + " " + why + "; replaced by the shipped one");
  else
    engine::Log::Error("player document " + path + " " + why + "; it could not be kept as " + path + ".bad (" + error +
                       "), the shipped one is used instead");
}

std::shared_ptr<pugi::xml_document> XmlManager::LoadCopy(const std::string& name) {
  if (auto it = gUnsaved.find(name); it != gUnsaved.end()) return Copy(*it->second);
  const std::string path = CopyPath(name);
  const IOUntility::FileRead read = IOUntility::ReadRegular(path, kMaxDocumentBytes);
  using S = IOUntility::ReadStatus;
  if (read.status == S::Missing) return Seed(name);
  if (read.status == S::Failed) throw std::runtime_error("player document " + path + " " + read.problem);
  if (read.status != S::Read) {
    SetAside(name, read.problem);
    return Seed(name);
  }
  auto doc = std::make_shared<pugi::xml_document>();
  const auto r = doc->load_buffer(read.text.data(), read.text.size());
  // A damaged copy: keep it for a look, start again from the shipped table.
  std::string problem = r ? ShapeProblem(*doc, name, ShippedRoot(name)) : "is malformed (" + ParseProblem(r) + ")";
  if (!problem.empty()) {
    SetAside(name, problem);
    return Seed(name);
  }
  if (PlainIds(*doc, "player document " + path)) Commit({{name, Copy(*doc)}});
  return doc;
}

std::string XmlManager::ShippedRoot(const std::string& name) {
  if (auto it = gShippedRoot.find(name); it != gShippedRoot.end()) return it->second;
  std::string root;
  try {
    if (gLoadText) root = Parse(gLoadText("xml/" + name), "shipped document xml/" + name)->document_element().name();
  } catch (const std::exception&) {
    // No shipped document to compare with: the copy's root is not checked.
  }
  return gShippedRoot[name] = root;
}

std::vector<pugi::xml_node> XmlManager::Select(const pugi::xml_document& doc, const std::string& nodePath) {
  std::vector<pugi::xml_node> out;
  ::Select(doc, nodePath, out);
  return out;
}

XmlNodeList XmlManager::GetXml(const std::string& name, const std::string& nodePath) {
  RetryIfDue();
  auto doc = LoadCopy(name);
  auto nodes = Select(*doc, nodePath);
  // The nodes point into doc, so both move into the list together; a node copied out must not
  // outlive the list and its copies.
  return XmlNodeList(std::move(doc), std::move(nodes));
}

XmlNodeList XmlManager::GetShipped(const std::string& name, const std::string& nodePath) {
  if (!gLoadText) throw std::logic_error("the XML store has no shipped documents configured");
  // Parsed anew at each call and not committed, so a lookup of shipped values neither seeds a copy
  // nor starts a retry. Malformed shipped text throws, as nothing stands behind it.
  auto doc = Parse(gLoadText("xml/" + name), "shipped document xml/" + name);
  auto nodes = Select(*doc, nodePath);
  return XmlNodeList(std::move(doc), std::move(nodes));
}

// A write to a document never read yet seeds it first: otherwise the write
// (a level unlock, say) would be lost.
std::shared_ptr<pugi::xml_document> XmlManager::LoadForWrite(const std::string& name) {
  RetryIfDue();
  return LoadCopy(name);
}

void XmlManager::SetXml(const std::string& name, const std::string& nodePath, int id, const std::string& keyName,
                        const std::string& keyValue) {
  // A transaction of one change. Whether it reached the disk is not reported; a caller that must
  // know builds its own XmlTransaction and checks Commit.
  XmlTransaction t;
  t.SetXml(name, nodePath, id, keyName, keyValue);
  t.Commit();
}

void XmlManager::SetXml(const std::string& name, const std::string& nodePath, const std::string& keyName,
                        const std::string& keyValue) {
  XmlTransaction t;
  t.SetXml(name, nodePath, keyName, keyValue);
  t.Commit();
}

void XmlManager::SetXml(const std::string& name, const std::string& nodePath, const std::vector<XmlChange>& changes) {
  XmlTransaction t;
  // All changes go into one transaction, so a row restored attribute by attribute is saved whole.
  t.SetXml(name, nodePath, changes);
  t.Commit();
}
