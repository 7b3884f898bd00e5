/*
 * Replaces several documents in one folder as a unit, with a small text record listing the renames
 * still to be done. Commit settles any earlier record, writes temporary files and then renames
 * them; FinishRecorded replays a record found on disk, and Recover runs it before clearing stray
 * temporary files. The shared state is on disk, not in memory: as long as the record exists, the
 * temporary files it names are needed. Commit writes the record's text and FinishRecorded parses
 * it, so the two must change together.
 */
#include "data/SaveJournal.h"

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "data/IOUntility.h"
#include "data/PlayerDocuments.h"
#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace {
// Compared as a whole line, so after a change here records already on disk count as damaged and
// are not replayed.
constexpr const char* kHeader = "bandbrawl saves 1";
// Proves that the record is complete: without it a record cut after a whole line would replay only
// some of its pairs.
constexpr const char* kEnd = "end";

// Tab and newline are refused because they separate the fields and lines of a record; slashes and
// dot names would lead out of the folder.
bool PlainName(const std::string& n) {
  return !n.empty() && n != "." && n != ".." && n.find('/') == std::string::npos && n.find('\t') == std::string::npos &&
         n.find('\n') == std::string::npos;
}

// A record names only documents and their temporary files inside the folder,
// so a planted record cannot move other files about.
bool SoundPair(const std::string& temp, const std::string& target) {
  // The last test ties the two names together: a temporary file may only replace the document its
  // own name was made from.
  return PlainName(temp) && IsPlayerDocumentFile(target) && IOUntility::TempTarget(temp) == target;
}

std::string Join(const std::string& folder, const std::string& name) { return folder + "/" + name; }

bool IsRegular(const std::string& path) { return IOUntility::isFileExists(path); }

// Something other than a file where a document goes is kept aside, as the
// reader would do, so the rename can take its place.
void MoveNonFileAside(const std::string& path) {
  struct stat st {};
  // lstat looks at a link itself, so a link to a regular file is moved aside too. A missing path
  // needs nothing.
  if (::lstat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return;
  std::string error;
  if (IOUntility::MoveAside(path, ".bad", error))
    engine::Log::Error(path + " is not a file; kept as " + path + ".bad and replaced by the saved document");
  else
    engine::Log::Error(path + " is not a file and could not be moved aside (" + error + ")");
}

std::string Lines(const std::vector<std::string>& items) {
  std::string out;
  for (const auto& i : items) out += (out.empty() ? "" : ", ") + i;
  return out;
}
}  // namespace

// The record is written through a temporary file as well, so that name counts besides those of the
// documents.
bool SaveJournal::IsOurTemp(const std::string& name) {
  const std::string target = IOUntility::TempTarget(name);
  return IsPlayerDocumentFile(target) || target == fileName;
}

void SaveJournal::Commit(const std::string& folder, const Files& files) {
  if (files.empty()) return;
  // All names are checked before the disk is touched, so a bad one leaves the folder as it was.
  for (const auto& f : files)
    if (!IsPlayerDocumentFile(f.first)) throw std::invalid_argument("not a document file name: \"" + f.first + "\"");
  // A new record would replace the old one and lose its list of renames still due.
  if (const Finished before = FinishRecorded(folder); before.pending)
    throw std::runtime_error("an earlier save is not finished yet (" + before.error + ")");
  // Filled in the order of files, so temps[i] holds the content of files[i]; the record and the
  // rename loop rely on this.
  std::vector<std::string> temps;
  auto dropTemps = [&] {
    for (const auto& t : temps) ::unlink(t.c_str());
  };
  try {
    for (const auto& [name, content] : files) temps.push_back(IOUntility::WriteTemp(Join(folder, name), content));
  } catch (...) {
    dropTemps();
    throw;
  }
  auto nameOf = [](const std::string& path) { return path.substr(path.rfind('/') + 1); };
  const std::string record = Join(folder, fileName);
  // A single document needs no record, as its one rename either happens or does not. Two documents
  // give four lines: header, two pairs, end.
  if (files.size() > 1) {
    std::string text = std::string(kHeader) + "\n";
    for (size_t i = 0; i < files.size(); ++i) text += nameOf(temps[i]) + "\t" + files[i].first + "\n";
    text += std::string(kEnd) + "\n";
    try {
      const std::string recordTemp = IOUntility::WriteTemp(record, text);
      try {
        IOUntility::Replace(recordTemp, record);
      } catch (...) {
        ::unlink(recordTemp.c_str());
        throw;
      }
      // The record must be durable before the first document is renamed, or a crash could leave
      // some documents new, others old, and nothing to finish them from.
      IOUntility::SyncFolder(folder);
    } catch (...) {
      // Not decided yet (the record may be on disk without being durable:
      // its temporary files go, so a later start finds nothing to finish).
      ::unlink(record.c_str());
      dropTemps();
      throw;
    }
  }
  // From here the commit is decided; a failure leaves the record for FinishRecorded.
  std::vector<std::string> failed;
  for (size_t i = 0; i < files.size(); ++i) {
    try {
      // The hook runs before each rename, and what it throws ends the commit on the spot. With
      // several documents the record and the remaining temporary files stay for FinishRecorded.
      if (IOUntility::beforeReplace) IOUntility::beforeReplace();
    } catch (...) {
      // A crash: nothing more happens (an unrecorded temporary file is only litter).
      if (files.size() == 1) ::unlink(temps[i].c_str());
      throw;
    }
    const std::string target = Join(folder, files[i].first);
    try {
      MoveNonFileAside(target);
      IOUntility::Replace(temps[i], target);
    } catch (const std::exception& e) {
      if (files.size() == 1) {
        ::unlink(temps[i].c_str());
        throw;
      }
      failed.push_back(e.what());  // the others still take their new content
    }
  }
  // Reached only with two or more documents. The record is left in place, so the next Commit or
  // Recover tries the failed renames again.
  if (!failed.empty()) throw std::runtime_error(Lines(failed));
  // The renames are synced before the record goes; if its removal reached the disk first, a crash
  // could leave a mixed set with no record.
  IOUntility::SyncFolder(folder);
  if (files.size() > 1) {
    ::unlink(record.c_str());
    IOUntility::SyncFolder(folder);
  }
}

// A default result means either that there was no record or that it was finished.
SaveJournal::Finished SaveJournal::FinishRecorded(const std::string& folder) {
  Finished f;
  const std::string record = Join(folder, fileName);
  const IOUntility::FileRead read = IOUntility::ReadRegular(record, kMaxRecordBytes);
  if (read.status == IOUntility::ReadStatus::Missing) return f;
  if (read.status == IOUntility::ReadStatus::Failed) {
    // The record could not be read this time, which says nothing about its content, so it stays
    // where it is.
    f.pending = true;
    f.error = "save record " + record + " " + read.problem;
    return f;
  }
  std::vector<std::pair<std::string, std::string>> pairs;
  // Any status left other than Read is handled like a damaged record, with read.problem as the
  // reason.
  bool whole = read.status == IOUntility::ReadStatus::Read;
  if (whole) {
    std::istringstream in(read.text);
    std::string line;
    whole = std::getline(in, line) && line == kHeader;
    while (whole && std::getline(in, line) && line != kEnd) {
      const size_t tab = line.find('\t');
      // One bad line rejects the whole record, and no pair of it is replayed.
      if (tab == std::string::npos || !SoundPair(line.substr(0, tab), line.substr(tab + 1))) {
        whole = false;
        break;
      }
      pairs.emplace_back(line.substr(0, tab), line.substr(tab + 1));
    }
    // The loop also stops when the input runs out; line is then empty or an earlier line, not the
    // end mark.
    whole = whole && line == kEnd;
  }
  if (!whole) {
    const std::string what = read.status == IOUntility::ReadStatus::Read ? "is damaged" : read.problem;
    std::string error;
    if (IOUntility::MoveAside(record, ".bad", error)) {
      engine::Log::Error("save record " + record + " " + what + "; kept as " + record + ".bad and not replayed");
      f.gaveUp = true;
    } else {
      f.pending = true;
      f.error = "save record " + record + " " + what + " and could not be moved aside (" + error + ")";
    }
    return f;
  }
  std::vector<std::string> failed;
  for (const auto& [temp, target] : pairs) {
    // A missing temporary file was renamed already.
    if (!IsRegular(Join(folder, temp))) continue;
    std::string error;
    for (int attempt = 0; attempt < kTries; ++attempt) {
      // Pauses come before the second and third try only, so a stubborn document costs 100 ms of
      // waiting.
      if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
      try {
        MoveNonFileAside(Join(folder, target));
        IOUntility::Replace(Join(folder, temp), Join(folder, target));
        // Drops the message of an earlier try, since an empty error after the loop means success.
        error.clear();
        break;
      } catch (const std::exception& e) {
        error = e.what();
      }
    }
    if (!error.empty()) {
      failed.push_back(error);
      f.lost.push_back(target);
    }
  }
  try {
    IOUntility::SyncFolder(folder);
  } catch (const std::exception& e) {
    // Unsure whether the renames are on disk: the record stays for the next try.
    f.pending = true;
    f.error = e.what();
    // Nothing is lost while the record is pending: a later replay may still rename these.
    f.lost.clear();
    return f;
  }
  if (!failed.empty()) {
    // The record would block every later save: give this one up.
    std::string error;
    if (!IOUntility::MoveAside(record, ".bad", error)) {
      f.pending = true;
      f.error = Lines(failed) + "; the save record " + record + " could not be moved aside either (" + error + ")";
      f.lost.clear();
      return f;
    }
    // Only after the record is out of the way, because a record that stays would still need these
    // files. Those renamed already are simply not found.
    for (const auto& [temp, target] : pairs) ::unlink(Join(folder, temp).c_str());
    engine::Log::Error("an interrupted save could not be finished after " + std::to_string(kTries) + " tries: " +
                       Lines(failed) + "; " + Lines(f.lost) + " kept the old content, the save record is kept as " +
                       record + ".bad");
    f.gaveUp = true;
  } else {
    if (!pairs.empty()) engine::Log::Info("finished an interrupted save of " + std::to_string(pairs.size()) + " documents");
    ::unlink(record.c_str());
  }
  try {
    IOUntility::SyncFolder(folder);
  } catch (const std::exception& e) {
    engine::Log::Warning(e.what());  // the record's removal may not be durable; a later start redoes nothing
  }
  return f;
}

SaveJournal::Finished SaveJournal::Recover(const std::string& folder) {
  std::error_code ec;
  // Without a folder there is nothing to finish or sweep, and the error code keeps this from
  // throwing.
  if (!fs::is_directory(folder, ec)) return {};
  Finished f = FinishRecorded(folder);
  if (f.pending) return f;  // its temporary files are still needed
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    // is_regular_file follows links, so links are ruled out separately and left alone.
    if (IsOurTemp(name) && entry.is_regular_file(ec) && !entry.is_symlink(ec)) fs::remove(entry.path(), ec);
  }
  return f;
}
