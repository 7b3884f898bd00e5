#pragma once
// The documents one event changes (a win, a purchase, a confirm), saved
// together: after a crash at any moment either every change is on disk or
// none is. Each document is loaded once; several changes to it are applied
// to the same copy.
//
//   XmlTransaction t;
//   t.SetXml("levelLock", "/Infos/Info", 4, "lock", "1");
//   t.SetXml("HeroInfo", "/Infos/Info", "money", "250");
//   if (!t.Commit()) { /* kept in memory; tell the player */ }
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <pugixml.hpp>

struct XmlChange;

class XmlTransaction {
 public:
  /// As XmlManager::SetXml by id, held until Commit.
  void SetXml(const std::string& name, const std::string& nodePath, int id, const std::string& keyName,
              const std::string& keyValue);
  /// As the all-nodes XmlManager::SetXml, held until Commit.
  void SetXml(const std::string& name, const std::string& nodePath, const std::string& keyName,
              const std::string& keyValue);
  /// As XmlManager::SetXml with a list of changes (missing rows are added), held until Commit.
  void SetXml(const std::string& name, const std::string& nodePath, const std::vector<XmlChange>& changes);
  /// Saves every changed document at once. False when the folder could not
  /// be written (the changes are then kept in memory and saved later), or
  /// when an earlier save had to be given up since the last commit.
  bool Commit();
  bool empty() const { return docs_.empty(); }

 private:
  pugi::xml_document& Doc(const std::string& name);
  std::vector<std::pair<std::string, std::shared_ptr<pugi::xml_document>>> docs_;
};
