/*
 * Collects attribute changes to several documents in memory and hands them to XmlManager as one
 * commit. Each SetXml gets its document through Doc, which loads it on first use, then sets the
 * attribute on the selected elements of that held copy. Commit empties the list, so the object can
 * serve another event.
 */
#include "data/XmlTransaction.h"

#include "data/XmlManager.h"

#include <stdexcept>

namespace {
void SetOn(const std::vector<pugi::xml_node>& nodes, const std::string& keyName, const std::string& keyValue) {
  for (pugi::xml_node node : nodes) {
    pugi::xml_attribute a = node.attribute(keyName.c_str());
    // A null pugixml attribute ignores set_value, so a missing one has to be appended first.
    if (!a) a = node.append_attribute(keyName.c_str());
    a.set_value(keyValue.c_str());
  }
}
}  // namespace

pugi::xml_document& XmlTransaction::Doc(const std::string& name) {
  for (auto& d : docs_)
    if (d.first == name) return *d.second;
  docs_.emplace_back(name, XmlManager::LoadForWrite(name));
  return *docs_.back().second;
}

void XmlTransaction::SetXml(const std::string& name, const std::string& nodePath, int id, const std::string& keyName,
                            const std::string& keyValue) {
  const std::string idText = std::to_string(id);
  std::vector<pugi::xml_node> matched;
  for (const auto& node : XmlManager::Select(Doc(name), nodePath))
    if (std::string(node.attribute("id").value()) == idText) matched.push_back(node);
  SetOn(matched, keyName, keyValue);
}

void XmlTransaction::SetXml(const std::string& name, const std::string& nodePath, const std::string& keyName,
                            const std::string& keyValue) {
  SetOn(XmlManager::Select(Doc(name), nodePath), keyName, keyValue);
}

void XmlTransaction::SetXml(const std::string& name, const std::string& nodePath,
                            const std::vector<XmlChange>& changes) {
  pugi::xml_document& doc = Doc(name);
  std::vector<pugi::xml_node> nodes = XmlManager::Select(doc, nodePath);
  for (const XmlChange& c : changes) {
    const std::string idText = std::to_string(c.id);
    std::vector<pugi::xml_node> matched;
    for (const auto& node : nodes)
      if (std::string(node.attribute("id").value()) == idText) matched.push_back(node);
    if (matched.empty()) {
      // For "/Infos/Info" the slash is at 6: the parent path is "/Infos" and the new element is
      // named "Info". A path without a parent step ends in the exception.
      const size_t slash = nodePath.find_last_of('/');
      std::vector<pugi::xml_node> parents = slash == std::string::npos || slash == 0
                                                      ? std::vector<pugi::xml_node>{}
                                                      : XmlManager::Select(doc, nodePath.substr(0, slash));
      if (parents.empty())
        throw std::runtime_error("document " + name + " has no " + nodePath.substr(0, slash) + " to add an element to");
      pugi::xml_node added = parents.front().append_child(nodePath.substr(slash + 1).c_str());
      added.append_attribute("id").set_value(idText.c_str());
      // Later changes search nodes too, so two changes for a missing id 7 fill one new element,
      // not two.
      nodes.push_back(added);
      matched.push_back(added);
    }
    SetOn(matched, c.keyName, c.keyValue);
  }
}

bool XmlTransaction::Commit() {
  // Returns before TakeLostSave, so a pending notice is kept for a later commit.
  if (docs_.empty()) return true;
  const bool saved = XmlManager::Commit(docs_);
  // Cleared after a failure as well, since XmlManager then keeps the documents itself.
  docs_.clear();
  // An earlier save given up since (its record could not be finished) is
  // news for the player too.
  return XmlManager::TakeLostSave() ? false : saved;
}
