// A process committing three documents at once, killed at random moments:
// after the next start every document parses and all three hold the same
// generation, which never goes back.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>

#include <pugixml.hpp>

#include "data/SaveJournal.h"

namespace fs = std::filesystem;

namespace {
const char* kDocs[] = {"HeroInfo.xml", "levelLock.xml", "SkillInfo.xml"};

SaveJournal::Files Generation(long g) {
  SaveJournal::Files files;
  // Sizes vary with the generation, so a torn write could not pass as whole.
  const std::string pad(static_cast<size_t>(g % 7) * 300, ' ');
  for (const char* d : kDocs) files.emplace_back(d, "<Infos gen=\"" + std::to_string(g) + "\">" + pad + "</Infos>\n");
  return files;
}

long GenerationOf(const fs::path& file) {
  pugi::xml_document doc;
  if (!doc.load_file(file.c_str())) return -1;
  return doc.child("Infos").attribute("gen").as_llong(-1);
}
}  // namespace

TEST(KillDuringSave, EveryDocumentIsWholeAndOneCommitIsAllOrNone) {
  const fs::path folder = fs::temp_directory_path() / ("bb-kill-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  SaveJournal::Commit(folder.string(), Generation(0));
  std::mt19937 rng(17);
  long last = 0;
  int interrupted = 0;
  constexpr int kRuns = 150;
  for (int run = 0; run < kRuns; ++run) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (long g = last + 1;; ++g) SaveJournal::Commit(folder.string(), Generation(g));
    }
    ::usleep(std::uniform_int_distribution<unsigned>(200, 15000)(rng));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    interrupted += fs::exists(folder / SaveJournal::fileName);
    SaveJournal::Recover(folder.string());

    const long g = GenerationOf(folder / kDocs[0]);
    ASSERT_GE(g, last) << "run " << run << ": progress went back";
    for (const char* d : kDocs) ASSERT_EQ(GenerationOf(folder / d), g) << "run " << run << ": " << d;
    size_t entries = 0;
    for ([[maybe_unused]] auto& e : fs::directory_iterator(folder)) ++entries;
    ASSERT_EQ(entries, std::size(kDocs)) << "run " << run << ": litter left";
    last = g;
  }
  std::cout << "killed " << kRuns << " saving processes, " << interrupted
            << " between the record and the last rename; reached generation " << last << "\n";
  fs::remove_all(folder);
}
