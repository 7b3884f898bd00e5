// Each event of the shipped battle that saves (a win, the pause menu's way
// out, a skill purchase, confirmed attribute points) lands whole or not at
// all: the game is stopped at each rename of its save in turn, the next
// start finishes what the commit record names, and then every document is
// either as before the event or as after it, all of them the same way.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <random>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "data/IOUntility.h"
#include "knapsack/AttrWindow2D.h"
#include "knapsack/ShopItem2D.h"
#include "knapsack/ShopWindow2D.h"
#include "KnapsackFixture.h"

using namespace knapsack_test;
namespace fs = std::filesystem;

namespace {

const char* kDocs[] = {"HeroInfo", "SkillInfo", "KnapsackInfo", "levelLock", "MapInfo", "DrugInfo"};

struct EventCommit : KnapsackFixture {
  using Docs = std::map<std::string, std::string>;
  Docs Read() {
    Docs d;
    for (const char* name : kDocs) d[name] = Doc(name);
    return d;
  }
  // A fresh folder, a fight with coins earned and a potion picked up, then the
  // event; with crashAt > 0 the save stops before that rename, as a kill would.
  // Returns the documents before the event and, after a restart, on disk.
  std::pair<Docs, Docs> Run(const std::function<void()>& event, int crashAt, int* renames = nullptr) {
    fs::remove_all(XmlManager::storageFolder());
    Profile(900);
    WriteDoc("KnapsackInfo", Slots({{1, 3001, 2}}));
    Battle();
    for (const char* name : kDocs) XmlManager::GetXml(name, "/*");  // every copy seeded
    director().AddMoney(35);
    pack().PickItem(3004, 1);
    const Docs before = Read();
    int n = 0;
    IOUntility::beforeReplace = [&] {
      if (++n == crashAt) throw std::runtime_error("killed");
    };
    event();
    IOUntility::beforeReplace = nullptr;
    if (renames) *renames = n;
    bandbrawl::SetUpGame(h.engine);  // the next start
    const Docs now = Read();
    h.Frames(1);  // a scene change the event asked for
    Leave();
    return {before, now};
  }
};

TEST_F(EventCommit, EveryDocumentOfOneEventLandsTogetherWhereverTheSaveStops) {
  struct Event {
    const char* name;
    std::function<void()> act;
    std::vector<std::string> changes;
  };
  const std::vector<Event> events = {
      {"a win", [this] { director().OnGameWin(); }, {"HeroInfo", "KnapsackInfo", "levelLock"}},
      {"the pause menu", [this] { director().OnPauseMenuClick(); }, {"HeroInfo", "KnapsackInfo"}},
      {"a skill purchase",
       [] {
         for (ShopItem2D* row : ShopWindow2D::share->gameObject().GetComponentsInChildren<ShopItem2D>(true))
           if (row->skillId == 2002) row->OnBuyClick();
       },
       {"HeroInfo", "SkillInfo"}},
      {"confirmed points",
       [this] {
         OpenKnapsack();
         Tap(Attr("hp/plus"));
         Tap(Attr("atk/plus"));
         Tap(Attr("confirm"));
       },
       {"HeroInfo"}},
  };
  for (const Event& e : events) {
    SCOPED_TRACE(e.name);
    int renames = 0;
    const auto [before, after] = Run(e.act, 0, &renames);
    std::vector<std::string> changed;
    for (const char* name : kDocs)
      if (before.at(name) != after.at(name)) changed.push_back(name);
    ASSERT_EQ(changed, e.changes) << "what the event saves";
    for (int crashAt = 1; crashAt <= renames; ++crashAt) {
      SCOPED_TRACE("stopped before rename " + std::to_string(crashAt));
      const auto [was, now] = Run(e.act, crashAt);
      const bool landed = now.at(e.changes.front()) != was.at(e.changes.front());
      for (const char* name : kDocs) EXPECT_EQ(now.at(name), landed ? after.at(name) : was.at(name)) << name;
      EXPECT_FALSE(fs::exists(fs::path(XmlManager::storageFolder()) / "saves.journal"));
    }
  }
}

}  // namespace

namespace {

// The shipped battle in a child process, saving coins, profile and pack again
// and again (each time one more coin and one more potion), killed at random
// moments. After the next start every document parses, the coins and the
// potions still match, and progress never goes back.
TEST_F(EventCommit, AGameKilledWhileSavingKeepsEveryDocumentWholeAndInStep) {
  Profile(900);
  WriteDoc("KnapsackInfo", Slots({{1, 3001, 2}}));
  const std::string folder = XmlManager::storageFolder();
  auto held = [&] {
    pugi::xml_document hero, slots;
    EXPECT_TRUE(hero.load_file((folder + "/HeroInfo.xml").c_str()));
    EXPECT_TRUE(slots.load_file((folder + "/KnapsackInfo.xml").c_str()));
    return std::pair<long, long>{hero.select_node("/Infos/Info").node().attribute("money").as_llong(-1),
                                 slots.select_node("/Infos/grid[@id='1']").node().attribute("count").as_llong(-1)};
  };
  std::mt19937 rng(17);
  long last = 0;
  for (int run = 0; run < 40; ++run) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      try {
        Battle();
        (void)!::write(ready[1], "r", 1);
        for (;;) {
          director().AddMoney(1);
          pack().PickItem(3001, 1);
          director().SaveProgress();
        }
      } catch (...) {
      }
      ::_exit(3);
    }
    ::close(ready[1]);
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1) << "the child built its battle";
    ::close(ready[0]);
    ::usleep(std::uniform_int_distribution<unsigned>(0, 40000)(rng));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "run " << run;

    bandbrawl::SetUpGame(h.engine);  // the next start finishes or drops the commit
    for (const auto& entry : fs::directory_iterator(folder)) {
      const std::string name = entry.path().filename().string();
      ASSERT_EQ(entry.path().extension(), ".xml") << "run " << run << ": litter " << name;
      pugi::xml_document doc;
      EXPECT_TRUE(doc.load_file(entry.path().c_str())) << "run " << run << ": " << name;
    }
    const auto [money, count] = held();
    ASSERT_EQ(money - 900, count - 2) << "run " << run << ": coins and pack from different saves";
    ASSERT_GE(money - 900, last) << "run " << run << ": progress went back";
    last = money - 900;
  }
  std::cout << "40 kills; the last start found " << last << " saves\n";
}

}  // namespace
