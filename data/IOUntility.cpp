/*
 * Replaces files so that the target holds either its old content or the whole new one. CreateFile
 * writes a temp file beside the target, flushes it, renames it over the target and syncs the
 * folder so that the rename lasts too. WriteTemp, Replace and SyncFolder are those steps on their
 * own and must run in that order. When writeFault is set, a non-zero result from it is thrown as
 * if the system call had failed with that errno.
 */
#include "data/IOUntility.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {
constexpr const char* kTempSuffix = ".tmp";

std::runtime_error IoError(const std::string& what, const std::string& path, int err) {
  return std::runtime_error(what + " \"" + path + "\": " + std::strerror(err));
}

std::string FolderOf(const std::string& filePath) {
  const size_t slash = filePath.rfind('/');
  // A bare file name gives an empty folder, which CreateFolder skips and SyncFolder takes as the
  // current one.
  return slash == std::string::npos ? "" : filePath.substr(0, slash);
}

int Fault(const std::string& path) { return IOUntility::writeFault ? IOUntility::writeFault(path) : 0; }

// "<file>.<pid>-<n>.tmp": unique among the running games on one folder.
std::string TempName(const std::string& filePath) {
  // The pid separates processes and the atomic counter separates calls within one: "save.xml"
  // under pid 812 first becomes "save.xml.812-1.tmp".
  static std::atomic<unsigned long> counter{0};
  return filePath + "." + std::to_string(::getpid()) + "-" + std::to_string(++counter) + kTempSuffix;
}
}  // namespace

void IOUntility::CreateFolder(const std::string& path) {
  if (path.empty()) return;
  std::error_code ec;
  fs::create_directories(path, ec);
  // The folder's presence decides, not ec, so one that another process has just created is
  // accepted.
  if (!fs::is_directory(path)) throw std::runtime_error("cannot create folder \"" + path + "\": " + ec.message());
}

std::string IOUntility::WriteTemp(const std::string& filePath, const std::string& content) {
  CreateFolder(FolderOf(filePath));
  std::string temp;
  int fd = -1;
  // A stale file of an earlier game with the same pid is never reused.
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temp = TempName(filePath);
    if (const int e = Fault(temp)) throw IoError("cannot write", temp, e);
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    // O_EXCL refuses an existing name with EEXIST, which leads to another try with the next
    // counter value. Other errors end the attempt at once.
    if (fd < 0 && errno != EEXIST) throw IoError("cannot write", temp, errno);
  }
  if (fd < 0) throw IoError("cannot write", temp, EEXIST);
  auto fail = [&](const char* what, int err) {
    ::close(fd);
    ::unlink(temp.c_str());
    return IoError(what, temp, err);
  };
  size_t done = 0;
  while (done < content.size()) {
    if (const int e = Fault(filePath)) throw fail("cannot write", e);
    // write may take only part of the data: if 4 of 10 bytes go out, the next pass sends the
    // remaining 6.
    const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw fail("cannot write", errno);
    }
    done += static_cast<size_t>(n);
  }
  // The data must reach the disk before the rename, or a crash could leave the final name on an
  // incomplete file.
  if (::fsync(fd) != 0) throw fail("cannot flush", errno);
  // The fail helper is not used here because it would close the descriptor a second time.
  if (::close(fd) != 0) {
    const int e = errno;
    ::unlink(temp.c_str());
    throw IoError("cannot flush", temp, e);
  }
  return temp;
}

void IOUntility::Replace(const std::string& temp, const std::string& filePath) {
  // rename swaps the name in one step only within one file system, which is why the temp file sits
  // in the target's folder.
  if (std::rename(temp.c_str(), filePath.c_str()) != 0) throw IoError("cannot replace", filePath, errno);
}

void IOUntility::SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;  // some file systems cannot open folders; the rename still happened
  ::fsync(fd);
  ::close(fd);
}

bool IOUntility::IsTempName(const std::string& fileName) {
  const size_t n = std::strlen(kTempSuffix);
  if (fileName.size() <= n || fileName.compare(fileName.size() - n, n, kTempSuffix) != 0) return false;
  const size_t dash = fileName.rfind('-');
  // Looks for the last dot before the dash: "save.xml.812-1.tmp" passes, while "notes.tmp" has no
  // dash and is rejected.
  const size_t dot = fileName.rfind('.', dash);
  return dash != std::string::npos && dot != std::string::npos && dot > 0;
}

void IOUntility::CreateFile(const std::string& filePath, const std::string& content) {
  const std::string temp = WriteTemp(filePath, content);
  try {
    if (beforeReplace) beforeReplace();
    Replace(temp, filePath);
  } catch (...) {
    ::unlink(temp.c_str());
    // The target is still untouched at this point, so only the temp file needs removing.
    throw;
  }
  SyncFolder(FolderOf(filePath));
}

bool IOUntility::isFileExists(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

void IOUntility::DeleteFile(const std::string& fileName) {
  std::error_code ec;
  // Failures are ignored, and a file that is already gone is not an error.
  fs::remove(fileName, ec);
}
