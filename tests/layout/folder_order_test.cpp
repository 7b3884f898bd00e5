// The folders' order (README, "Layout"): each folder includes only the
// folders below it. A new include of a folder above fails here, naming the
// file and the line; the few the game's singletons force are listed, each
// with its reason, and a listed one that is no longer needed fails too.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Bottom first. The engine sits under everything (its own include root keeps
// it from the game); tests/ and bench/ may include anything.
const std::map<std::string, std::set<std::string>> kSees = {
    {"engine", {}},
    {"core", {"engine"}},
    {"data", {"core", "engine"}},
    {"battle", {"data", "core", "engine"}},
    {"hero", {"battle", "data", "core", "engine"}},
    {"enemies", {"hero", "battle", "data", "core", "engine"}},
    {"knapsack", {"hero", "battle", "data", "core", "engine"}},
    {"frontend", {"data", "core", "engine"}},
    {"scenes", {"frontend", "knapsack", "enemies", "hero", "battle", "data", "core", "engine"}},
    {"autoplay", {"frontend", "knapsack", "enemies", "hero", "battle", "data", "core", "engine"}},
    {"app", {"autoplay", "scenes", "frontend", "knapsack", "enemies", "hero", "battle", "data", "core", "engine"}},
};

// The art and sound generators are programs of their own: of the game they
// read only the content tables, which hold plain values and include nothing
// but the standard library.
const std::set<std::string> kContentTables = {
    "core/DesignScreen.h",
    "data/LevelStages.h",
    "data/SkillKinds.h",
    "enemies/BossKinds.h",
    "enemies/EnemyKinds.h",
    "knapsack/PotionKinds.h",
};

// Upward includes the design's singletons force: a file (or a whole folder)
// and the header it may include although that header's folder sits above.
struct Exception {
  const char* from;
  const char* header;
  const char* why;
};
const Exception kExceptions[] = {
    {"hero/Drug.cpp", "knapsack/PackWindow.h", "a picked-up potion goes into the pack through PackWindow.share"},
    {"hero/Hero2D.cpp", "knapsack/AttrWindow2D.h",
     "every change of health or mana shows in the attribute window (AttrWindow2D.share.SetAttr)"},
    {"frontend/", "battle/MessageToJava.h", "the host bridge lives with the battle; the menus send through it too"},
    // The tutorial puts an owned skill back on a button when none holds one,
    // so that its skill step can always be done.
    {"battle/Course2D.cpp", "hero/HeroControl2D.h", "the skill buttons, through HeroControl2D.share"},
    {"battle/Course2D.cpp", "hero/SkillShortcut2D.h", "the skill buttons, through HeroControl2D.share"},
    {"battle/Course2D.cpp", "knapsack/SkillWindow2D.h", "the owned skills, through SkillWindow2D.share"},
    {"battle/Course2D.cpp", "knapsack/SkillItem2D.h", "the owned skills, through SkillWindow2D.share"},
};

struct Include {
  std::string file;  // relative to the source root
  int line;
  std::string header;
};

std::vector<Include> IncludesUnder(const std::string& folder) {
  static const std::regex quoted(R"(^\s*#\s*include\s*"([^"]+)\")");
  std::vector<Include> out;
  const fs::path root = BB_SOURCE_DIR;
  for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".h" && ext != ".hpp" && ext != ".cpp")) continue;
    std::ifstream in(entry.path());
    std::string text;
    for (int n = 1; std::getline(in, text); ++n)
      if (std::smatch m; std::regex_search(text, m, quoted))
        out.push_back({fs::relative(entry.path(), root).generic_string(), n, m[1]});
  }
  std::sort(out.begin(), out.end(), [](const Include& a, const Include& b) {
    return a.file != b.file ? a.file < b.file : a.line < b.line;
  });
  return out;
}

std::string FolderOf(const std::string& path) { return path.substr(0, path.find('/')); }

const Exception* ExceptionFor(const Include& inc) {
  for (const Exception& e : kExceptions)
    if (inc.header == e.header && inc.file.starts_with(e.from)) return &e;
  return nullptr;
}

TEST(FolderOrder, NoFolderIncludesOneAboveIt) {
  for (const auto& [folder, sees] : kSees)
    for (const Include& inc : IncludesUnder(folder)) {
      const std::string to = FolderOf(inc.header);
      if (to == folder || sees.count(to) || ExceptionFor(inc)) continue;
      ADD_FAILURE() << inc.file << ":" << inc.line << " includes " << inc.header << ", but " << folder
                    << "/ sits below " << to << "/ (README, \"Layout\")";
    }
}

TEST(FolderOrder, EveryListedExceptionIsStillNeeded) {
  for (const Exception& e : kExceptions) {
    bool used = false;
    for (const Include& inc : IncludesUnder(FolderOf(e.from))) used |= ExceptionFor(inc) == &e;
    EXPECT_TRUE(used) << e.from << " no longer includes " << e.header << ": take it off the list";
  }
}

TEST(FolderOrder, TheGeneratorsReadOnlyThePlainContentTables) {
  for (const Include& inc : IncludesUnder("content"))
    if (FolderOf(inc.header) != "content" && !kContentTables.count(inc.header))
      ADD_FAILURE() << inc.file << ":" << inc.line << " includes " << inc.header
                    << ": the generators read only the content tables";
  std::map<std::string, std::vector<Include>> byTable;
  for (const auto& [folder, sees] : kSees)
    for (const Include& inc : IncludesUnder(folder))
      if (kContentTables.count(inc.file)) byTable[inc.file].push_back(inc);
  for (const std::string& table : kContentTables) {
    EXPECT_TRUE(fs::exists(fs::path(BB_SOURCE_DIR) / table)) << table;
    for (const Include& inc : byTable[table])
      ADD_FAILURE() << table << ":" << inc.line << " includes " << inc.header
                    << ": a content table holds plain values, for programs that do not link the game";
  }
}

}  // namespace
