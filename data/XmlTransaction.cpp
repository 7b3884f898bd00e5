#include "data/XmlTransaction.h"

#include "data/XmlManager.h"

namespace {
void SetOn(const std::vector<pugi::xml_node>& nodes, const std::string& keyName, const std::string& keyValue) {
  for (pugi::xml_node node : nodes) {
    pugi::xml_attribute a = node.attribute(keyName.c_str());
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

bool XmlTransaction::Commit() {
  if (docs_.empty()) return true;
  const bool saved = XmlManager::Commit(docs_);
  docs_.clear();
  return saved;
}
