#include "data/XmlManager.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <sstream>
#include <stdexcept>

#include "data/IOUntility.h"
#include "data/SaveJournal.h"
#include "data/XmlTransaction.h"
#include "engine/core/Log.h"
#include "engine/platform/SaveSync.h"

namespace {
std::string gFolder;
std::function<std::string(const std::string&)> gLoadText;

// Documents whose newest content could not be written yet, by name.
std::map<std::string, std::string> gUnsaved;
bool gFailing = false;
double gRetryDelay = 0;
double gNextRetry = 0;
constexpr double kFirstRetry = 1;
constexpr double kLongestRetry = 60;

double Now() {
  if (XmlManager::clock) return XmlManager::clock();
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

std::string Markup(const pugi::xml_document& doc) {
  std::ostringstream out;
  doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
  return out.str();
}

std::string ParseProblem(const pugi::xml_parse_result& r) {
  return std::string(r.description()) + " at offset " + std::to_string(r.offset);
}

std::shared_ptr<pugi::xml_document> Parse(const std::string& text, const std::string& what) {
  auto doc = std::make_shared<pugi::xml_document>();
  const auto r = doc->load_string(text.c_str());
  if (!r) throw std::runtime_error(what + " is malformed: " + ParseProblem(r));
  return doc;
}

void Select(const pugi::xml_document& doc, const std::string& nodePath, std::vector<pugi::xml_node>& out) {
  pugi::xpath_node_set set = doc.select_nodes(nodePath.c_str());
  set.sort();
  for (const auto& n : set)
    if (n.node().type() == pugi::node_element) out.push_back(n.node());
}
}  // namespace

void XmlManager::Configure(std::string storageFolder, std::function<std::string(const std::string&)> loadText) {
  gFolder = std::move(storageFolder);
  while (gFolder.size() > 1 && gFolder.back() == '/') gFolder.pop_back();
  gLoadText = std::move(loadText);
  gUnsaved.clear();
  gFailing = false;
  gRetryDelay = 0;
  try {
    SaveJournal::Recover(gFolder);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("cannot finish an interrupted save: ") + e.what());
  }
}

const std::string& XmlManager::storageFolder() { return gFolder; }

std::string XmlManager::CopyPath(const std::string& name) { return gFolder + "/" + name + ".xml"; }

bool XmlManager::HasUnsavedChanges() { return !gUnsaved.empty(); }

bool XmlManager::Commit(const std::vector<std::pair<std::string, std::shared_ptr<pugi::xml_document>>>& docs) {
  std::map<std::string, std::string> all = gUnsaved;
  for (const auto& d : docs) all[d.first] = Markup(*d.second);
  if (gFailing && Now() < gNextRetry) {
    gUnsaved = std::move(all);  // no disk access until the retry is due
    return false;
  }
  SaveJournal::Files files;
  std::string names;
  for (const auto& [name, text] : all) {
    files.emplace_back(name + ".xml", text);
    names += (names.empty() ? "" : ", ") + name;
  }
  try {
    IOUntility::CreateFolder(gFolder);
    SaveJournal::Commit(gFolder, files);
  } catch (const std::runtime_error& e) {
    gUnsaved = std::move(all);
    if (!gFailing) {
      engine::Log::Error("cannot save " + names + " in " + gFolder + " (" + e.what() +
                         "); the game goes on from memory and tries again later");
      gRetryDelay = kFirstRetry;
    } else {
      gRetryDelay = std::min(gRetryDelay * 2, kLongestRetry);
    }
    gFailing = true;
    gNextRetry = Now() + gRetryDelay;
    return false;
  }
  // A browser keeps the folder in memory: the page copies it into lasting storage now.
  engine::SavesCommitted(gFolder);
  gUnsaved.clear();
  if (gFailing) engine::Log::Info("saving works again in " + gFolder + ": " + names + " saved");
  gFailing = false;
  return true;
}

void XmlManager::SaveBeforeExit() {
  if (gUnsaved.empty()) return;
  gNextRetry = 0;
  std::string names;
  for (const auto& entry : gUnsaved) names += (names.empty() ? "" : ", ") + entry.first;
  if (!Commit({})) engine::Log::Error("the game ends with " + names + " still unsaved; that progress is lost");
}

void XmlManager::RetryIfDue() {
  if (gUnsaved.empty() || Now() < gNextRetry) return;
  Commit({});
}

std::shared_ptr<pugi::xml_document> XmlManager::Seed(const std::string& name) {
  if (!gLoadText) throw std::logic_error("the XML store has no shipped documents configured");
  auto doc = Parse(gLoadText("xml/" + name), "shipped document xml/" + name);
  Commit({{name, doc}});  // kept in memory when the folder cannot be written
  return doc;
}

void XmlManager::SetAside(const std::string& name, const std::string& why) {
  const std::string path = CopyPath(name);
  engine::Log::Error("player document " + path + " " + why + "; kept as " + path + ".bad and replaced by the shipped one");
  gUnsaved.erase(name);
  std::rename(path.c_str(), (path + ".bad").c_str());
}

std::shared_ptr<pugi::xml_document> XmlManager::LoadCopy(const std::string& name) {
  if (auto it = gUnsaved.find(name); it != gUnsaved.end()) return Parse(it->second, "unsaved " + name);
  const std::string path = CopyPath(name);
  if (!IOUntility::isFileExists(path)) return Seed(name);
  auto doc = std::make_shared<pugi::xml_document>();
  const auto r = doc->load_file(path.c_str());
  if (r) return doc;
  if (r.status == pugi::status_file_not_found || r.status == pugi::status_io_error)
    throw std::runtime_error("cannot read " + path + ": " + r.description());
  // A damaged copy: keep it for a look, start again from the shipped table.
  SetAside(name, "is malformed (" + ParseProblem(r) + ")");
  return Seed(name);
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
  return XmlNodeList(std::move(doc), std::move(nodes));
}

XmlNodeList XmlManager::GetShipped(const std::string& name, const std::string& nodePath) {
  if (!gLoadText) throw std::logic_error("the XML store has no shipped documents configured");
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
  t.SetXml(name, nodePath, changes);
  t.Commit();
}
