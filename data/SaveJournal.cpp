/*
 * Makes a group of renames behave as one by writing down the intended pairs before the first
 * rename. Commit goes through three stages: temporary files, record, renames. A failure before the
 * record is undone by deleting the temporary files, a failure after it is left for FinishRecorded.
 * Both Commit and Recover call FinishRecorded before they touch anything else, so an older save is
 * settled first.
 */
#include "data/SaveJournal.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "data/IOUntility.h"
#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace {
constexpr const char* kHeader = "bandbrawl saves 1";
constexpr const char* kEnd = "end";

bool PlainName(const std::string& n) {
  // Tab and newline separate the fields and lines of the record, and a slash would lead out of the
  // folder.
  return !n.empty() && n != "." && n != ".." && n.find('/') == std::string::npos && n.find('\t') == std::string::npos &&
         n.find('\n') == std::string::npos;
}

// A record names only documents and their temporary files inside the folder,
// so a planted record cannot move other files about.
bool SoundPair(const std::string& temp, const std::string& target) {
  // For the target "SkillInfo.xml" (13 characters) the first 14 characters of temp must be
  // "SkillInfo.xml.", so a pair cannot send one document's content to another.
  return PlainName(temp) && PlainName(target) && IOUntility::IsTempName(temp) &&
         temp.compare(0, target.size() + 1, target + ".") == 0;
}

std::string Join(const std::string& folder, const std::string& name) { return folder + "/" + name; }
}  // namespace

void SaveJournal::Commit(const std::string& folder, const Files& files) {
  if (files.empty()) return;
  // A record left by an earlier failed commit must be replayed now: replayed after this commit, it
  // would put older content over newer.
  FinishRecorded(folder);
  std::vector<std::string> temps;
  try {
    for (const auto& [name, content] : files) {
      if (!PlainName(name)) throw std::invalid_argument("not a document file name: \"" + name + "\"");
      temps.push_back(IOUntility::WriteTemp(Join(folder, name), content));
    }
  } catch (...) {
    // WriteTemp cleans up after its own failure, so only the files finished before it are left to
    // delete.
    for (const auto& t : temps) ::unlink(t.c_str());
    throw;
  }
  auto nameOf = [](const std::string& path) { return path.substr(path.rfind('/') + 1); };
  const std::string record = Join(folder, fileName);
  // A single rename is already all or nothing, so one document needs no record.
  if (files.size() > 1) {
    std::string text = std::string(kHeader) + "\n";
    for (size_t i = 0; i < files.size(); ++i) text += nameOf(temps[i]) + "\t" + files[i].first + "\n";
    text += std::string(kEnd) + "\n";
    try {
      IOUntility::Replace(IOUntility::WriteTemp(record, text), record);
      // The record must be durable before the first document is renamed. If this sync throws, the
      // temporary files go, and a replay of the record then skips every pair and leaves the old
      // documents.
      IOUntility::SyncFolder(folder);
    } catch (...) {
      for (const auto& t : temps) ::unlink(t.c_str());
      throw;
    }
  }
  // From here the commit is decided; a failure leaves the record for Recover.
  for (size_t i = 0; i < files.size(); ++i) {
    try {
      if (IOUntility::beforeReplace) IOUntility::beforeReplace();
      IOUntility::Replace(temps[i], Join(folder, files[i].first));
    } catch (...) {
      // Unrecorded, the temporary file is only litter.
      if (files.size() == 1) ::unlink(temps[i].c_str());
      throw;
    }
  }
  // The renames must reach the disk before the record goes; otherwise a power loss could leave
  // some undone with nothing to finish them from.
  IOUntility::SyncFolder(folder);
  if (files.size() > 1) {
    ::unlink(record.c_str());
    IOUntility::SyncFolder(folder);
  }
}

bool SaveJournal::FinishRecorded(const std::string& folder) {
  const std::string record = Join(folder, fileName);
  std::ifstream in(record);
  if (!in) return true;
  std::vector<std::pair<std::string, std::string>> pairs;
  std::string line;
  bool whole = std::getline(in, line) && line == kHeader;
  while (whole && std::getline(in, line) && line != kEnd) {
    const size_t tab = line.find('\t');
    // One bad pair rejects the whole record before any rename has been made.
    if (tab == std::string::npos || !SoundPair(line.substr(0, tab), line.substr(tab + 1))) {
      whole = false;
      break;
    }
    pairs.emplace_back(line.substr(0, tab), line.substr(tab + 1));
  }
  // True only if the loop stopped at the end line; a record cut short fails here.
  whole = whole && line == kEnd;
  in.close();
  if (!whole) {
    engine::Log::Error("save record " + record + " is damaged; kept as " + record + ".bad and not replayed");
    std::rename(record.c_str(), (record + ".bad").c_str());
    return false;
  }
  for (const auto& [temp, target] : pairs) {
    // A missing temporary file was renamed already.
    if (IOUntility::isFileExists(Join(folder, temp))) IOUntility::Replace(Join(folder, temp), Join(folder, target));
  }
  IOUntility::SyncFolder(folder);
  if (!pairs.empty()) engine::Log::Info("finished an interrupted save of " + std::to_string(pairs.size()) + " documents");
  ::unlink(record.c_str());
  IOUntility::SyncFolder(folder);
  return true;
}

void SaveJournal::Recover(const std::string& folder) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return;
  // Must come before the sweep, which would delete the temporary files the record still needs. If
  // it throws, the sweep is skipped and they survive for the next try.
  FinishRecorded(folder);
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    // is_regular_file follows links, so links need their own test.
    if (IOUntility::IsTempName(name) && entry.is_regular_file(ec) && !entry.is_symlink(ec))
      fs::remove(entry.path(), ec);
  }
}
