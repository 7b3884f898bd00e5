#include "data/XmlManager.h"

#include <sstream>
#include <stdexcept>

#include "data/IOUntility.h"
#include "engine/core/Log.h"

namespace {
std::string gFolder;
std::function<std::string(const std::string&)> gLoadText;

std::string Markup(const pugi::xml_document& doc) {
  std::ostringstream out;
  doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
  return out.str();
}

std::string ParseProblem(const pugi::xml_parse_result& r) {
  return std::string(r.description()) + " at offset " + std::to_string(r.offset);
}
}  // namespace

void XmlManager::Configure(std::string storageFolder, std::function<std::string(const std::string&)> loadText) {
  gFolder = std::move(storageFolder);
  while (gFolder.size() > 1 && gFolder.back() == '/') gFolder.pop_back();
  gLoadText = std::move(loadText);
}

const std::string& XmlManager::storageFolder() { return gFolder; }

std::string XmlManager::CopyPath(const std::string& name) { return gFolder + "/" + name + ".xml"; }

std::shared_ptr<pugi::xml_document> XmlManager::Seed(const std::string& name) {
  if (!gLoadText) throw std::logic_error("the XML store has no shipped documents configured");
  const std::string text = gLoadText("xml/" + name);
  auto doc = std::make_shared<pugi::xml_document>();
  const auto r = doc->load_string(text.c_str());
  if (!r) throw std::runtime_error("shipped document xml/" + name + " is malformed: " + ParseProblem(r));
  IOUntility::CreateFile(CopyPath(name), Markup(*doc));
  return doc;
}

std::shared_ptr<pugi::xml_document> XmlManager::LoadCopy(const std::string& name) {
  const std::string path = CopyPath(name);
  auto doc = std::make_shared<pugi::xml_document>();
  const auto r = doc->load_file(path.c_str());
  if (r) return doc;
  if (r.status == pugi::status_file_not_found || r.status == pugi::status_io_error)
    throw std::runtime_error("cannot read " + path + ": " + r.description());
  // A damaged copy: keep it for a look, start again from the shipped table.
  engine::Log::Error("player document " + path + " is malformed (" + ParseProblem(r) + "); kept as " + path +
                     ".bad and replaced by the shipped one");
  std::rename(path.c_str(), (path + ".bad").c_str());
  return Seed(name);
}

std::vector<pugi::xml_node> XmlManager::Select(const pugi::xml_document& doc, const std::string& nodePath) {
  pugi::xpath_node_set set = doc.select_nodes(nodePath.c_str());
  set.sort();
  std::vector<pugi::xml_node> out;
  for (const auto& n : set)
    if (n.node().type() == pugi::node_element) out.push_back(n.node());
  return out;
}

void XmlManager::Save(const std::string& name, const pugi::xml_document& doc) {
  IOUntility::CreateFile(CopyPath(name), Markup(doc));
}

XmlNodeList XmlManager::GetXml(const std::string& name, const std::string& nodePath) {
  auto doc = IOUntility::isFileExists(CopyPath(name)) ? LoadCopy(name) : Seed(name);
  auto nodes = Select(*doc, nodePath);
  return XmlNodeList(std::move(doc), std::move(nodes));
}

// A write to a document never read yet seeds it first: otherwise the write
// (a level unlock, say) would be lost.
std::shared_ptr<pugi::xml_document> XmlManager::LoadForWrite(const std::string& name) {
  return IOUntility::isFileExists(CopyPath(name)) ? LoadCopy(name) : Seed(name);
}

void XmlManager::SetXml(const std::string& name, const std::string& nodePath, int id, const std::string& keyName,
                        const std::string& keyValue) {
  auto doc = LoadForWrite(name);
  const std::string idText = std::to_string(id);
  for (auto& node : Select(*doc, nodePath)) {
    if (std::string(node.attribute("id").value()) != idText) continue;
    pugi::xml_attribute a = node.attribute(keyName.c_str());
    if (!a) a = node.append_attribute(keyName.c_str());
    a.set_value(keyValue.c_str());
  }
  Save(name, *doc);
}

void XmlManager::SetXml(const std::string& name, const std::string& nodePath, const std::string& keyName,
                        const std::string& keyValue) {
  auto doc = LoadForWrite(name);
  for (auto& node : Select(*doc, nodePath)) {
    pugi::xml_attribute a = node.attribute(keyName.c_str());
    if (!a) a = node.append_attribute(keyName.c_str());
    a.set_value(keyValue.c_str());
  }
  Save(name, *doc);
}

void XmlManager::SetXml(const std::string& name, const std::string& nodePath, const std::vector<XmlChange>& changes) {
  auto doc = LoadForWrite(name);
  std::vector<pugi::xml_node> nodes = Select(*doc, nodePath);
  for (const XmlChange& c : changes) {
    const std::string idText = std::to_string(c.id);
    bool matched = false;
    for (auto& node : nodes) {
      if (std::string(node.attribute("id").value()) != idText) continue;
      matched = true;
      pugi::xml_attribute a = node.attribute(c.keyName.c_str());
      if (!a) a = node.append_attribute(c.keyName.c_str());
      a.set_value(c.keyValue.c_str());
    }
    if (matched) continue;
    const size_t slash = nodePath.find_last_of('/');
    std::vector<pugi::xml_node> parents =
        slash == std::string::npos || slash == 0 ? std::vector<pugi::xml_node>{} : Select(*doc, nodePath.substr(0, slash));
    if (parents.empty())
      throw std::runtime_error("document " + name + " has no " + nodePath.substr(0, slash) + " to add an element to");
    pugi::xml_node added = parents.front().append_child(nodePath.substr(slash + 1).c_str());
    added.append_attribute("id").set_value(idText.c_str());
    added.append_attribute(c.keyName.c_str()).set_value(c.keyValue.c_str());
    nodes.push_back(added);
  }
  Save(name, *doc);
}
