// Plays through the player's documents from fuzzed text, as the game uses
// them: start (the recovery of an unfinished save), read every document,
// buy a skill, win a fight (unlock, coins, pack), read everything again.
// It fails on what a player would lose, not only on a crash:
//   - an exception out of the store or a reader (with sound shipped documents
//     and a writable folder none is documented),
//   - coins paid without the skill owned, or the skill without the coins,
//   - a level unlocked without the coins of the win, or the other way round,
//   - a potion gained or lost between the pack saved and the pack read back,
//   - a profile that reads back other than saved.
//
// Byte 0: its low 3 bits pick the document, bits 3-5 how it is laid down:
//   0, 7 a file; 1 a file beside an unfinished save of two sound documents;
//   2 a link to a file; 3 a FIFO; 4 a folder; 5 the text is the save record
//   (beside sound temporary files); 6 the text up to a NUL is the document,
//   the rest the next document (both damaged at once).
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "battle/LevelCheck.h"
#include "data/HeroInfoManager2D.h"
#include "data/LevelLock.h"
#include "data/LevelSystem.h"
#include "data/SaveJournal.h"
#include "data/SkillManager2D.h"
#include "data/XmlManager.h"
#include "data/XmlText.h"
#include "data/XmlTransaction.h"
#include "engine/core/Log.h"
#include "knapsack/PackWindow.h"

namespace fs = std::filesystem;

namespace {
// The order of the seed corpus's first bytes.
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
    std::fprintf(stderr, "a player would lose this: %s\n", what);
    std::abort();
  }
}

void Write(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

// The documents as laid down by byte 0.
void Lay(uint8_t how, const std::string& text) {
  const std::string name = kDocs[how % std::size(kDocs)];
  const fs::path copy = Folder() / (name + ".xml");
  const std::string next = kDocs[(how + 1) % std::size(kDocs)];
  auto unfinished = [&](const std::string& record) {
    Write(Folder() / "HeroInfo.xml.7-1.tmp", Shipped("xml/HeroInfo"));
    Write(Folder() / "levelLock.xml.7-2.tmp", Shipped("xml/levelLock"));
    Write(Folder() / SaveJournal::fileName, record);
  };
  switch ((how >> 3) & 7) {
    case 1:
      Write(copy, text);
      unfinished("bandbrawl saves 1\nHeroInfo.xml.7-1.tmp\tHeroInfo.xml\nlevelLock.xml.7-2.tmp\tlevelLock.xml\nend\n");
      break;
    case 2:
      Write(Folder().string() + "-elsewhere.xml", text);
      fs::create_symlink(Folder().string() + "-elsewhere.xml", copy);
      break;
    case 3:
      ::mkfifo(copy.c_str(), 0644);
      break;
    case 4:
      fs::create_directories(copy / "inside");
      break;
    case 5:
      unfinished(text);
      break;
    case 6: {
      const size_t nul = text.find('\0');
      Write(copy, text.substr(0, nul));
      if (nul != std::string::npos) Write(Folder() / (next + ".xml"), text.substr(nul + 1));
      break;
    }
    default:
      Write(copy, text);
  }
}

struct Held {
  HeroInfo profile;
  std::map<int, SkillInfo2D> skills;
  std::map<int, GridInfo> slots;
  std::map<int, long> potions;  // count by kind
  std::vector<Level> levels;
};

Held ReadAll() {
  Held h;
  HeroInfoManager2D profile;
  profile.InitHeroIfno();
  h.profile = profile.heroInfo;
  SkillManager2D skills;
  skills.InitSKillDict();
  h.skills = skills.dict;
  PackWindow pack;
  pack.InitDrugInfo();
  pack.InitGridInfo();
  h.slots = pack._dict2;
  for (const auto& [id, g] : h.slots) h.potions[g.childId] += g.count;
  h.levels = LevelLock::Load();
  for (const Level& l : LevelSystem::LoadLevels()) (void)l;
  for (int level : {0, 1, 11}) {
    std::vector<EnemySpawnData> spawns;
    if (ReadSpawnList(level, spawns).empty())
      for (const EnemySpawnData& d : spawns)
        Check(d.hp <= kMostEnemyValue && d.atk <= kMostEnemyValue && d.thinkTime <= kMostEnemyValue &&
                  d.addMoney <= kMostEnemyValue,
              "a spawn entry the blow's arithmetic cannot hold");
    (void)LevelProblem(level, 4, 4);
  }
  return h;
}

bool Open(const std::vector<Level>& levels, const std::string& id) {
  for (const Level& l : levels)
    if (l.ID == id) return l.UnLock;
  return false;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetLevel(engine::LogLevel::Off);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  fs::remove_all(Folder());
  fs::remove(Folder().string() + "-elsewhere.xml");
  fs::create_directories(Folder());
  Lay(data[0], std::string(reinterpret_cast<const char*>(data + 1), size - 1));
  XmlManager::Configure(Folder().string(), Shipped);

  // The first read, and a profile saved as held reads back as held.
  const Held first = ReadAll();
  {
    HeroInfoManager2D m;
    m.InitHeroIfno();
    m.SaveHeroInfoToXml();
    m.SetMoneyToXML(first.profile.money);
    HeroInfoManager2D again;
    again.InitHeroIfno();
    Check(again.heroInfo.hp == first.profile.hp && again.heroInfo.mp == first.profile.mp &&
              again.heroInfo.atk == first.profile.atk && again.heroInfo.defend == first.profile.defend &&
              again.heroInfo.money == first.profile.money,
          "a saved profile reads back as the values held");
  }

  // Buying the first skill not owned, as the shop does: coins and flag in one commit.
  for (const auto& [id, s] : first.skills) {
    if (s.BS == 1 || first.profile.money < s.BM) continue;
    const int paid = first.profile.money - s.BM;
    XmlTransaction t;
    HeroInfoManager2D profile;
    profile.SetMoneyToXML(t, paid);
    SkillManager2D skills;
    skills.SetSkillBuyState(t, id, true);
    t.Commit();
    const Held after = ReadAll();
    const bool coinsPaid = after.profile.money == paid;
    const auto owned = after.skills.find(id);
    Check(coinsPaid == (owned != after.skills.end() && owned->second.BS == 1), "coins paid if and only if the skill is owned");
    break;
  }

  // A win: the next level, the coins and the pack as held, in one commit.
  const Held before = ReadAll();
  XmlTransaction win;
  LevelLock::Repair();
  win.SetXml(LevelLock::kDoc, LevelLock::kPath, 1, "lock", "1");
  win.SetXml("HeroInfo", "/Infos/Info", "money", "77");
  std::vector<XmlChange> slots;
  for (const auto& [id, g] : before.slots) {
    slots.push_back({id, "childId", xmltext::FromInt(g.childId)});
    slots.push_back({id, "count", xmltext::FromInt(g.count)});
  }
  win.SetXml("KnapsackInfo", "/Infos/grid", slots);
  win.Commit();
  const Held after = ReadAll();
  Check((after.profile.money == 77) == Open(after.levels, "1"), "the unlock if and only if the coins of the win");
  Check(Open(after.levels, "0"), "level 0 is open");
  Check(after.potions == before.potions, "no potion gained or lost between the pack saved and read back");
  for (const auto& [id, g] : before.slots) {
    auto back = after.slots.find(id);
    Check(back != after.slots.end() && back->second.childId == g.childId && back->second.count == g.count,
          "a saved slot reads back as held");
  }
  return 0;
}
