// Loads and saves every player document from fuzzed text. The first byte
// picks the document, the rest is the player's copy. Whatever the text, the
// game must not crash, and a profile it saves holds the values it read.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "battle/LevelCheck.h"
#include "data/HeroInfoManager2D.h"
#include "data/LevelSystem.h"
#include "data/SkillManager2D.h"
#include "data/XmlManager.h"
#include "data/XmlText.h"
#include "data/XmlTransaction.h"
#include "engine/core/Log.h"
#include "knapsack/PackWindow.h"

namespace fs = std::filesystem;

namespace {
const char* kDocs[] = {"HeroInfo", "SkillInfo", "levelLock", "level_01", "MapInfo", "EnemyList", "DrugInfo", "KnapsackInfo"};

std::string Shipped(const std::string& path) {
  std::ifstream in(std::string(BB_XML_DIR) + "/" + path.substr(path.find('/') + 1) + ".xml");
  if (!in) throw std::runtime_error("no text resource \"" + path + "\"");
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

const fs::path& Folder() {
  // tmpfs where there is one: every save syncs.
  static const fs::path folder =
      (fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path()) /
      ("bb-fuzz-" + std::to_string(::getpid()));
  return folder;
}

void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
  }
}

void Profile() {
  HeroInfoManager2D m;
  m.InitHeroIfno();
  const HeroInfo held = m.heroInfo;
  m.SaveHeroInfoToXml();
  m.SetMoneyToXML(held.money);
  HeroInfoManager2D again;
  again.InitHeroIfno();
  Check(again.heroInfo.hp == held.hp && again.heroInfo.mp == held.mp && again.heroInfo.atk == held.atk &&
            again.heroInfo.defend == held.defend && again.heroInfo.money == held.money,
        "a saved profile reads back as the values held");
}

void Skills() {
  SkillManager2D m;
  m.InitSKillDict();
  for (const auto& entry : m.dict) {
    m.SetSkillBuyState(entry.first, true);
    m.SetSKillLockState(entry.first, false);
  }
}

// The pack's two documents read as a battle reads them, written back with the
// coins in one commit, and read again: every slot comes back as it was held.
void Pack() {
  PackWindow held;
  held.InitDrugInfo();
  held.InitGridInfo();
  std::vector<XmlChange> changes;
  for (const auto& [id, g] : held._dict2) {
    changes.push_back({id, "childId", xmltext::FromInt(g.childId)});
    changes.push_back({id, "count", xmltext::FromInt(g.count)});
  }
  XmlTransaction t;
  t.SetXml("KnapsackInfo", "/Infos/grid", changes);
  t.SetXml("HeroInfo", "/Infos/Info", "money", "77");
  t.Commit();
  PackWindow again;
  again.InitDrugInfo();
  again.InitGridInfo();
  Check(again._dict.size() == held._dict.size(), "the potion kinds read back the same");
  for (const auto& [id, g] : held._dict2) {
    const GridInfo* back = again.GetGridInfoById(id);
    Check(back && back->childId == g.childId && back->count == g.count, "a saved slot reads back as held");
  }
}

void Levels() {
  for (const Level& l : LevelSystem::LoadLevels()) (void)l;
  LevelSystem::SetLevels(1, true);
  XmlTransaction t;
  t.SetXml("levelLock", "/Infos/Info", 3, "lock", "1");
  t.SetXml("HeroInfo", "/Infos/Info", "money", "12");
  t.Commit();
  for (const auto& n : XmlManager::GetXml("levelLock", "/Infos/Info")) (void)xmltext::Attr(n, "lock");
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetLevel(engine::LogLevel::Off);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const std::string name = kDocs[data[0] % std::size(kDocs)];
  fs::remove_all(Folder());
  fs::create_directories(Folder());
  std::ofstream(Folder() / (name + ".xml"), std::ios::binary).write(reinterpret_cast<const char*>(data + 1),
                                                                    static_cast<std::streamsize>(size - 1));
  XmlManager::Configure(Folder().string(), Shipped);
  // A document the game cannot repair may refuse with an exception; anything
  // worse (a crash, undefined behaviour, a leak) is a finding.
  for (auto step : {Profile, Skills, Pack, Levels}) {
    try {
      step();
    } catch (const std::exception&) {
    }
  }
  for (int level : {0, 1, 11}) (void)LevelProblem(level, 4, 4);
  for (const char* doc : kDocs) {
    try {
      XmlManager::SetXml(doc, "/Infos/*", 1, "BS", "1");
    } catch (const std::exception&) {
    }
  }
  return 0;
}
